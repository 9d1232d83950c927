// Reading and changing sources.

#include "data/db/app_database.h"
#include "data/db/database_error.h"
#include "data/db/sqlite_transaction.h"

namespace {

// A "SELECT * FROM sources" row, read by column name: older files got some columns by upgrade.
Source sourceFromRow(const SqliteStatement& row)
{
    // Looking up by name also means that the order of columns in the table does not matter here.
    const auto column = [&](const char* name) { return row.columnIndex(name); };
    Source source;
    source.id = row.int64(column("id"));
    source.name = row.text(column("name"));
    const QString typeName = row.text(column("type"));
    const auto type = sourceTypeFromName(typeName);
    if (!type) {
        // One such row makes the whole of sources() throw instead of being skipped. The error
        // keeps the default code 0, as SQLite itself did not fail.
        throw DatabaseError(
            QStringLiteral("Source %1 has an unknown type \"%2\"").arg(source.id).arg(typeName));
    }
    source.type = *type;
    source.location = row.text(column("location"));
    source.userAgent = row.optionalText(column("user_agent"));
    source.referer = row.optionalText(column("referer"));
    source.epgUrl = row.optionalText(column("epg_url"));
    source.channelCount = row.int64(column("channel_count"));
    // Left unset when the column is null, so a source without a refresh time is not dated to 1970.
    if (const auto refreshed = row.optionalInt64(column("last_refreshed_at"))) {
        source.lastRefreshedAt = QDateTime::fromMSecsSinceEpoch(*refreshed);
    }
    source.hidden = row.int64(column("hidden")) == 1;
    return source;
}

} // namespace

QList<Source> AppDatabase::sources()
{
    // The id settles ties in sort_order, which keeps the order stable between calls.
    auto statement = db_.prepare(QStringLiteral("SELECT * FROM sources ORDER BY sort_order, id"));
    QList<Source> result;
    while (statement.step()) {
        result.append(sourceFromRow(statement));
    }
    return result;
}

qint64 AppDatabase::insertSource(const QString& location, const QString& name, SourceType type,
                                 const std::optional<QString>& userAgent,
                                 const std::optional<QString>& referer, bool pending)
{
    // The new source goes last: with a highest sort_order of 4 it gets 5, and in an empty table it
    // gets 1.
    auto statement = db_.prepare(
        QStringLiteral("INSERT INTO sources(name, type, location, user_agent, referer, pending, sort_order) "
                       "VALUES(?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(sort_order), 0) + 1 FROM sources))"));
    statement.bind(1, name);
    statement.bind(2, sourceTypeName(type));
    statement.bind(3, location);
    statement.bind(4, userAgent);
    statement.bind(5, referer);
    statement.bind(6, pending);
    statement.run();
    // The id column is the table's rowid, so this is the new source's id. Read it before another
    // insert on the same connection replaces it.
    return db_.lastInsertRowId();
}

void AppDatabase::updateSource(qint64 id, const QString& location, const QString& name,
                               const std::optional<QString>& referer, const std::optional<QString>& userAgent)
{
    // Overwrites all four fields, so pass the current value of those that should stay. The user
    // agent is bound before the referer, the reverse of the parameter order. An unknown id changes
    // nothing.
    auto statement = db_.prepare(QStringLiteral(
        "UPDATE sources SET name = ?, location = ?, user_agent = ?, referer = ? WHERE id = ?"));
    statement.bind(1, name);
    statement.bind(2, location);
    statement.bind(3, userAgent);
    statement.bind(4, referer);
    statement.bind(5, id);
    statement.run();
}

void AppDatabase::deleteSource(qint64 id)
{
    // Both clean-up steps find their rows through the source's channels, so they must run before
    // the source is deleted and the cascade removes those channels.
    SqliteTransaction transaction(db_);
    // The cascade from sources removes the channels but not their full-text rows.
    auto fts = db_.prepare(QStringLiteral(
        "DELETE FROM channels_fts WHERE rowid IN (SELECT id FROM channels WHERE source_id = ?)"));
    fts.bind(1, id);
    fts.run();
    // Resume points are kept by address, and addresses hold passwords: those of the source's
    // channels go with it, unless another source lists the same address.
    auto positions = db_.prepare(QStringLiteral(
        "DELETE FROM playback_positions WHERE url IN (SELECT url FROM channels WHERE source_id = ?) "
        "AND url NOT IN (SELECT url FROM channels WHERE source_id <> ?)"));
    // The same id fills both placeholders. If sources 1 and 2 list one address, deleting source 1
    // keeps its resume point, and deleting source 2 later removes it.
    positions.bind(1, id);
    positions.bind(2, id);
    positions.run();
    auto source = db_.prepare(QStringLiteral("DELETE FROM sources WHERE id = ?"));
    source.bind(1, id);
    source.run();
    transaction.commit();
}

qsizetype AppDatabase::removeUnfinishedSources()
{
    // The ids are collected first, so that no read of sources is still under way while
    // deleteSource changes the table.
    QList<qint64> ids;
    auto pending = db_.prepare(QStringLiteral("SELECT id FROM sources WHERE pending = 1"));
    while (pending.step()) {
        ids.append(pending.int64(0));
    }
    for (const qint64 id : ids) {
        // Each source goes in a transaction of its own, so those already removed stay removed if a
        // later one fails.
        deleteSource(id);
    }
    return ids.size();
}

void AppDatabase::setSourceHidden(qint64 id, bool hidden)
{
    // Changes only the flag; the channels stay stored, and the channel queries apply it when they
    // read.
    auto statement = db_.prepare(QStringLiteral("UPDATE sources SET hidden = ? WHERE id = ?"));
    statement.bind(1, hidden);
    statement.bind(2, id);
    statement.run();
}

void AppDatabase::arrangeSources(const QList<SourcePlacement>& placements)
{
    SqliteTransaction transaction(db_);
    auto statement =
        db_.prepare(QStringLiteral("UPDATE sources SET sort_order = ?, hidden = ? WHERE id = ?"));
    // Positions follow the list from 1: ids 7, 3, 5 get 1, 2, 3. A source not in the list keeps
    // its old position and may tie with one of these.
    qint64 position = 1;
    for (const auto& placement : placements) {
        statement.bind(1, position++);
        statement.bind(2, placement.hidden);
        statement.bind(3, placement.id);
        statement.run();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        statement.reset();
    }
    transaction.commit();
}
