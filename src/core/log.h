#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcCorvina)

// Masks subscriber credentials in addresses: the two path segments after live/movie/series/timeshift,
// and the values of username, password, token and auth parameters. Any text is accepted.
QString maskUrl(const QString& text);

// Writes one diagnostic line in development builds; release builds write nothing.
void logLine(const QString& line);
