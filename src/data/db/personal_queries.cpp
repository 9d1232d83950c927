// Favourites, history, resume positions and settings.

#include "data/db/app_database.h"
#include "data/db/sqlite_transaction.h"

#include <algorithm>

namespace {

// Wall-clock milliseconds since the epoch, the unit of the time columns.
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

void AppDatabase::setFavorite(qint64 sourceId, const QString& ckey, bool on)
{
    if (on) {
        // A new favourite goes last across all sources: after a highest place of 7 it gets 8, in
        // an empty table 1. Marking one again hits the primary key and is ignored, so its date and
        // place stay.
        auto statement = db_.prepare(
            QStringLiteral("INSERT OR IGNORE INTO favorites(source_id, ckey, added_at, sort_order) "
                           "VALUES(?, ?, ?, (SELECT COALESCE(MAX(sort_order), 0) + 1 FROM favorites))"));
        statement.bind(1, sourceId);
        statement.bind(2, ckey);
        statement.bind(3, nowMs());
        statement.run();
    } else {
        auto statement =
            db_.prepare(QStringLiteral("DELETE FROM favorites WHERE source_id = ? AND ckey = ?"));
        statement.bind(1, sourceId);
        statement.bind(2, ckey);
        statement.run();
    }
}

QSet<QString> AppDatabase::favoriteKeys(std::optional<qint64> sourceId)
{
    // Both statements select the same columns, so one loop reads either; only the first has a
    // parameter to bind.
    auto statement =
        sourceId ? db_.prepare(QStringLiteral("SELECT source_id, ckey FROM favorites WHERE source_id = ?"))
                 : db_.prepare(QStringLiteral("SELECT source_id, ckey FROM favorites"));
    if (sourceId) {
        statement.bind(1, *sourceId);
    }
    QSet<QString> keys;
    while (statement.step()) {
        // The source is part of the key, as the same ckey may occur in two sources.
        keys.insert(favoriteId(statement.int64(0), statement.text(1)));
    }
    return keys;
}

// Favourites at 9, 2 and 5, listed in that order, end up at 2, 5 and 9. One that is not listed,
// say at 3, keeps its place. Nothing is written until every listed item has been found.
void AppDatabase::reorderFavorites(const QList<FavoriteRef>& items)
{
    if (items.isEmpty()) {
        return;
    }
    // The listed favourites take over the places they held between them, in the new order.
    QList<qint64> places;
    auto read =
        db_.prepare(QStringLiteral("SELECT sort_order FROM favorites WHERE source_id = ? AND ckey = ?"));
    for (const auto& item : items) {
        read.bind(1, item.sourceId);
        read.bind(2, item.key);
        if (!read.step()) {
            return; // no longer a favourite: leave the order alone
        }
        // The column allows NULL, which counts as place 0.
        places.append(read.optionalInt64(0).value_or(0));
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        read.reset();
    }
    std::sort(places.begin(), places.end());
    // Equal places would leave the new order undecided, so they are spread to rise strictly: 4, 4,
    // 5 becomes 4, 5, 6. This needs the sorted list.
    for (qsizetype i = 1; i < places.size(); ++i) {
        places[i] = std::max(places[i], places[i - 1] + 1);
    }

    // One transaction for all the updates, so that a failure midway does not leave a mixture of
    // old and new places.
    SqliteTransaction transaction(db_);
    auto write =
        db_.prepare(QStringLiteral("UPDATE favorites SET sort_order = ? WHERE source_id = ? AND ckey = ?"));
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The smallest place goes to the first item, the next to the second, and so on.
        write.bind(1, places[i]);
        write.bind(2, items[i].sourceId);
        write.bind(3, items[i].key);
        write.run();
        write.reset();
    }
    transaction.commit();
}

void AppDatabase::addHistory(qint64 sourceId, const QString& ckey, const QDateTime& watchedAt)
{
    // A channel has one history row per source; watching it again only moves its time.
    auto upsert = db_.prepare(
        QStringLiteral("INSERT INTO history(source_id, ckey, watched_at) VALUES(?, ?, ?) "
                       "ON CONFLICT(source_id, ckey) DO UPDATE SET watched_at = excluded.watched_at"));
    upsert.bind(1, sourceId);
    upsert.bind(2, ckey);
    upsert.bind(3, watchedAt.toMSecsSinceEpoch());
    upsert.run();

    // Runs after the insert so that the new row counts: with 50 rows already there, the oldest of
    // the 51 goes. The limit holds per source, and other sources' rows are not touched.
    auto trim = db_.prepare(
        QStringLiteral("DELETE FROM history WHERE source_id = ? AND ckey NOT IN "
                       "(SELECT ckey FROM history WHERE source_id = ? ORDER BY watched_at DESC LIMIT 50)"));
    trim.bind(1, sourceId);
    trim.bind(2, sourceId);
    trim.run();
}

void AppDatabase::savePosition(const QString& url, std::chrono::milliseconds position,
                               std::optional<std::chrono::milliseconds> duration)
{
    // Without a duration the stored one stays: 60000 of 3600000 ms, saved again at 90000 with
    // none, becomes 90000 of 3600000. In the COALESCE the bare duration_ms is the existing row's
    // value, excluded.duration_ms the new one.
    auto statement = db_.prepare(QStringLiteral(
        "INSERT INTO playback_positions(url, position_ms, duration_ms, updated_at) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(url) DO UPDATE SET position_ms = excluded.position_ms, "
        "duration_ms = COALESCE(excluded.duration_ms, duration_ms), updated_at = excluded.updated_at"));
    statement.bind(1, url);
    statement.bind(2, qint64{position.count()});
    // A default SqlValue holds monostate, which stands for NULL.
    statement.bind(3, duration ? SqlValue{qint64{duration->count()}} : SqlValue{});
    statement.bind(4, nowMs());
    statement.run();
}

QHash<QString, PlaybackPosition> AppDatabase::playbackPositions()
{
    auto statement =
        db_.prepare(QStringLiteral("SELECT url, position_ms, duration_ms FROM playback_positions"));
    QHash<QString, PlaybackPosition> positions;
    while (statement.step()) {
        PlaybackPosition position{std::chrono::milliseconds(statement.int64(1)), std::nullopt};
        // A stored 0 is still a duration; only a missing value leaves nullopt.
        if (const auto duration = statement.optionalInt64(2)) {
            position.duration = std::chrono::milliseconds(*duration);
        }
        positions.insert(statement.text(0), position);
    }
    return positions;
}

void AppDatabase::clearPosition(const QString& url)
{
    auto statement = db_.prepare(QStringLiteral("DELETE FROM playback_positions WHERE url = ?"));
    statement.bind(1, url);
    statement.run();
}

std::optional<QString> AppDatabase::getSetting(const QString& key)
{
    auto statement = db_.prepare(QStringLiteral("SELECT value FROM settings WHERE key = ?"));
    statement.bind(1, key);
    // No row means the key was not stored, and callers get nullopt.
    if (!statement.step()) {
        return std::nullopt;
    }
    return statement.optionalText(0);
}

// Passing nullopt does not delete the row: the key stays, and its value column allows NULL.
void AppDatabase::setSetting(const QString& key, const std::optional<QString>& value)
{
    auto statement = db_.prepare(QStringLiteral("INSERT INTO settings(key, value) VALUES(?, ?) ON "
                                                "CONFLICT(key) DO UPDATE SET value = excluded.value"));
    statement.bind(1, key);
    statement.bind(2, value);
    statement.run();
}
