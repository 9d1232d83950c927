// Reading groups and channels, and the user's choices per group and channel.

#include "core/text.h"
#include "data/db/app_database.h"
#include "data/db/channel_id_query.h"
#include "data/db/channel_names.h"
#include "data/db/channel_query.h"
#include "data/db/sqlite_transaction.h"

namespace {

// Sets one column of a channel's choices; the row is created with defaults when missing.
void upsertChannelPref(SqliteConnection& db, qint64 sourceId, const QString& ckey, const char* column,
                       const SqlValue& value)
{
    // A column name cannot be bound as a parameter, so it is put into the text, where arg() fills
    // all three %1. Pass a fixed name from the code, not outside input. Only that column is
    // updated on a conflict, so hiding a channel keeps its guide link and custom name.
    auto statement =
        db.prepare(QStringLiteral("INSERT INTO channel_prefs(source_id, ckey, %1) VALUES(?, ?, ?) "
                                  "ON CONFLICT(source_id, ckey) DO UPDATE SET %1 = excluded.%1")
                       .arg(QLatin1String(column)));
    statement.bind(1, sourceId);
    statement.bind(2, ckey);
    statement.bind(3, value);
    statement.run();
}

} // namespace

QList<Category> AppDatabase::categories(qint64 sourceId)
{
    // The left joins keep groups without channels, counted as 0, and groups without choices, taken
    // as shown. Arranged groups come first, since IS NULL gives 0 for them and 1 for the rest:
    // with A, B and C in playlist order and only C arranged, the result is C, A, B. Hidden and
    // failed channels are counted too.
    auto statement = db_.prepare(
        QStringLiteral("SELECT c.id, c.name, COUNT(ch.id) AS n, COALESCE(gp.hidden, 0) AS hidden "
                       "FROM categories c "
                       "LEFT JOIN channels ch ON ch.category_id = c.id "
                       "LEFT JOIN group_prefs gp ON gp.source_id = c.source_id AND gp.name = c.name "
                       "WHERE c.source_id = ? "
                       "GROUP BY c.id "
                       "ORDER BY gp.sort_order IS NULL, gp.sort_order, c.sort_order"));
    statement.bind(1, sourceId);
    QList<Category> result;
    while (statement.step()) {
        result.append({statement.int64(0), statement.text(1), statement.int64(2), statement.int64(3) == 1});
    }
    return result;
}

QList<Channel> AppDatabase::channels(std::optional<qint64> sourceId, const ChannelFilter& filter)
{
    // channelColumns and channelFromRow() belong together: channelsByIds() and channelByKey() read
    // their rows with the same pair, so a change to the columns needs one to the reader.
    const SqlQuery query = buildChannelsQuery(sourceId, filter, channelColumns);
    auto statement = db_.prepare(query.sql);
    statement.bindAll(query.params);
    QList<Channel> result;
    while (statement.step()) {
        result.append(channelFromRow(statement));
    }
    return result;
}

std::shared_ptr<const ChannelNames> AppDatabase::channelNames(std::optional<qint64> sourceId)
{
    return ChannelNames::read(db_, sourceId);
}

QList<qint64> AppDatabase::channelIds(std::optional<qint64> sourceId, const ChannelFilter& filter,
                                      const ChannelNames* names)
{
    // Favourites and recent channels are grouped by key, and which row of a repeated key stands for
    // it is up to SQLite's plan. Those lists are short, so they take their ids from the list itself.
    if (filter.kind == ChannelListKind::favorites || filter.kind == ChannelListKind::recent) {
        QList<qint64> ids;
        for (const auto& channel : channels(sourceId, filter)) {
            ids.append(channel.id);
        }
        return ids;
    }
    return queryBrowsingChannelIds(db_, sourceId, filter, names);
}

QList<Channel> AppDatabase::channelsByIds(const QList<qint64>& ids)
{
    // One lookup per id keeps the order of ids, which a single IN list would not promise, and
    // gives a repeated id its channel again.
    auto statement = db_.prepare(QStringLiteral("SELECT ") + channelColumns + QStringLiteral(" FROM ") +
                                 channelJoin + QStringLiteral(" WHERE ch.id = ?"));
    QList<Channel> result;
    result.reserve(ids.size());
    for (const qint64 id : ids) {
        statement.bind(1, id);
        if (statement.step()) {
            result.append(channelFromRow(statement));
        }
        // Needed after a miss as well, before the next id is bound.
        statement.reset();
    }
    return result;
}

std::optional<Channel> AppDatabase::channelByKey(qint64 sourceId, const QString& ckey)
{
    // A key may occur more than once in a source; the channel earliest in the playlist is taken.
    auto statement =
        db_.prepare(QStringLiteral("SELECT ") + channelColumns + QStringLiteral(" FROM ") + channelJoin +
                    QStringLiteral(" WHERE ch.source_id = ? AND ch.ckey = ? ORDER BY ch.sort_order LIMIT 1"));
    statement.bind(1, sourceId);
    statement.bind(2, ckey);
    if (!statement.step()) {
        return std::nullopt;
    }
    return channelFromRow(statement);
}

qint64 AppDatabase::visibleChannelCount(std::optional<qint64> sourceId, bool hideFailed, bool includeHidden)
{
    const SqlQuery query = buildVisibleChannelCountQuery(sourceId, hideFailed, includeHidden);
    auto statement = db_.prepare(query.sql);
    statement.bindAll(query.params);
    // The query has to give a row even when nothing matches, as a count without GROUP BY does;
    // int64(0) is then 0.
    statement.step();
    return statement.int64(0);
}

QSet<QString> AppDatabase::skippedChannelIds()
{
    // Reads the choices alone, without checking that a channel with the key still exists. A NULL
    // failed_at fails the comparison, so such a row counts only when hidden.
    auto statement = db_.prepare(
        QStringLiteral("SELECT source_id, ckey FROM channel_prefs WHERE hidden = 1 OR failed_at >= ?"));
    statement.bind(1, failedSince());
    QSet<QString> result;
    while (statement.step()) {
        result.insert(favoriteId(statement.int64(0), statement.text(1)));
    }
    return result;
}

void AppDatabase::arrangeGroups(qint64 sourceId, const QList<GroupPlacement>& placements)
{
    SqliteTransaction transaction(db_);
    auto statement = db_.prepare(
        QStringLiteral("INSERT INTO group_prefs(source_id, name, hidden, sort_order) VALUES(?, ?, ?, ?) "
                       "ON CONFLICT(source_id, name) DO UPDATE SET hidden = excluded.hidden, sort_order = "
                       "excluded.sort_order"));
    // Positions run from 1: News and Sport get 1 and 2. A group left out of placements keeps its
    // old position, which may then tie with a new one, so pass the whole list.
    qint64 position = 1;
    for (const auto& placement : placements) {
        statement.bind(1, sourceId);
        statement.bind(2, placement.name);
        statement.bind(3, placement.hidden);
        statement.bind(4, position++);
        statement.run();
        statement.reset();
    }
    transaction.commit();
}

void AppDatabase::setGroupHidden(qint64 sourceId, const QString& name, bool hidden)
{
    // Leaves sort_order alone, so hiding a group does not undo its place from arrangeGroups().
    auto statement =
        db_.prepare(QStringLiteral("INSERT INTO group_prefs(source_id, name, hidden) VALUES(?, ?, ?) "
                                   "ON CONFLICT(source_id, name) DO UPDATE SET hidden = excluded.hidden"));
    statement.bind(1, sourceId);
    statement.bind(2, name);
    statement.bind(3, hidden);
    statement.run();
}

void AppDatabase::setChannelHidden(qint64 sourceId, const QString& ckey, bool hidden)
{
    upsertChannelPref(db_, sourceId, ckey, "hidden", qint64{hidden ? 1 : 0});
}

void AppDatabase::setChannelFailed(qint64 sourceId, const QString& ckey, const std::optional<QDateTime>& time)
{
    // Stored in milliseconds since the epoch, to be compared with failedSince(). No time stores
    // NULL, which clears the failure.
    upsertChannelPref(db_, sourceId, ckey, "failed_at",
                      time ? SqlValue{time->toMSecsSinceEpoch()} : SqlValue{});
}

void AppDatabase::setChannelEpg(qint64 sourceId, const QString& ckey, const std::optional<QString>& epgId)
{
    upsertChannelPref(db_, sourceId, ckey, "epg_id", epgId ? SqlValue{*epgId} : SqlValue{});
}

void AppDatabase::setChannelName(qint64 sourceId, const QString& ckey, const std::optional<QString>& name)
{
    // An absent name and one of blanks alike clear the custom name; News with spaces around it is
    // stored as News.
    const QString trimmed = name.value_or(QString()).trimmed();
    const SqlValue customName = trimmed.isEmpty() ? SqlValue{} : SqlValue{trimmed};
    const SqlValue customNorm = trimmed.isEmpty() ? SqlValue{} : SqlValue{normalizeName(trimmed)};
    // Both columns change in one statement, so the normalised form cannot fall out of step with
    // the name. Clearing sets them to NULL and keeps the row, which also holds the other choices.
    auto statement = db_.prepare(QStringLiteral(
        "INSERT INTO channel_prefs(source_id, ckey, custom_name, custom_norm) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(source_id, ckey) DO UPDATE SET custom_name = excluded.custom_name, "
        "custom_norm = excluded.custom_norm"));
    statement.bind(1, sourceId);
    statement.bind(2, ckey);
    statement.bind(3, customName);
    statement.bind(4, customNorm);
    statement.run();
}
