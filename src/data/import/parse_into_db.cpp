// The worker steps of an import: read the source into staging tables of the import's own
// connection, then replace the source's groups and channels from them in one short transaction.

#include "core/pipeline.h"
#include "core/text.h"
#include "data/db/database_error.h"
#include "data/db/sqlite_transaction.h"
#include "data/db/store_connection.h"
#include "data/import/playlist_importer.h"

#include <QDateTime>
#include <QHash>
#include <utility>
#include <vector>

namespace {

// The staging tables hold the rows as the channels and categories tables will, in playlist order
// (the rowid), with a group named by its position among the playlist's groups.
void createStagingTables(SqliteConnection& db)
{
    // Temporary tables belong to this connection and vanish with it, so an import given up before
    // replaceChannels() leaves none of these rows in the store.
    db.exec(QStringLiteral(
        "CREATE TEMP TABLE staged_categories(position INTEGER PRIMARY KEY, name TEXT NOT NULL);"
        "CREATE TEMP TABLE staged_channels(category_position INTEGER, ckey TEXT NOT NULL, tvg_id TEXT,"
        " name TEXT NOT NULL, name_norm TEXT NOT NULL, logo TEXT, number INTEGER, url TEXT NOT NULL,"
        " user_agent TEXT, referer TEXT, catchup TEXT, catchup_days INTEGER, catchup_source TEXT,"
        " http_headers TEXT)"));
}

// One entry as the staging table takes it, with what is derived from it worked out by the parsing
// stage.
struct StagedEntry {
    M3uEntry entry;
    QString nameNorm;
    QString ckey;
    std::optional<qint64> categoryPosition;
    std::optional<QString> httpHeaders;
};

// What the parsing stage hands to the writing stage at a time: the groups first seen in it (their
// position and name) and its entries in playlist order.
struct ParsedBatch {
    std::vector<std::pair<qint64, QString>> newCategories;
    std::vector<StagedEntry> entries;
};

constexpr std::size_t batchEntries = 512;
// Enough batches in flight that neither stage waits on the other's small hiccups, few enough that
// the memory they take stays far below a megabyte per thousand entries.
constexpr std::size_t batchesInFlight = 8;

void bindEntry(SqliteStatement& statement, const StagedEntry& staged)
{
    const M3uEntry& entry = staged.entry;
    statement.bind(":category_position", staged.categoryPosition);
    statement.bind(":ckey", staged.ckey);
    statement.bind(":tvg_id", entry.tvgId);
    statement.bind(":name", entry.name);
    statement.bind(":name_norm", staged.nameNorm);
    statement.bind(":logo", entry.logo);
    statement.bind(":number", entry.number);
    statement.bind(":url", entry.url);
    statement.bind(":user_agent", entry.userAgent);
    statement.bind(":referer", entry.referer);
    statement.bind(":catchup", entry.catchup);
    statement.bind(":catchup_days", entry.catchupDays);
    statement.bind(":catchup_source", entry.catchupSource);
    statement.bind(":http_headers", staged.httpHeaders);
}

// Binds the source id to every parameter of the statement, however many there are, so the SQL
// passed in may use a placeholder for nothing else.
void runWithSource(SqliteConnection& db, const char* sql, qint64 sourceId)
{
    auto statement = db.prepare(QString::fromLatin1(sql));
    for (int index = 1; index <= statement.parameterCount(); ++index) {
        statement.bind(index, sourceId);
    }
    statement.run();
}

} // namespace

std::shared_ptr<PlaylistImporter::Staged>
PlaylistImporter::stage(const QString& databasePath, std::shared_ptr<SourceReader> reader,
                        const ImportLimits& limits, std::shared_ptr<const std::atomic_bool> cancelled)
{
    auto staged = std::make_shared<Staged>(openStoreConnection(databasePath, LockWait::whileHeld));
    SqliteConnection& db = staged->db;
    // The store's channel indexes stay in memory while the import writes: with the default cache, the
    // random inserts into them go to the disk and a 500k-entry playlist takes half as long again.
    db.exec(QStringLiteral("PRAGMA cache_size = -131072"));
    createStagingTables(db);
    auto insertCategory =
        db.prepare(QStringLiteral("INSERT INTO temp.staged_categories(position, name) VALUES(?, ?)"));
    auto insertChannel = db.prepare(
        QStringLiteral("INSERT INTO temp.staged_channels(category_position, ckey, tvg_id, name, "
                       "name_norm, logo, number, url,"
                       " user_agent, referer, catchup, catchup_days, catchup_source, http_headers)"
                       " VALUES(:category_position, :ckey, :tvg_id, :name, :name_norm, :logo, :number,"
                       " :url, :user_agent, :referer, :catchup, :catchup_days, :catchup_source,"
                       " :http_headers)"));

    // Reading, decoding and parsing a playlist take as long as writing the rows, so the reader runs on
    // a thread of its own beside this one, which writes.
    qint64 count = 0;
    const auto read = [&](const std::function<void(ParsedBatch)>& deliver) {
        QHash<QString, qint64> categories;
        ParsedBatch batch;
        reader->read(
            [&](M3uEntry&& entry) {
                if (count == limits.playlistEntries) {
                    throw ImportException(limits.tooManyEntries());
                }
                ++count;
                std::optional<qint64> position;
                if (entry.group) {
                    auto it = categories.find(*entry.group);
                    if (it == categories.end()) {
                        it = categories.insert(*entry.group, categories.size());
                        batch.newCategories.emplace_back(*it, *entry.group);
                    }
                    position = *it;
                }
                QString nameNorm = normalizeName(entry.name);
                QString ckey = entry.tvgId.value_or(QString()) + QLatin1Char('|') + nameNorm;
                std::optional<QString> headers;
                if (!entry.otherHeaders.isEmpty()) {
                    headers = headersText(entry.otherHeaders);
                }
                batch.entries.push_back(
                    {std::move(entry), std::move(nameNorm), std::move(ckey), position, std::move(headers)});
                if (batch.entries.size() == batchEntries) {
                    deliver(std::exchange(batch, {}));
                    batch.entries.reserve(batchEntries);
                }
            },
            *cancelled);
        deliver(std::move(batch));
    };
    SqliteTransaction staging(db, SqliteTransaction::Mode::deferred);
    runPipeline<ParsedBatch>(batchesInFlight, read, [&](ParsedBatch batch) {
        for (const auto& [position, name] : batch.newCategories) {
            insertCategory.bind(1, position);
            insertCategory.bind(2, name);
            insertCategory.run();
            insertCategory.reset();
        }
        for (const StagedEntry& entry : batch.entries) {
            bindEntry(insertChannel, entry);
            insertChannel.run();
            insertChannel.reset();
        }
    });
    if (*cancelled) {
        throw ImportCancelled();
    }
    staging.commit();
    staged->count = count;
    staged->skipped = reader->skipped();
    staged->epgUrl = reader->guideAddress();
    return staged;
}

void PlaylistImporter::replaceChannels(const std::shared_ptr<Staged>& staged, qint64 sourceId)
{
    try {
        writeChannels(*staged, sourceId);
    } catch (const DatabaseError&) {
        // Rolled back, but what the write put in the log (up to the whole disk) stays there until
        // it is emptied.
        truncateWriteAheadLog(staged->db);
        throw;
    }
}

void PlaylistImporter::writeChannels(Staged& staged, qint64 sourceId)
{
    SqliteConnection& db = staged.db;
    SqliteTransaction write(db);
    runWithSource(db, "DELETE FROM channels_fts WHERE rowid IN (SELECT id FROM channels WHERE source_id = ?)",
                  sourceId);
    runWithSource(db, "DELETE FROM channels WHERE source_id = ?", sourceId);
    runWithSource(db, "DELETE FROM categories WHERE source_id = ?", sourceId);
    runWithSource(db,
                  "INSERT INTO categories(source_id, name, sort_order)"
                  " SELECT ?, name, position FROM temp.staged_categories ORDER BY position",
                  sourceId);
    // Channels keep their playlist position as sort_order, counted from 0.
    runWithSource(
        db,
        "INSERT INTO channels(source_id, category_id, ckey, tvg_id, name, name_norm, logo, number, url,"
        " user_agent, referer, catchup, catchup_days, catchup_source, http_headers, sort_order)"
        " SELECT ?, c.id, s.ckey, s.tvg_id, s.name, s.name_norm, s.logo, s.number, s.url, s.user_agent,"
        " s.referer, s.catchup, s.catchup_days, s.catchup_source, s.http_headers, s.rowid - 1"
        " FROM temp.staged_channels s"
        " LEFT JOIN categories c ON c.source_id = ? AND c.sort_order = s.category_position"
        " ORDER BY s.rowid",
        sourceId);
    runWithSource(db,
                  "INSERT INTO channels_fts(rowid, name_norm)"
                  " SELECT id, name_norm FROM channels WHERE source_id = ? ORDER BY id",
                  sourceId);

    auto update = db.prepare(QStringLiteral("UPDATE sources SET channel_count = ?, last_refreshed_at = ?, "
                                            "epg_url = COALESCE(?, epg_url), pending = 0 WHERE id = ?"));
    update.bind(1, staged.count);
    update.bind(2, QDateTime::currentMSecsSinceEpoch());
    update.bind(3, staged.epgUrl);
    update.bind(4, sourceId);
    update.run();
    // Fresh statistics let SQLite skip-scan idx_channels_cat for channels.category_id. Without them,
    // deleting a group makes its ON DELETE SET NULL action read every channel of the store, and a
    // re-import or removal of a source with hundreds of groups beside a large one takes many seconds.
    db.exec(QStringLiteral("ANALYZE channels"));
    write.commit();
}
