#pragma once

#include "data/db/sqlite_connection.h"

#include <optional>
#include <QString>

// One playlist entry as it is written to the channels table.
struct NewChannel {
    qint64 sourceId = 0;
    std::optional<qint64> categoryId;
    QString ckey;
    std::optional<QString> tvgId;
    QString name;
    QString nameNorm;
    std::optional<QString> logo;
    std::optional<qint64> number;
    QString url;
    std::optional<QString> userAgent;
    std::optional<QString> referer;
    std::optional<QString> catchup;
    std::optional<qint64> catchupDays;
    std::optional<QString> catchupSource;
    std::optional<QString> httpHeaders; // as headersText() writes them
    qint64 sortOrder = 0;
};

// Writes groups and channels row by row through prepared statements into the columns an import
// fills, keeping the full-text index in step with every channel: the stores of the tests, and the
// benchmarks' baseline of what an import could cost at least. Runs inside the caller's transaction.
class ChannelInserter {
public:
    explicit ChannelInserter(SqliteConnection& db);

    qint64 insertCategory(qint64 sourceId, const QString& name, qint64 sortOrder);
    qint64 insertChannel(const NewChannel& channel);

private:
    SqliteConnection& db_;
    SqliteStatement category_;
    SqliteStatement channel_;
    SqliteStatement fts_;
};
