#pragma once

#include <QLocale>
#include <QString>
#include <vector>

// A language the interface speaks. Adding one is its translation file (l10n/corvina_<code>.ts) and its
// line in the list of interfaceLanguages().
struct InterfaceLanguage {
    QString code;       // the language code in its current form
    QString name;       // the language's own name, as the language menus show it
    QString fontFamily; // the family of the interface's type in this language
    // The names of days and months and the text direction come from `conventions`; the patterns
    // are the language's own forms of the skeletons "Hm", "E", "MMMEd" and "yMd".
    QLocale conventions;
    QString time;
    QString weekday;
    QString monthDay;
    QString date;
};

// The interface languages in menu order; the first is the default and the fallback.
const std::vector<InterfaceLanguage>& interfaceLanguages();

// The language with this code, exactly; the fallback for any other text.
const InterfaceLanguage& interfaceLanguage(const QString& code);
