// Schema creation and the upgrade of older files, one step per version.

#include "data/db/app_database.h"
#include "data/db/sqlite_transaction.h"

namespace {

bool hasColumn(SqliteConnection& db, const QString& table, const QString& column)
{
    auto statement = db.prepare(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ?"));
    statement.bind(1, table);
    statement.bind(2, column);
    return statement.step();
}

// Earlier builds committed each step on its own, so a file they left half-upgraded may
// already have a column that its version says is missing.
void addColumn(SqliteConnection& db, const QString& table, const QString& column, const QString& declaration)
{
    // SQLite has no IF NOT EXISTS for ADD COLUMN and fails on a duplicate name, hence the check.
    if (!hasColumn(db, table, column)) {
        // Identifiers cannot be bound, so they are put into the text; pass only literals, as
        // migrate does. A NOT NULL column also needs a default other than NULL, or SQLite refuses
        // to add it.
        db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table, column, declaration));
    }
}

} // namespace

void AppDatabase::migrate()
{
    if (db_.queryInt64(QStringLiteral("PRAGMA user_version")) >= schemaVersion) {
        return;
    }
    // Another connection may be upgrading the same file at this moment (a new data folder opened
    // by the interface and a worker together). The upgrade holds the write lock from the start and
    // reads the version again under it, so it runs once, whole or not at all.
    SqliteTransaction transaction(db_);
    const qint64 version = db_.queryInt64(QStringLiteral("PRAGMA user_version"));
    if (version < 1) {
        createV1();
    }
    if (version < 2) {
        db_.exec(QStringLiteral(
            "CREATE VIRTUAL TABLE IF NOT EXISTS channels_fts USING fts5(name_norm, tokenize = 'trigram');"
            "DELETE FROM channels_fts;"
            "INSERT INTO channels_fts(rowid, name_norm) SELECT id, name_norm FROM channels;"));
    }
    if (version < 3) {
        addColumn(db_, QStringLiteral("sources"), QStringLiteral("hidden"),
                  QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS group_prefs("
                                " source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,"
                                " name TEXT NOT NULL,"
                                " hidden INTEGER NOT NULL DEFAULT 0,"
                                " sort_order INTEGER,"
                                " PRIMARY KEY (source_id, name))"));
    }
    if (version < 4) {
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS channel_prefs("
                                " source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,"
                                " ckey TEXT NOT NULL,"
                                " hidden INTEGER NOT NULL DEFAULT 0,"
                                " failed_at INTEGER,"
                                " PRIMARY KEY (source_id, ckey))"));
    }
    if (version < 5) {
        addColumn(db_, QStringLiteral("favorites"), QStringLiteral("sort_order"), QStringLiteral("INTEGER"));
        db_.exec(QStringLiteral("UPDATE favorites SET sort_order = added_at"));
    }
    if (version < 6) {
        const QString prefs = QStringLiteral("channel_prefs");
        addColumn(db_, prefs, QStringLiteral("custom_name"), QStringLiteral("TEXT"));
        addColumn(db_, prefs, QStringLiteral("custom_norm"), QStringLiteral("TEXT"));
        addColumn(db_, prefs, QStringLiteral("epg_id"), QStringLiteral("TEXT"));
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS epg_channels("
                                " epg_id TEXT PRIMARY KEY,"
                                " names TEXT NOT NULL,"
                                " icon TEXT);"
                                "CREATE TABLE IF NOT EXISTS epg_programmes("
                                " epg_id TEXT NOT NULL,"
                                " start INTEGER NOT NULL,"
                                " stop INTEGER NOT NULL,"
                                " title TEXT NOT NULL,"
                                " sub_title TEXT,"
                                " descr TEXT,"
                                " category TEXT);"
                                "CREATE INDEX IF NOT EXISTS idx_epg_prog ON epg_programmes(epg_id, start);"
                                "CREATE INDEX IF NOT EXISTS idx_epg_time ON epg_programmes(start, stop);"));
    }
    if (version < 7) {
        db_.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS playback_positions("
                                " url TEXT PRIMARY KEY,"
                                " position_ms INTEGER NOT NULL,"
                                " duration_ms INTEGER,"
                                " updated_at INTEGER NOT NULL)"));
    }
    if (version < 8) {
        addColumn(db_, QStringLiteral("channels"), QStringLiteral("http_headers"), QStringLiteral("TEXT"));
    }
    if (version < 9) {
        // The longest programme, at once: how far before a window a programme that reaches into
        // it can start.
        db_.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_epg_length ON epg_programmes(stop - start)"));
    }
    if (version < 10) {
        // The names join the list's index: a search of any length scans the index alone, never the
        // rows (a quarter of a million names in tens of milliseconds).
        db_.exec(QStringLiteral(
            "DROP INDEX IF EXISTS idx_channels_cat;"
            "CREATE INDEX idx_channels_cat ON channels(source_id, category_id, sort_order, name_norm)"));
    }
    if (version < 11) {
        // A source stays pending until its first import lands; one the program was stopped in the
        // middle of adding is removed at the next start.
        addColumn(db_, QStringLiteral("sources"), QStringLiteral("pending"),
                  QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    }
    db_.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion));
    transaction.commit();
}

// The schema as it stood at version 1. Columns added since, such as sources.hidden, belong in a
// step of migrate: a change made here would not reach files that already exist. Favourites and
// history refer to a channel by source and ckey, not by its id, so they outlast a replaced row.
// The index on that pair is not unique, so a source may hold several channels with one ckey.
void AppDatabase::createV1()
{
    db_.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS sources("
        " id INTEGER PRIMARY KEY,"
        " name TEXT NOT NULL,"
        " type TEXT NOT NULL,"
        " location TEXT NOT NULL,"
        " user_agent TEXT,"
        " referer TEXT,"
        " epg_url TEXT,"
        " channel_count INTEGER NOT NULL DEFAULT 0,"
        " last_refreshed_at INTEGER,"
        " sort_order INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE IF NOT EXISTS categories("
        " id INTEGER PRIMARY KEY,"
        " source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,"
        " name TEXT NOT NULL,"
        " sort_order INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS idx_categories_source ON categories(source_id, sort_order);"
        "CREATE TABLE IF NOT EXISTS channels("
        " id INTEGER PRIMARY KEY,"
        " source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,"
        " category_id INTEGER REFERENCES categories(id) ON DELETE SET NULL,"
        " ckey TEXT NOT NULL,"
        " tvg_id TEXT,"
        " name TEXT NOT NULL,"
        " name_norm TEXT NOT NULL,"
        " logo TEXT,"
        " number INTEGER,"
        " url TEXT NOT NULL,"
        " user_agent TEXT,"
        " referer TEXT,"
        " catchup TEXT,"
        " catchup_days INTEGER,"
        " catchup_source TEXT,"
        " sort_order INTEGER NOT NULL);"
        "CREATE INDEX IF NOT EXISTS idx_channels_cat ON channels(source_id, category_id, sort_order);"
        "CREATE INDEX IF NOT EXISTS idx_channels_key ON channels(source_id, ckey);"
        "CREATE TABLE IF NOT EXISTS favorites("
        " source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,"
        " ckey TEXT NOT NULL,"
        " added_at INTEGER NOT NULL,"
        " PRIMARY KEY (source_id, ckey));"
        "CREATE TABLE IF NOT EXISTS history("
        " source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,"
        " ckey TEXT NOT NULL,"
        " watched_at INTEGER NOT NULL,"
        " PRIMARY KEY (source_id, ckey));"
        "CREATE TABLE IF NOT EXISTS settings("
        " key TEXT PRIMARY KEY,"
        " value TEXT);"));
}
