#include "app/resolve_locale.h"

#include <QLocale>

const QStringList& supportedLocales()
{
    static const QStringList locales{QStringLiteral("en"), QStringLiteral("he")};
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

QString resolveLocale(const std::optional<QString>& code)
{
    if (code) {
        const QString current = currentLanguageCode(*code);
        if (supportedLocales().contains(current))
            return current;
    }
    return supportedLocales().first();
}
