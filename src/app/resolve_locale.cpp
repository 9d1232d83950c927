#include "app/resolve_locale.h"

#include "l10n/interface_languages.h"

#include <QLocale>

namespace {

// The supported language a system language tag ("he-IL", "iw_IL", "he") is in, if any.
std::optional<QString> supportedLanguageOf(const QString& tag)
{
    const QLocale::Language language = QLocale(tag).language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return std::nullopt;
    const QString code = QLocale::languageToCode(language);
    if (supportedLocales().contains(code))
        return code;
    return std::nullopt;
}

} // namespace

const QStringList& supportedLocales()
{
    static const QStringList locales = [] {
        QStringList codes;
        for (const InterfaceLanguage& language : interfaceLanguages())
            codes.append(language.code);
        return codes;
    }();
    return locales;
}

QString currentLanguageCode(const QString& code)
{
    // Qt matches withdrawn codes in any case, but codes are compared exactly here: "IW" is no "iw".
    if (code != code.toLower())
        return code;
    const QLocale::Language language = QLocale::codeToLanguage(code, QLocale::LegacyLanguageCode);
    return language == QLocale::AnyLanguage ? code : QLocale::languageToCode(language);
}

QString resolveLocale(const std::optional<QString>& code, const QStringList& systemLanguages)
{
    if (code) {
        const QString current = currentLanguageCode(*code);
        if (supportedLocales().contains(current))
            return current;
        return supportedLocales().first();
    }
    for (const QString& tag : systemLanguages) {
        if (const std::optional<QString> language = supportedLanguageOf(tag))
            return *language;
    }
    return supportedLocales().first();
}
