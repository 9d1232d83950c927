/*
 * Writes groups and channels through three statements prepared once and reused for each row: bind,
 * run, reset. A group goes in first, because its returned id is what its channels carry as their
 * category. No transaction is opened here, so a channel and its search row are stored together
 * only inside one of the caller's.
 */
#include "data/db/channel_inserter.h"

ChannelInserter::ChannelInserter(SqliteConnection& db)
    : db_(db)
    , category_(
          db.prepare(QStringLiteral("INSERT INTO categories(source_id, name, sort_order) VALUES(?, ?, ?)")))
    , channel_(db.prepare(QStringLiteral(
          "INSERT INTO channels(source_id, category_id, ckey, tvg_id, name, name_norm, logo, number, url, "
          "user_agent, referer, catchup, catchup_days, catchup_source, sort_order) "
          "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
    , fts_(db.prepare(QStringLiteral("INSERT INTO channels_fts(rowid, name_norm) VALUES(?, ?)")))
{}

qint64 ChannelInserter::insertCategory(qint64 sourceId, const QString& name, qint64 sortOrder)
{
    category_.bind(1, sourceId);
    category_.bind(2, name);
    category_.bind(3, sortOrder);
    category_.run();
    category_.reset();
    return db_.lastInsertRowId();
}

qint64 ChannelInserter::insertChannel(const NewChannel& channel)
{
    channel_.bind(1, channel.sourceId);
    channel_.bind(2, channel.categoryId);
    channel_.bind(3, channel.ckey);
    channel_.bind(4, channel.tvgId);
    channel_.bind(5, channel.name);
    channel_.bind(6, channel.nameNorm);
    channel_.bind(7, channel.logo);
    channel_.bind(8, channel.number);
    channel_.bind(9, channel.url);
    channel_.bind(10, channel.userAgent);
    channel_.bind(11, channel.referer);
    channel_.bind(12, channel.catchup);
    channel_.bind(13, channel.catchupDays);
    channel_.bind(14, channel.catchupSource);
    channel_.bind(15, channel.sortOrder);
    channel_.run();
    channel_.reset();
    // Read before the search insert, which could change the connection's last row id. Both rows
    // share this id, so a search hit leads straight to its channel.
    const qint64 id = db_.lastInsertRowId();

    fts_.bind(1, id);
    fts_.bind(2, channel.nameNorm);
    fts_.run();
    fts_.reset();
    return id;
}
