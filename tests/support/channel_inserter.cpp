/*
 * Adds category and channel rows through three statements that are prepared once and reused for
 * each row by binding, running and resetting them. Both insert methods return the new row's id, so
 * a category's id can go into the channels that belong to it. Neither method opens a transaction;
 * grouping many inserts is left to the caller.
 */
#include "channel_inserter.h"

// SQLite resolves table and column names while preparing, so the tables must exist before this
// object is built.
ChannelInserter::ChannelInserter(SqliteConnection& db)
    : db_(db)
    , category_(
          db.prepare(QStringLiteral("INSERT INTO categories(source_id, name, sort_order) VALUES(?, ?, ?)")))
    , channel_(db.prepare(QStringLiteral(
          "INSERT INTO channels(source_id, category_id, ckey, tvg_id, name, name_norm, logo, number, url, "
          "user_agent, referer, catchup, catchup_days, catchup_source, http_headers, sort_order) "
          "VALUES(:source_id, :category_id, :ckey, :tvg_id, :name, :name_norm, :logo, :number, :url, "
          ":user_agent, :referer, :catchup, :catchup_days, :catchup_source, :http_headers, :sort_order)")))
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

// Writes two rows under one id: a channel stored as row 42 gets its nameNorm in channels_fts at
// rowid 42, so a match there leads back to the channel.
qint64 ChannelInserter::insertChannel(const NewChannel& channel)
{
    channel_.bind(":source_id", channel.sourceId);
    channel_.bind(":category_id", channel.categoryId);
    channel_.bind(":ckey", channel.ckey);
    channel_.bind(":tvg_id", channel.tvgId);
    channel_.bind(":name", channel.name);
    channel_.bind(":name_norm", channel.nameNorm);
    channel_.bind(":logo", channel.logo);
    channel_.bind(":number", channel.number);
    channel_.bind(":url", channel.url);
    channel_.bind(":user_agent", channel.userAgent);
    channel_.bind(":referer", channel.referer);
    channel_.bind(":catchup", channel.catchup);
    channel_.bind(":catchup_days", channel.catchupDays);
    channel_.bind(":catchup_source", channel.catchupSource);
    channel_.bind(":http_headers", channel.httpHeaders);
    channel_.bind(":sort_order", channel.sortOrder);
    channel_.run();
    channel_.reset();
    // Read before the insert into channels_fts, since a later insert on the same connection can
    // change the last row id.
    const qint64 id = db_.lastInsertRowId();

    fts_.bind(1, id);
    fts_.bind(2, channel.nameNorm);
    fts_.run();
    fts_.reset();
    return id;
}
