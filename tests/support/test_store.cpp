/*
 * Opens one database file in a temporary folder through two connections and fills it with sources,
 * groups and channels. Sources go in through the store itself, the rest through the inserter on
 * the second connection. Per-source counters supply the sort orders.
 */
#include "test_store.h"

#include "core/text.h"

TestStore::TestStore()
    : db_(AppDatabase::open(dir_.filePath(QStringLiteral("iptv.db"))))
    , writer_(SqliteConnection::open(dir_.filePath(QStringLiteral("iptv.db"))))
    , inserter_(writer_)
{
    // SQLite keeps both settings per connection. The timeout makes a write wait up to 5 s for the
    // other connection's lock instead of failing at once.
    writer_.exec(QStringLiteral("PRAGMA busy_timeout = 5000; PRAGMA foreign_keys = ON"));
}

QString TestStore::path() const
{
    return dir_.filePath(QStringLiteral("iptv.db"));
}

qint64 TestStore::addSource(const QString& name)
{
    return db_->insertSource(QStringLiteral("http://playlist.test/") + name, name, SourceType::url);
}

qint64 TestStore::addCategory(qint64 sourceId, const QString& name)
{
    // A source not seen before starts at 0, so its groups get 0, 1, 2 in turn.
    return inserter_.insertCategory(sourceId, name, categoryCount_[sourceId]++);
}

qint64 TestStore::addChannel(qint64 sourceId, std::optional<qint64> categoryId, const QString& name,
                             const QString& tvgId)
{
    NewChannel channel;
    channel.sourceId = sourceId;
    channel.categoryId = categoryId;
    channel.tvgId = tvgId.isEmpty() ? std::nullopt : std::optional(tvgId);
    channel.name = name;
    channel.nameNorm = normalizeName(name);
    // Without a tvgId the key starts with the bar.
    channel.ckey = tvgId + QLatin1Char('|') + channel.nameNorm;
    channel.sortOrder = channelCount_[sourceId]++;
    // The sort order keeps addresses apart: the third channel of source 1 ends in "/1/2".
    channel.url = QStringLiteral("http://stream.test/%1/%2").arg(sourceId).arg(channel.sortOrder);
    return inserter_.insertChannel(channel);
}

QString TestStore::keyOf(qint64 channelId)
{
    auto statement = writer_.prepare(QStringLiteral("SELECT ckey FROM channels WHERE id = ?"));
    statement.bind(1, channelId);
    statement.step();
    return statement.text(0);
}
