/*
 * Writes times and dates as an interface language does: each formatter looks the language up by
 * locale name, then applies one of its patterns through its conventions.
 */
#include "l10n/date_formats.h"

#include "l10n/interface_languages.h"

QString formatTime(const QDateTime& time, const QString& localeName)
{
    const InterfaceLanguage& language = interfaceLanguage(localeName);
    return language.conventions.toString(time, language.time);
}

QString formatWeekday(const QDateTime& time, const QString& localeName)
{
    const InterfaceLanguage& language = interfaceLanguage(localeName);
    return language.conventions.toString(time, language.weekday);
}

QString formatMonthDay(const QDateTime& time, const QString& localeName)
{
    const InterfaceLanguage& language = interfaceLanguage(localeName);
    return language.conventions.toString(time, language.monthDay);
}

QString formatDateTime(const QDateTime& time, const QString& localeName)
{
    const InterfaceLanguage& language = interfaceLanguage(localeName);
    // Joined into one pattern before formatting: "d.M." and "HH:mm" would give "d.M. HH:mm".
    return language.conventions.toString(time, language.date + u' ' + language.time);
}

QString programmeTimes(const QDateTime& start, const QDateTime& stop, const QString& localeName)
{
    // No date is written: under "HH:mm", a programme running past midnight reads 23:30–00:15.
    return formatTime(start, localeName) + u'–' + formatTime(stop, localeName);
}
