#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <utility>

// A path whose extension names a subtitle format (srt, ass, ssa, vtt, sub, sup), in any letter case.
bool isSubtitleFile(const QString& path);

// The code page libmpv assumes for text subtitles in the language that declare none.
QString subtitleCodepage(const std::optional<QString>& language);

// The language and every tag streams use for it, joined with ",": the value of libmpv's slang.
QString subtitleLanguages(const QString& language);

// A stream's language tag as one of our codes, another short code, or none for unknown tags.
std::optional<QString> normalizeLanguage(const std::optional<QString>& tag);

// The subtitle languages in the order the choosers list them: each code with the language's name in
// itself ("he", "עברית").
QList<std::pair<QString, QString>> subtitleLanguageNames();

// The name in itself of one of our language codes, or an empty string for any other code.
QString nativeLanguageName(const QString& code);
