#pragma once

#include <QDateTime>
#include <QString>

// Dates and times in the conventions of an interface language (interfaceLanguage(): "en" United States
// English, "he" Israeli Hebrew; any other name counts as English). Each function is named after the
// skeleton it renders.

// "Hm": 24-hour hours and minutes, both two digits (09:05).
QString formatTime(const QDateTime& time, const QString& localeName);

// "E": the abbreviated weekday (Tue, יום ג׳).
QString formatWeekday(const QDateTime& time, const QString& localeName);

// "MMMEd": abbreviated weekday, abbreviated month and day (Tue, Dec 16; יום ג׳, 16 בדצמ׳).
QString formatMonthDay(const QDateTime& time, const QString& localeName);

// "yMd" then "Hm": the numeric date and the time (12/16/2026 09:05; 16.12.2026 09:05).
QString formatDateTime(const QDateTime& time, const QString& localeName);

// A programme's start and stop in "Hm" joined by an en dash without spaces (20:05–21:00).
QString programmeTimes(const QDateTime& start, const QDateTime& stop, const QString& localeName);
