/*
 * Formats dates and times from fixed patterns for two languages. Each function fetches the pattern
 * set of the given language and lets that set's QLocale fill in the names, so pattern and names
 * cannot come from different languages.
 */
#include "l10n/date_formats.h"

#include <QLocale>

namespace {

// The locale's own patterns for the skeletons in use; names of days and months come from its QLocale.
struct DatePatterns {
    // Supplies the day and month names for "ddd" and "MMM"; the order and the separators come from
    // the patterns.
    QLocale names;
    QString time;
    QString weekday;
    QString monthDay;
    QString date;
};

// Both sets are built once, on the first call, and live until the program ends, so the returned
// reference stays valid.
const DatePatterns& patternsFor(const QString& localeName)
{
    // Hebrew interfaces here show the hour with two digits, like the English clock.
    static const DatePatterns hebrew{QLocale(QLocale::Hebrew, QLocale::Israel), QStringLiteral("HH:mm"),
                                     QStringLiteral("ddd"), QStringLiteral("ddd, d בMMM"),
                                     QStringLiteral("d.M.yyyy")};
    static const DatePatterns english{QLocale(QLocale::English, QLocale::UnitedStates),
                                      QStringLiteral("HH:mm"), QStringLiteral("ddd"),
                                      QStringLiteral("ddd, MMM d"), QStringLiteral("M/d/yyyy")};
    // The match is exact: "he-IL" or "HE" gets the English set.
    return localeName == u"he" ? hebrew : english;
}

} // namespace

QString formatTime(const QDateTime& time, const QString& localeName)
{
    const DatePatterns& patterns = patternsFor(localeName);
    return patterns.names.toString(time, patterns.time);
}

QString formatWeekday(const QDateTime& time, const QString& localeName)
{
    const DatePatterns& patterns = patternsFor(localeName);
    return patterns.names.toString(time, patterns.weekday);
}

QString formatMonthDay(const QDateTime& time, const QString& localeName)
{
    const DatePatterns& patterns = patternsFor(localeName);
    return patterns.names.toString(time, patterns.monthDay);
}

QString formatDateTime(const QDateTime& time, const QString& localeName)
{
    const DatePatterns& patterns = patternsFor(localeName);
    // 5 March 2026 at 09:05 gives "3/5/2026 09:05" in English and "5.3.2026 09:05" in Hebrew.
    return patterns.names.toString(time, patterns.date + u' ' + patterns.time);
}

QString programmeTimes(const QDateTime& start, const QDateTime& stop, const QString& localeName)
{
    // Neither side carries a date, so a programme across midnight reads 23:30–00:15.
    return formatTime(start, localeName) + u'–' + formatTime(stop, localeName);
}
