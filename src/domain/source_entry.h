#pragma once

#include <QList>
#include <QString>

// One playlist address found in pasted or loaded text.
struct SourceEntry {
    QString name; // may be empty
    QString url;

    bool operator==(const SourceEntry&) const = default;

    QString toString() const { return name + QStringLiteral(" -> ") + url; }
};

// The outcome of adding several sources at once.
struct BulkAddResult {
    struct Failure {
        SourceEntry entry;
        QString error;

        bool operator==(const Failure&) const = default;
    };

    qint64 added = 0;      // sources added and imported
    qint64 channels = 0;   // channels of those imports together
    QList<Failure> failed; // in input order

    bool operator==(const BulkAddResult&) const = default;
};
