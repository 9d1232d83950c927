#pragma once

#include "channel_inserter.h"
#include "data/db/app_database.h"

#include <memory>
#include <QHash>
#include <QTemporaryDir>

// A store in a temporary folder, filled the way imports fill it: a second connection writes
// groups and channels (with their full-text rows) while the store reads.
class TestStore {
public:
    TestStore();

    AppDatabase& db() { return *db_; }
    SqliteConnection& writer() { return writer_; }
    QString path() const;

    qint64 addSource(const QString& name);
    qint64 addCategory(qint64 sourceId, const QString& name);
    // Adds a channel at the end of its source; the key follows the import rule tvgId|normalised name.
    qint64 addChannel(qint64 sourceId, std::optional<qint64> categoryId, const QString& name,
                      const QString& tvgId = QString());
    QString keyOf(qint64 channelId);

private:
    QTemporaryDir dir_;
    std::unique_ptr<AppDatabase> db_;
    SqliteConnection writer_;
    ChannelInserter inserter_;
    QHash<qint64, qint64> categoryCount_;
    QHash<qint64, qint64> channelCount_;
};
