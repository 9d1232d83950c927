/*
 * Holds the table of interface languages and finds a row by its exact code. The lookup goes
 * through interfaceLanguages(), so the first call of either function builds the table, which then
 * lives for the rest of the run.
 */
#include "l10n/interface_languages.h"

#include <algorithm>

const std::vector<InterfaceLanguage>& interfaceLanguages()
{
    // Hebrew interfaces here show the hour with two digits, like the English clock.
    static const std::vector<InterfaceLanguage> languages{
        {QStringLiteral("en"), QStringLiteral("English"), QStringLiteral("Plex"),
         QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("HH:mm"), QStringLiteral("ddd"),
         QStringLiteral("ddd, MMM d"), QStringLiteral("M/d/yyyy")},
        {QStringLiteral("he"), QStringLiteral("עברית"), QStringLiteral("PlexHebrew"),
         QLocale(QLocale::Hebrew, QLocale::Israel), QStringLiteral("HH:mm"), QStringLiteral("ddd"),
         QStringLiteral("ddd, d בMMM"), QStringLiteral("d.M.yyyy")},
    };
    return languages;
}

const InterfaceLanguage& interfaceLanguage(const QString& code)
{
    const auto& languages = interfaceLanguages();
    const auto found = std::find_if(languages.begin(), languages.end(),
                                    [&](const InterfaceLanguage& language) { return language.code == code; });
    // front() needs the table to have at least one row. "he" gives the Hebrew row; "HE" or "he-IL"
    // equals no code and gives the English one.
    return found == languages.end() ? languages.front() : *found;
}
