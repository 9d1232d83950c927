/*
 * Answers questions about subtitle files and languages from constant tables. One table ties a
 * short language code to its aliases and native name, the other ties groups of codes to a code
 * page. normalizeLanguage() turns a stream's tag into a short code, and the other lookups compare
 * exactly, so they expect a value that has been through it. A value the tables lack leads to a
 * fallback, not to an error.
 */
#include "core/subtitles.h"

#include <algorithm>
#include <array>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

// An entry owns no characters and no list storage: its views and pointer refer to literals, and
// the alias lists last because the entries are initialised in place in a static table.
struct Language {
    QLatin1StringView code;
    std::initializer_list<QLatin1StringView> aliases;
    const char16_t* nativeName; // the language's name in itself
};

// In this order: an alias resolves to the first entry listing it.
const std::array<Language, 18> languages{{
    {QLatin1StringView("he"),
     {QLatin1StringView("heb"), QLatin1StringView("iw"), QLatin1StringView("hebrew")},
     u"עברית"},
    {QLatin1StringView("en"), {QLatin1StringView("eng"), QLatin1StringView("english")}, u"English"},
    {QLatin1StringView("ar"), {QLatin1StringView("ara"), QLatin1StringView("arabic")}, u"العربية"},
    {QLatin1StringView("ru"), {QLatin1StringView("rus"), QLatin1StringView("russian")}, u"Русский"},
    {QLatin1StringView("fr"),
     {QLatin1StringView("fre"), QLatin1StringView("fra"), QLatin1StringView("french")},
     u"Français"},
    {QLatin1StringView("es"), {QLatin1StringView("spa"), QLatin1StringView("spanish")}, u"Español"},
    {QLatin1StringView("de"),
     {QLatin1StringView("ger"), QLatin1StringView("deu"), QLatin1StringView("german")},
     u"Deutsch"},
    {QLatin1StringView("it"), {QLatin1StringView("ita"), QLatin1StringView("italian")}, u"Italiano"},
    {QLatin1StringView("pt"), {QLatin1StringView("por"), QLatin1StringView("portuguese")}, u"Português"},
    {QLatin1StringView("tr"), {QLatin1StringView("tur"), QLatin1StringView("turkish")}, u"Türkçe"},
    {QLatin1StringView("el"),
     {QLatin1StringView("gre"), QLatin1StringView("ell"), QLatin1StringView("greek")},
     u"Ελληνικά"},
    {QLatin1StringView("uk"), {QLatin1StringView("ukr"), QLatin1StringView("ukrainian")}, u"Українська"},
    {QLatin1StringView("pl"), {QLatin1StringView("pol"), QLatin1StringView("polish")}, u"Polski"},
    {QLatin1StringView("nl"),
     {QLatin1StringView("dut"), QLatin1StringView("nld"), QLatin1StringView("dutch")},
     u"Nederlands"},
    {QLatin1StringView("ro"),
     {QLatin1StringView("rum"), QLatin1StringView("ron"), QLatin1StringView("romanian")},
     u"Română"},
    {QLatin1StringView("hu"), {QLatin1StringView("hun"), QLatin1StringView("hungarian")}, u"Magyar"},
    {QLatin1StringView("fa"),
     {QLatin1StringView("per"), QLatin1StringView("fas"), QLatin1StringView("persian")},
     u"فارسی"},
    {QLatin1StringView("am"), {QLatin1StringView("amh"), QLatin1StringView("amharic")}, u"አማርኛ"},
}};

struct Codepage {
    std::initializer_list<QLatin1StringView> languages;
    QLatin1StringView codepage;
};

// A code may stand here without an entry in the languages table: "bg-BG" normalises to "bg", which
// has no native name there but still finds cp1251.
const std::array<Codepage, 6> codepages{{
    {{QLatin1StringView("he")}, QLatin1StringView("cp1255")},
    {{QLatin1StringView("ar"), QLatin1StringView("fa")}, QLatin1StringView("cp1256")},
    {{QLatin1StringView("ru"), QLatin1StringView("uk"), QLatin1StringView("bg")},
     QLatin1StringView("cp1251")},
    {{QLatin1StringView("el")}, QLatin1StringView("cp1253")},
    {{QLatin1StringView("tr")}, QLatin1StringView("cp1254")},
    {{QLatin1StringView("pl"), QLatin1StringView("hu"), QLatin1StringView("ro"), QLatin1StringView("cs")},
     QLatin1StringView("cp1250")},
}};

template <typename List>
bool contains(const List& list, const QString& value)
{
    // The comparison is exact, letter case included, so callers pass lower-case values.
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

bool isSubtitleFile(const QString& path)
{
    static const QStringList extensions{QStringLiteral("srt"), QStringLiteral("ass"), QStringLiteral("ssa"),
                                        QStringLiteral("vtt"), QStringLiteral("sub"), QStringLiteral("sup")};
    // suffix() is what follows the last dot, so "film.en.SRT" gives "srt" and passes.
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

QString subtitleCodepage(const std::optional<QString>& language)
{
    if (language) {
        for (const Codepage& entry : codepages) {
            // Only short codes match: "ru" gives cp1251, while its alias "rus" would fall through
            // to "auto".
            if (contains(entry.languages, *language)) {
                return entry.codepage;
            }
        }
    }
    // Reached without a language and for one in no group, such as "en"; libmpv then detects the
    // encoding itself.
    return QStringLiteral("auto");
}

QString subtitleLanguages(const QString& language)
{
    for (const Language& entry : languages) {
        if (entry.code == language) {
            // The code comes first and the aliases follow in table order: "he" gives
            // "he,heb,iw,hebrew".
            QStringList forms{language};
            for (const auto alias : entry.aliases) {
                forms.append(alias);
            }
            return forms.join(QLatin1Char(','));
        }
    }
    // A code outside the table is returned unchanged, as a list of one.
    return language;
}

std::optional<QString> normalizeLanguage(const std::optional<QString>& tag)
{
    const QString text = tag ? tag->trimmed().toLower() : QString();
    // "und" is the standard tag for an undetermined language, so it counts as no tag, like an
    // empty or blank one.
    if (text.isEmpty() || text == QLatin1String("und") || text == QLatin1String("unknown")) {
        return std::nullopt;
    }
    // Region and script are dropped: "pt-BR" and "pt_BR" both become "pt".
    const QString part = text.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
    for (const Language& entry : languages) {
        if (entry.code == part) {
            return part;
        }
    }
    // Aliases are tried only after every code has failed: "iw" is no entry's code, so it is found
    // here and becomes "he".
    for (const Language& entry : languages) {
        if (contains(entry.aliases, part)) {
            return QString(entry.code);
        }
    }
    // An unlisted language keeps its own first part in lower case: "sv-SE" becomes "sv".
    return part;
}

QList<std::pair<QString, QString>> subtitleLanguageNames()
{
    QList<std::pair<QString, QString>> names;
    for (const Language& entry : languages) {
        names.emplace_back(entry.code, QString::fromUtf16(entry.nativeName));
    }
    return names;
}

QString nativeLanguageName(const QString& code)
{
    for (const Language& entry : languages) {
        if (entry.code == code) {
            return QString::fromUtf16(entry.nativeName);
        }
    }
    return {};
}
