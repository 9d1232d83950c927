#pragma once

#include <QList>
#include <QStringList>

// The names of records (channels, sources, groups) in their order: easy to compare in a test.
template <typename Record>
QStringList names(const QList<Record>& records)
{
    QStringList result;
    for (const Record& record : records) {
        result.append(record.name);
    }
    return result;
}
