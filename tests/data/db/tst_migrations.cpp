/*
 * Builds SQLite files in many states (new, old version, half upgraded, foreign, garbage,
 * read-only), opens them with AppDatabase::open and checks what became of them. Old files are
 * written by running schema text and setting user_version through Inspector, a plain connection
 * that is also used to read the result. AppDatabase::open is the step under test: it must bring a
 * file it accepts to schemaVersion with its rows kept, and throw on a file it refuses without
 * changing it. The tests share path_, which init() points at a fresh folder, and the connection
 * that wrote a file is closed before AppDatabase opens it.
 */
#include "data/db/app_database.h"
#include "data/db/database_error.h"
#include "data/db/store_refused.h"
#include "query_rows.h"
#include "unprivileged.h"

#include <QtConcurrent>
#include <QtTest>

namespace {

// The schema of the first released files, before any upgrade.
const char* const version1Schema = R"(
CREATE TABLE sources(id INTEGER PRIMARY KEY, name TEXT NOT NULL, type TEXT NOT NULL, location TEXT NOT NULL,
  user_agent TEXT, referer TEXT, epg_url TEXT, channel_count INTEGER NOT NULL DEFAULT 0,
  last_refreshed_at INTEGER, sort_order INTEGER NOT NULL DEFAULT 0);
CREATE TABLE categories(id INTEGER PRIMARY KEY,
  source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE, name TEXT NOT NULL,
  sort_order INTEGER NOT NULL);
CREATE INDEX idx_categories_source ON categories(source_id, sort_order);
CREATE TABLE channels(id INTEGER PRIMARY KEY, source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,
  category_id INTEGER REFERENCES categories(id) ON DELETE SET NULL, ckey TEXT NOT NULL, tvg_id TEXT,
  name TEXT NOT NULL, name_norm TEXT NOT NULL, logo TEXT, number INTEGER, url TEXT NOT NULL, user_agent TEXT,
  referer TEXT, catchup TEXT, catchup_days INTEGER, catchup_source TEXT, sort_order INTEGER NOT NULL);
CREATE INDEX idx_channels_cat ON channels(source_id, category_id, sort_order);
CREATE INDEX idx_channels_key ON channels(source_id, ckey);
CREATE TABLE favorites(source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE, ckey TEXT NOT NULL,
  added_at INTEGER NOT NULL, PRIMARY KEY (source_id, ckey));
CREATE TABLE history(source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE, ckey TEXT NOT NULL,
  watched_at INTEGER NOT NULL, PRIMARY KEY (source_id, ckey));
CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);
INSERT INTO sources(id, name, type, location, sort_order) VALUES(1, 'Main', 'url', 'http://a/p.m3u', 1);
INSERT INTO categories(id, source_id, name, sort_order) VALUES(1, 1, 'News', 0);
INSERT INTO channels(id, source_id, category_id, ckey, name, name_norm, url, sort_order)
  VALUES(10, 1, 1, '|bbc one', 'BBC One', 'bbc one', 'http://s/1', 0),
        (11, 1, NULL, 'cnn|cnn', 'CNN', 'cnn', 'http://s/2', 1);
INSERT INTO favorites VALUES(1, '|bbc one', 1000), (1, 'cnn|cnn', 500);
INSERT INTO history VALUES(1, 'cnn|cnn', 2000);
INSERT INTO settings VALUES('active_source', '1');
)";

// What versions 2 to 4 added, as those versions wrote it.
const char* const version4Additions = R"(
CREATE VIRTUAL TABLE channels_fts USING fts5(name_norm, tokenize = 'trigram');
INSERT INTO channels_fts(rowid, name_norm) SELECT id, name_norm FROM channels;
ALTER TABLE sources ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;
CREATE TABLE group_prefs(source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,
  name TEXT NOT NULL, hidden INTEGER NOT NULL DEFAULT 0, sort_order INTEGER, PRIMARY KEY (source_id, name));
CREATE TABLE channel_prefs(source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,
  ckey TEXT NOT NULL, hidden INTEGER NOT NULL DEFAULT 0, failed_at INTEGER, PRIMARY KEY (source_id, ckey));
INSERT INTO group_prefs VALUES(1, 'News', 1, 3);
INSERT INTO channel_prefs VALUES(1, 'cnn|cnn', 1, 1234);
UPDATE sources SET hidden = 1;
)";

// Kept in name order and without channels_fts; tests that compare the whole set append that name
// and sort again, since Inspector::names() returns its list sorted.
const QStringList allTables = {
    "categories",  "channel_prefs", "channels",           "epg_channels", "epg_programmes", "favorites",
    "group_prefs", "history",       "playback_positions", "settings",     "sources",
};
// Compared directly with Inspector::names(), so the entries must stay in name order.
const QStringList allIndexes = {"idx_categories_source", "idx_channels_cat", "idx_channels_key",
                                "idx_epg_length",        "idx_epg_prog",     "idx_epg_time"};

// Looks at a file through SqliteConnection instead of AppDatabase, so a test can write an old
// schema or read the outcome without asking AppDatabase. The connection lives as long as the
// object, hence the inner blocks and temporaries that end it before the next open.
class Inspector {
public:
    explicit Inspector(const QString& path)
        : db_(SqliteConnection::open(path))
    {}

    qint64 version() { return db_.queryInt64(QStringLiteral("PRAGMA user_version")); }
    // The table name is joined into the SQL because a name cannot be a bound parameter; pass plain
    // literal names. A missing table is an error, not 0, so a count of 0 also shows that the table
    // exists.
    qint64 count(const QString& table)
    {
        return db_.queryInt64(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    }
    // Lists schema objects of one type, such as 'table' or 'index', by name. The filters drop
    // SQLite's own objects (sqlite_autoindex_...) and the shadow tables FTS5 makes
    // (channels_fts_data and the like). channels_fts itself stays, because the '_' after it in the
    // pattern needs one more character.
    QStringList names(const QString& type)
    {
        auto statement = db_.prepare(
            QStringLiteral("SELECT name FROM sqlite_schema WHERE type = ? AND name NOT LIKE 'sqlite_%' "
                           "AND name NOT LIKE 'channels_fts_%' ORDER BY name"));
        statement.bind(1, type);
        QStringList result;
        while (statement.step()) {
            result << statement.text(0);
        }
        return result;
    }
    QStringList rows(const QString& sql) { return queryRows(db_, sql); }
    // Gives the columns in their order within the index, which matters as much as the set: an
    // index is searched from its first column on.
    QStringList indexColumns(const QString& index)
    {
        return rows(QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(index));
    }
    void exec(const QString& sql) { db_.exec(sql); }

private:
    SqliteConnection db_;
};

// A file that cannot be opened gives an empty array, the same as a file of no bytes.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls init() before each test function and before each row of a _data function, so no
// case sees a file left by another.
class TestMigrations : public QObject {
    Q_OBJECT

private slots:
    void init();
    void newFileGetsTheWholeSchema();
    void version1FileIsUpgradedKeepingRows();
    void version4FileIsUpgradedKeepingRows();
    void version10SourcesAreNotPending();
    void interruptedUpgradeCompletesOnNextOpen();
    void nameSearchReadsTheIndexAlone_data();
    void nameSearchReadsTheIndexAlone();
    void currentFileIsLeftAlone();
    void connectionsOpeningTogetherWait_data();
    void connectionsOpeningTogetherWait();
    void foreignFileIsRefusedUnchanged_data();
    void foreignFileIsRefusedUnchanged();
    void emptyOrHalfMadeFileIsTaken_data();
    void emptyOrHalfMadeFileIsTaken();
    void notADatabaseFails();
    void readOnlyFileFails();

private:
    // Owns the folder on disk; replacing it in init() deletes the previous folder with the files
    // in it.
    std::unique_ptr<QTemporaryDir> dir_;
    // Names a file that does not exist yet when a test starts; the test decides how it comes into
    // being.
    QString path_;
};

void TestMigrations::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    path_ = dir_->filePath(QStringLiteral("iptv.db"));
}

void TestMigrations::newFileGetsTheWholeSchema()
{
    // The returned handle is dropped at the end of the statement, so the checks below see what was
    // stored in the file and not the state of an open connection.
    AppDatabase::open(path_);
    Inspector file(path_);
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
    QStringList expectedTables = allTables;
    expectedTables << QStringLiteral("channels_fts");
    expectedTables.sort();
    QCOMPARE(file.names(QStringLiteral("table")), expectedTables);
    QCOMPARE(file.names(QStringLiteral("index")), allIndexes);
    // WAL mode is recorded in the file itself, so a second connection reports it without having
    // set it.
    QCOMPARE(file.rows(QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
}

void TestMigrations::version1FileIsUpgradedKeepingRows()
{
    {
        Inspector file(path_);
        // The version goes in last, after the tables it describes; AppDatabase::open reads it to
        // tell how old the file is.
        file.exec(QString::fromUtf8(version1Schema) + QStringLiteral("PRAGMA user_version = 1;"));
    }
    AppDatabase::open(path_);
    Inspector file(path_);
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
    // The search index must carry the channel's id as its rowid: channel 10 gives "10,bbc one".
    // Without that match a hit could not be traced back to its channel.
    QCOMPARE(file.rows(QStringLiteral("SELECT rowid, name_norm FROM channels_fts ORDER BY rowid")),
             (QStringList{QStringLiteral("10,bbc one"), QStringLiteral("11,cnn")}));
    QCOMPARE(file.rows(QStringLiteral("SELECT id, name, hidden FROM sources")),
             QStringList{QStringLiteral("1,Main,0")});
    // Version 1 favorites had no sort_order; the upgrade fills it from added_at, so the rows added
    // at 500 and 1000 get those numbers and keep their order. 'c' sorts before '|', which puts cnn
    // first here.
    QCOMPARE(file.rows(QStringLiteral("SELECT ckey, sort_order FROM favorites ORDER BY ckey")),
             (QStringList{QStringLiteral("cnn|cnn,500"), QStringLiteral("|bbc one,1000")}));
    // A column added by the upgrade is NULL in old rows, and queryRows writes that as the word
    // NULL.
    QCOMPARE(file.rows(QStringLiteral("SELECT id, url, http_headers FROM channels ORDER BY id")),
             (QStringList{QStringLiteral("10,http://s/1,NULL"), QStringLiteral("11,http://s/2,NULL")}));
    QCOMPARE(file.count(QStringLiteral("history")), 1);
    QCOMPARE(file.rows(QStringLiteral("SELECT value FROM settings WHERE key = 'active_source'")),
             QStringList{QStringLiteral("1")});
    QCOMPARE(file.names(QStringLiteral("index")), allIndexes);
}

void TestMigrations::version4FileIsUpgradedKeepingRows()
{
    {
        Inspector file(path_);
        // The additions rely on the rows of the first schema: channels_fts is filled from its
        // channels and the preference rows refer to source 1, so the two texts must run in this
        // order.
        file.exec(QString::fromUtf8(version1Schema) + QString::fromUtf8(version4Additions) +
                  QStringLiteral("PRAGMA user_version = 4;"));
    }
    AppDatabase::open(path_);
    Inspector file(path_);
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
    QCOMPARE(file.rows(QStringLiteral("SELECT ckey, added_at, sort_order FROM favorites ORDER BY ckey")),
             (QStringList{QStringLiteral("cnn|cnn,500,500"), QStringLiteral("|bbc one,1000,1000")}));
    // The old values 1 and 1234 must survive while the three columns added later start as NULL.
    QCOMPARE(file.rows(QStringLiteral(
                 "SELECT ckey, hidden, failed_at, custom_name, custom_norm, epg_id FROM channel_prefs")),
             QStringList{QStringLiteral("cnn|cnn,1,1234,NULL,NULL,NULL")});
    QCOMPARE(file.rows(QStringLiteral("SELECT name, hidden, sort_order FROM group_prefs")),
             QStringList{QStringLiteral("News,1,3")});
    // version4Additions sets hidden to 1 because the column's default is 0; only a value other
    // than the default proves that it was kept.
    QCOMPARE(file.rows(QStringLiteral("SELECT hidden FROM sources")), QStringList{QStringLiteral("1")});
    // Two channels, two index rows: the index that version 4 already had is neither lost nor
    // filled twice.
    QCOMPARE(file.count(QStringLiteral("channels_fts")), 2);
    QCOMPARE(file.count(QStringLiteral("epg_programmes")), 0);
    QCOMPARE(file.count(QStringLiteral("playback_positions")), 0);
    QCOMPARE(file.names(QStringLiteral("index")), allIndexes);
}

void TestMigrations::nameSearchReadsTheIndexAlone_data()
{
    QTest::addColumn<int>("version"); // of the file before it is opened, 0 for a new file

    QTest::newRow("new file") << 0;
    QTest::newRow("version 1 file") << 1;
    QTest::newRow("version 9 file") << 9;
}

void TestMigrations::nameSearchReadsTheIndexAlone()
{
    QFETCH(int, version);
    if (version == 1) {
        // The temporary Inspector closes its connection at the end of the statement, before
        // AppDatabase::open below.
        Inspector(path_).exec(QString::fromUtf8(version1Schema) + QStringLiteral("PRAGMA user_version = 1;"));
    } else if (version == 9) {
        // Version 9 had the list's index without the names.
        AppDatabase::open(path_);
        // Turns a current file back into version 9 by replacing one index and the version number.
        // Everything else stays as the current schema has it, so the steps after 9 also meet
        // columns that are already there and must cope with them.
        Inspector(path_).exec(
            QStringLiteral("DROP INDEX idx_channels_cat;"
                           "CREATE INDEX idx_channels_cat ON channels(source_id, category_id, sort_order);"
                           "PRAGMA user_version = 9;"));
    }
    AppDatabase::open(path_);
    Inspector file(path_);
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
    // name_norm has to come last: the columns before it select a source and a category and give
    // the list order, and the name only rides along so that it can be read from the index.
    QCOMPARE(file.indexColumns(QStringLiteral("idx_channels_cat")),
             (QStringList{"source_id", "category_id", "sort_order", "name_norm"}));
    // What a search of the channel list reads: the index, not the rows.
    const QStringList plan = file.rows(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT ch.id, ch.source_id, ch.category_id, ch.sort_order FROM channels ch "
        "WHERE ch.source_id = 1 AND instr(ch.name_norm, 'b') > 0"));
    // SQLite says COVERING only when the table is not touched at all. The query's id needs no
    // index column of its own, because an INTEGER PRIMARY KEY is the rowid, which each index entry
    // carries. On failure the whole plan is printed.
    QVERIFY2(plan.join(QLatin1Char(' ')).contains(QLatin1String("USING COVERING INDEX idx_channels_cat")),
             qPrintable(plan.join(QLatin1Char('\n'))));
}

// Version 11 marks a source pending until its first import lands; the sources of an older file have
// all been imported or were failing to import, and none of them goes at the next start.
void TestMigrations::version10SourcesAreNotPending()
{
    // Adds a source that is never imported, the case in which a wrong default for the pending
    // column would show.
    AppDatabase::open(path_)->insertSource(QStringLiteral("http://a.test/list.m3u"), QStringLiteral("A"),
                                           SourceType::url);
    // Takes away what version 11 added, so that the next open has to add the column again and
    // choose a value for the existing row.
    Inspector(path_).exec(
        QStringLiteral("ALTER TABLE sources DROP COLUMN pending; PRAGMA user_version = 10;"));

    const auto db = AppDatabase::open(path_);
    Inspector file(path_);
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
    QCOMPARE(file.rows(QStringLiteral("SELECT name, pending FROM sources")), QStringList{"A,0"});
    // Nothing may be counted as unfinished: the upgraded row has pending 0, so the clean-up
    // reports 0 and the source is still listed below.
    QCOMPARE(db->removeUnfinishedSources(), 0);
    QCOMPARE(db->sources().size(), 1);
}

void TestMigrations::interruptedUpgradeCompletesOnNextOpen()
{
    // An upgrade from version 2 stopped after adding sources.hidden: the version is still 2.
    {
        Inspector file(path_);
        // Leaves sources.hidden in place under version 2, so the step that adds it runs again. A
        // bare ALTER TABLE ADD COLUMN would stop there with a duplicate column error; the step has
        // to see that the column exists.
        file.exec(
            QString::fromUtf8(version1Schema) +
            QStringLiteral("CREATE VIRTUAL TABLE channels_fts USING fts5(name_norm, tokenize = 'trigram');"
                           "INSERT INTO channels_fts(rowid, name_norm) SELECT id, name_norm FROM channels;"
                           "ALTER TABLE sources ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;"
                           "PRAGMA user_version = 2;"));
    }
    AppDatabase::open(path_);
    Inspector file(path_);
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
    QCOMPARE(file.count(QStringLiteral("channels_fts")), 2);
    // group_prefs belongs to a later step than the interrupted one; that it can be counted shows
    // that the upgrade went on past it.
    QCOMPARE(file.count(QStringLiteral("group_prefs")), 0);
}

void TestMigrations::connectionsOpeningTogetherWait_data()
{
    // The two cases race over different things: with a current file the workers only open and
    // read, without one they also compete to create the schema.
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("current file") << true;
    QTest::newRow("new file, created by whichever comes first") << false;
}

void TestMigrations::connectionsOpeningTogetherWait()
{
    QFETCH(bool, fileExists);
    // Workers open their own connections, several at once; none may fail on the others' locks,
    // and on a new file the schema is made once.
    for (int round = 0; round < 20; ++round) {
        // A new name for each round, so the "new file" case really starts without a file 20 times;
        // one round alone could miss an unlucky timing.
        const QString path = dir_->filePath(QStringLiteral("round%1.db").arg(round));
        if (fileExists) {
            AppDatabase::open(path);
        }
        QList<QFuture<void>> opens;
        for (int i = 0; i < 6; ++i) {
            // The path is captured by value, so no worker depends on the loop's variable. Each
            // worker opens and drops its own handle on its own thread. How many of the six truly
            // overlap depends on the size of the global thread pool.
            opens.append(QtConcurrent::run([path] { AppDatabase::open(path)->sources(); }));
        }
        for (QFuture<void>& open : opens) {
            open.waitForFinished(); // rethrows what the worker threw
        }
        // Checked only after all six workers have finished, so no open is still under way.
        QCOMPARE(Inspector(path).version(), AppDatabase::schemaVersion);
    }
}

void TestMigrations::currentFileIsLeftAlone()
{
    // A stored value that must outlive the second open, to show that the file was not made anew.
    AppDatabase::open(path_)->setSetting(QStringLiteral("volume"), QStringLiteral("40"));
    {
        // A dropped index is not restored: no step runs on a current file.
        Inspector file(path_);
        file.exec(QStringLiteral("DROP INDEX idx_epg_time"));
    }
    auto db = AppDatabase::open(path_);
    QCOMPARE(db->getSetting(QStringLiteral("volume")), std::optional<QString>(QStringLiteral("40")));
    Inspector file(path_);
    // The index serves as a probe: if any step that creates it had run, it would be back.
    QVERIFY(!file.names(QStringLiteral("index")).contains(QStringLiteral("idx_epg_time")));
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
}

void TestMigrations::foreignFileIsRefusedUnchanged_data()
{
    QTest::addColumn<QString>("schema");
    // The reason is tested as well as the refusal, so a file from a newer version cannot be
    // reported as one of another program.
    QTest::addColumn<StoreRefused::Reason>("reason");

    // One above the current version, computed so that the row stays right when schemaVersion
    // rises. The file is in WAL mode because merely reading such a file can create -wal and -shm
    // files beside it, which the folder check in the test would notice.
    QTest::newRow("a newer version's store")
        << QStringLiteral("PRAGMA journal_mode = WAL; CREATE TABLE future(x); PRAGMA user_version = %1;")
               .arg(AppDatabase::schemaVersion + 1)
        << StoreRefused::Reason::newerVersion;
    // The table here matches ours, so the version number alone must lead to the refusal.
    QTest::newRow("version 999") << QStringLiteral("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);"
                                                   "PRAGMA user_version = 999;")
                                 << StoreRefused::Reason::newerVersion;
    // The version is left at 0, as in a new file, so only the table's presence tells that the file
    // is taken.
    QTest::newRow("another program's tables")
        << QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                          "INSERT INTO notes(body) VALUES('keep me');")
        << StoreRefused::Reason::notOurs;
    // The same tables without a version are accepted in emptyOrHalfMadeFileIsTaken; the extra
    // notes table is all that turns this file into a refused one.
    QTest::newRow("our tables beside another program's")
        << QString::fromUtf8(version1Schema) + QStringLiteral("CREATE TABLE notes(body TEXT);")
        << StoreRefused::Reason::notOurs;
    // The table names are ours but the columns are not: settings has name and setting_value where
    // ours has key and value. Comparing names alone would let this file through.
    QTest::newRow("settings and sources of another kind")
        << QStringLiteral("CREATE TABLE settings(name TEXT, setting_value BLOB);"
                          "CREATE TABLE sources(id INTEGER PRIMARY KEY, url TEXT);"
                          "INSERT INTO sources(url) VALUES('http://example.invalid/');")
        << StoreRefused::Reason::notOurs;
    // There is no table at all here, so a check that looks only at tables would take the file for
    // an empty one.
    QTest::newRow("a view") << QStringLiteral("CREATE VIEW answer AS SELECT 42;")
                            << StoreRefused::Reason::notOurs;
    // The table fits ours, but a negative version is refused and not treated as an old file to
    // upgrade.
    QTest::newRow("a version below zero")
        << QStringLiteral("CREATE TABLE settings(key TEXT PRIMARY KEY, value "
                          "TEXT); PRAGMA user_version = -3;")
        << StoreRefused::Reason::notOurs;
}

// A file that this build must not write to is refused before anything in it changes: not its
// bytes, its time or its journal mode.
void TestMigrations::foreignFileIsRefusedUnchanged()
{
    QFETCH(QString, schema);
    QFETCH(StoreRefused::Reason, reason);
    // Closing the connection matters for the WAL row: the last one to close folds the log into the
    // main file and removes it, so the bytes read next are the complete database.
    Inspector(path_).exec(schema);
    const QByteArray before = fileBytes(path_);
    {
        // Long ago: a write would show.
        QFile file(path_);
        // Opened for reading only, as setFileTime needs an open file but no write to it.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'600'000'000),
                                 QFileDevice::FileModificationTime));
    }
    // Read back instead of reusing the constant, so that rounding by the file system cannot make
    // the later comparison fail.
    const QDateTime modified = QFileInfo(path_).lastModified();

    try {
        AppDatabase::open(path_);
        // Reached only when open did not throw. An exception of another type than StoreRefused is
        // not caught here and also fails the test.
        QFAIL("open succeeded");
    } catch (const StoreRefused& refusal) {
        QCOMPARE(refusal.reason(), reason);
    }
    // SQLite keeps the journal mode and user_version in the file's header, so equal bytes cover
    // both.
    QCOMPARE(fileBytes(path_), before);
    QCOMPARE(QFileInfo(path_).lastModified(), modified);
    // The database must be alone in the folder: no journal, -wal or -shm file may stay behind
    // after a refusal.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("iptv.db")});
}

void TestMigrations::emptyOrHalfMadeFileIsTaken_data()
{
    QTest::addColumn<QString>("schema"); // empty: a file of no bytes

    QTest::newRow("a file of no bytes") << QString();
    // Early builds wrote the version after the last step only.
    QTest::newRow("version 1 tables without their version") << QString::fromUtf8(version1Schema);
    // With no version set, user_version reads 0 although the tables are those of version 4, so
    // every step up to 4 meets its own work already done.
    QTest::newRow("a later step's table without the version")
        << QString::fromUtf8(version1Schema) + QString::fromUtf8(version4Additions);
}

void TestMigrations::emptyOrHalfMadeFileIsTaken()
{
    QFETCH(QString, schema);
    if (schema.isEmpty()) {
        QFile file(path_);
        // Opening for writing creates the file with length 0 and nothing more is written, unlike
        // the "new file" tests, where no file exists at all.
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        Inspector(path_).exec(schema);
    }
    AppDatabase::open(path_);
    Inspector file(path_);
    QCOMPARE(file.version(), AppDatabase::schemaVersion);
    QStringList expectedTables = allTables;
    expectedTables << QStringLiteral("channels_fts");
    expectedTables.sort();
    QCOMPARE(file.names(QStringLiteral("table")), expectedTables);
    // The two channels of version1Schema must still be there, which shows that a half-made file
    // was completed and not replaced.
    QCOMPARE(file.count(QStringLiteral("channels")), schema.isEmpty() ? 0 : 2);
}

void TestMigrations::notADatabaseFails()
{
    // 35 bytes repeated 200 times make 7000, well over SQLite's 100-byte header, so the file is
    // judged by its content and not for being too short.
    const QByteArray garbage = QByteArray("this is a playlist, not a database\n").repeated(200);
    {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    try {
        AppDatabase::open(path_);
        QFAIL("open succeeded");
    } catch (const DatabaseError& error) {
        // SQLite's own text for this error, passed on unchanged.
        QCOMPARE(error.message(), QStringLiteral("file is not a database"));
    }
    QCOMPARE(fileBytes(path_), garbage);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("iptv.db")});
}

void TestMigrations::readOnlyFileFails()
{
    {
        Inspector file(path_);
        // An old version is needed here: the open has an upgrade to write, so it cannot succeed by
        // reading alone.
        file.exec(QString::fromUtf8(version1Schema) + QStringLiteral("PRAGMA user_version = 1;"));
    }
    const QByteArray before = fileBytes(path_);
    QVERIFY(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Other users may enter the folder and read, but not create a journal in it; QTemporaryDir
    // gives access to the owner only, which would stop them before they reached the file. The
    // owner keeps write access so that the folder can be removed afterwards.
    QVERIFY(QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                    QFile::ExeOther));

    // Both are set only in the catch block, so an open that wrongly succeeds leaves them empty and
    // false and the checks below fail.
    QString message;
    bool readOnly = false;
    // Permission bits do not hold back root, so the open must run without that privilege or the
    // file would simply be upgraded.
    runUnprivileged([&] {
        try {
            AppDatabase::open(path_);
        } catch (const DatabaseError& error) {
            message = error.message();
            readOnly = error.readOnly();
        }
    });
    QCOMPARE(message, QStringLiteral("attempt to write a readonly database"));
    QVERIFY(readOnly);
    // A failed upgrade must leave the old file byte for byte as it was, ready for a later open
    // with write access.
    QCOMPARE(fileBytes(path_), before);
}

QTEST_GUILESS_MAIN(TestMigrations)
#include "tst_migrations.moc"
