/*
 * Runs playlist imports end to end and checks what lands in the database. A test serves a list
 * from a local HTTP server or writes it to disk, adds a source row, and hands that row to the
 * importer through runImport, which turns the result or the thrown failure into one value to
 * compare. The stored rows are then read back through the database object or with plain SQL.
 * Store, network manager, server and importer are built anew for each test. The failure tests
 * first import a good list, then check that a failing second import leaves its channels as they
 * were.
 */
#include "data/db/store_connection.h"
#include "data/db/write_turns.h"
#include "data/import/import_files.h"
#include "data/import/playlist_importer.h"
#include "data/import/playlist_reader.h"
#include "file_rights.h"
#include "gzip.h"
#include "http_test_server.h"
#include "query_rows.h"
#include "test_store.h"
#include "wait_for.h"

#include <csignal>
#include <QLockFile>
#include <QNetworkAccessManager>
#include <QtTest>
#include <sys/resource.h>
#include <variant>
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace std::chrono_literals;

namespace {

// The list most tests share. It gives 4 channels and 1 skipped entry: the third entry is followed
// by a line that is no address and is dropped, while the last address has no #EXTINF line and
// still counts, named after itself. Tests compare exact counts, keys and search rows derived from
// this text, so a change here has to be carried through to them.
const QByteArray playlist =
    "#EXTM3U url-tvg=\"http://guide.test/epg.xml\"\n"
    "#EXTINF:-1 tvg-id=\"bbc1.uk\" tvg-logo=\"http://l/1.png\" group-title=\"News\",BBC One\n"
    "http://s.test/1\n"
    "#EXTINF:-1 group-title=\"Sport\" tvg-chno=\"5\",Sky  Sports\n"
    "#EXTVLCOPT:http-user-agent=VLC\n"
    "http://s.test/2|User-Agent=Bar&Origin=http://o.test&Cookie=k%3Dv\n"
    "#EXTINF:-1 group-title=\"news\",Lower News\n"
    "not an address\n"
    "#EXTINF:-1 tvg-id=\"bbc1.uk\" group-title=\"News\",bbc one\n"
    "http://s.test/3\n"
    "http://s.test/4\n";

// The outcome of an import: its result, or the failure's message.
using Outcome = std::variant<ImportResult, QString>;

// Waits for the import and folds its exceptions into the returned value, so a test can compare a
// failure like a result. Failures that are not an ImportException get a prefix, which keeps them
// from matching an expected import message by accident; failedWriteLeavesTheLogEmpty looks for
// that prefix. Without a token the importer is given an empty pointer.
Outcome runImport(PlaylistImporter& importer, const Source& source, std::shared_ptr<CancelToken> cancel = {})
{
    try {
        return waitForTask(importer.import(source, std::move(cancel)));
    } catch (const ImportException& failure) {
        return failure.message();
    } catch (const std::exception& error) {
        return QStringLiteral("unexpected error: ") + QString::fromUtf8(error.what());
    }
}

// The result of an import that must succeed; a failure fails the test with its message.
ImportResult resultOf(const Outcome& outcome)
{
    // An import does not count below zero, so -1 for both numbers fails the exact comparisons as
    // well as the "channels > 0" checks of the callers. The message goes to the test log, because
    // the comparison itself would show only the numbers.
    if (const auto* message = std::get_if<QString>(&outcome)) {
        qWarning().noquote() << "import failed:" << *message;
        return {-1, -1};
    }
    return std::get<ImportResult>(outcome);
}

// The counterpart of resultOf: a success becomes a text that equals none of the expected messages,
// so a test waiting for a failure fails with a readable difference.
QString failureOf(const Outcome& outcome)
{
    return std::holds_alternative<QString>(outcome) ? std::get<QString>(outcome)
                                                    : QStringLiteral("(succeeded)");
}

// The names in the import folder that begin with iptv_, lock files with that prefix included.
// cleanup() expects this list to be empty.
QStringList temporaryPlaylists()
{
    return QDir(importFolder()).entryList({QStringLiteral("iptv_*")}, QDir::Files);
}

// Creates the missing parent folders first, so a caller can pass a nested path such as "Season
// 1/Extras/Making.Of.mkv". The file is flushed and closed when the function returns, before an
// import opens it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // In a helper this check marks the test as failed but returns from the helper alone; the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The resident memory of this process, from /proc.
// What the process holds. Under AddressSanitizer that is the live heap: the sanitizer keeps freed
// memory resident for a while (its quarantine), and how much of it depends on the sizes of the
// pieces freed, which follow the machine's pace. Elsewhere it is the resident memory.
qint64 heldBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // The line reads like "VmRSS:   12345 kB". Past the six characters of the label, trimmed and
    // split at the space, the first part is 12345, and times 1024 that is 12641280 bytes.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    return 0;
#endif
}

// One complete entry of 35 bytes without the #EXTM3U header. The size tests repeat it, so their
// byte counts are multiples of 35: ten entries are 350 bytes, 200,000 are 7 MB.
const QByteArray oneEntry = "#EXTINF:-1,Channel\nhttp://s.test/1\n";

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// fills the table for the test of the same name, which then runs once for each row. init() and
// cleanup() surround each such run, so rows do not see each other's sources or channels.
class TestPlaylistImporter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void importStoresTheChannels();
    void relativeEntries();
    void gzipPlaylists_data();
    void gzipPlaylists();
    void downloadHeaders_data();
    void downloadHeaders();
    void reimportKeepsUserDataByKey();
    void failuresKeepTheStoredChannels_data();
    void failuresKeepTheStoredChannels();
    void failedWriteLeavesTheLogEmpty();
    void sourcesStayPendingUntilAnImportLands();
    void timeouts_data();
    void timeouts();
    void limitsAndCancelKeepTheStoredChannels_data();
    void limitsAndCancelKeepTheStoredChannels();
    void gigabyteAnswerStopsAtTheCapInBoundedMemory();
    void importFilesArePrivateAndUnique();
    void staleFilesOfEarlierRunsAreRemoved();
    void singleByteEncodingImportsWithReplacements();
    void controlCharactersAndOverlongLines();
    void folderSource();
    void twoSourcesAtOnce();

private:
    // The source row as it is stored now, not as it was at insertion, so a test that calls this
    // after an import sees the updated count, guide address and refresh time. What comes back is a
    // copy: tests change its type and location without touching the database. An unknown id gives
    // a default Source.
    Source sourceFor(qint64 id);

    // The importer is built from the store's path, the network manager and the turns object, so it
    // is declared after them: members are destroyed in reverse order, and it goes first. cleanup()
    // keeps the same order.
    QTemporaryDir temp_;
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<QNetworkAccessManager> http_;
    std::unique_ptr<HttpTestServer> server_;
    // Shared by importer_ and the further importers that two tests build on the same database.
    // Unlike the pointers around it, it is not renewed between tests.
    WriteTurns turns_;
    std::unique_ptr<PlaylistImporter> importer_;
};

void TestPlaylistImporter::initTestCase()
{
    // Temporary playlists go to a folder of our own, where a leftover is easy to see.
    qputenv("TMPDIR", temp_.path().toUtf8());
}

void TestPlaylistImporter::init()
{
    // A fresh database for each run is what lets tests count rows over a whole table, such as the
    // 4 rows of channels_fts, without filtering by source.
    store_ = std::make_unique<TestStore>();
    http_ = std::make_unique<QNetworkAccessManager>();
    server_ = std::make_unique<HttpTestServer>();
    // The two limits are for the wait for an answer and for a silence within the body. They are
    // short so that the timeout tests finish quickly, and the 400 ms appears in the messages that
    // those tests expect.
    importer_ =
        std::make_unique<PlaylistImporter>(store_->path(), *http_, turns_, DownloadTimeouts{400ms, 400ms});
}

void TestPlaylistImporter::cleanup()
{
    // Runs after failing imports too, so each test also proves that its temporary playlist was
    // removed, whether the import succeeded, failed, timed out or was cancelled.
    QCOMPARE(temporaryPlaylists(), QStringList());
    importer_.reset();
    server_.reset();
    http_.reset();
    store_.reset();
}

Source TestPlaylistImporter::sourceFor(qint64 id)
{
    for (const Source& source : store_->db().sources()) {
        if (source.id == id) {
            return source;
        }
    }
    return {};
}

void TestPlaylistImporter::importStoresTheChannels()
{
    server_->serveBytes("/list.m3u", playlist);
    const qint64 id = store_->db().insertSource(server_->url("/list.m3u"), "Main", SourceType::url);
    const Outcome outcome = runImport(*importer_, sourceFor(id));
    QCOMPARE(resultOf(outcome), (ImportResult{4, 1}));

    SqliteConnection& db = store_->writer();
    // The skipped entry names the group "news". No such row appears, so an entry that is dropped
    // does not leave a category behind.
    QCOMPARE(queryRows(db, "SELECT name, sort_order FROM categories ORDER BY sort_order"),
             (QStringList{"News,0", "Sport,1"}));
    // The key is the guide id, a bar and the normalised name. The two spaces in the second name
    // shrink to one, which gives "|sky sports" with nothing before the bar. The first and fourth
    // entries share a key and are both stored. In the second entry the agent from the #EXTVLCOPT
    // line wins over the one after the address, and the cookie's %3D is decoded to "=".
    QCOMPARE(queryRows(
                 db,
                 "SELECT c.sort_order, c.ckey, c.name, c.name_norm, coalesce(g.name, '-'), "
                 "coalesce(c.number, '-'), coalesce(c.user_agent, '-'), c.url, coalesce(c.http_headers, '-') "
                 "FROM channels c LEFT JOIN categories g ON g.id = c.category_id ORDER BY c.sort_order"),
             (QStringList{"0,bbc1.uk|bbc one,BBC One,bbc one,News,-,-,http://s.test/1,-",
                          "1,|sky sports,Sky  Sports,sky sports,Sport,5,VLC,http://s.test/2,"
                          "Origin: http://o.test\nCookie: k=v",
                          "2,bbc1.uk|bbc one,bbc one,bbc one,News,-,-,http://s.test/3,-",
                          "3,|http://s.test/4,http://s.test/4,http://s.test/4,-,-,-,http://s.test/4,-"}));
    // The search table is tied to the channels by row id, so the join counts 4 only if each
    // channel has its search row under the same id with the same normalised name.
    QCOMPARE(queryRows(db, "SELECT COUNT(*) FROM channels_fts f JOIN channels c ON c.id = f.rowid "
                           "WHERE f.name_norm = c.name_norm"),
             QStringList{"4"});
    const Source source = sourceFor(id);
    // Besides the channels, an import updates the source row: the count, the guide address from
    // the list's header and the time of the refresh.
    QCOMPARE(source.channelCount, 4);
    QCOMPARE(source.epgUrl, std::optional<QString>("http://guide.test/epg.xml"));
    QVERIFY(source.lastRefreshedAt && source.lastRefreshedAt->secsTo(QDateTime::currentDateTime()) < 60);
}

void TestPlaylistImporter::relativeEntries()
{
    const QByteArray lines =
        "#EXTM3U\n#EXTINF:-1,Relative\nlive/one.ts\n#EXTINF:-1,Local\nfile:///etc/hosts\n"
        "#EXTINF:-1,Path\n/srv/two.ts\n";
    SqliteConnection& db = store_->writer();

    // From the web: against the list's own address; a local file is dropped.
    server_->serveBytes("/lists/main.m3u", lines);
    const QString address = server_->url("/lists/main.m3u");
    const qint64 served = store_->db().insertSource(address, "Served", SourceType::url);
    // Against /lists/main.m3u, "live/one.ts" becomes /lists/live/one.ts, while "/srv/two.ts"
    // replaces the whole path and keeps the host. The file address is the one skipped entry.
    QCOMPARE(resultOf(runImport(*importer_, sourceFor(served))), (ImportResult{2, 1}));
    QCOMPARE(queryRows(
                 db, QStringLiteral("SELECT name, url FROM channels WHERE source_id = %1 ORDER BY sort_order")
                         .arg(served)),
             (QStringList{"Relative," + QUrl(address).resolved(QUrl("live/one.ts")).toString(),
                          "Path," + QUrl(address).resolved(QUrl("/srv/two.ts")).toString()}));

    // Through a redirect: against where the list came from, not the address typed.
    server_->redirect("/old/list.m3u", "/lists/main.m3u");
    const qint64 moved = store_->db().insertSource(server_->url("/old/list.m3u"), "Moved", SourceType::url);
    QCOMPARE(resultOf(runImport(*importer_, sourceFor(moved))), (ImportResult{2, 1}));
    QCOMPARE(queryRows(db, QStringLiteral("SELECT url FROM channels WHERE source_id = %1 ORDER BY sort_order")
                               .arg(moved)),
             (QStringList{server_->url("/lists/live/one.ts"), server_->url("/srv/two.ts")}));

    // From a file: files beside it, and absolute paths, as file addresses.
    const QString path = temp_.filePath("lists/main.m3u");
    writeFile(path, lines);
    const qint64 local = store_->db().insertSource(path, "Local", SourceType::file);
    // The same text gives 3 channels and none skipped here, since a list on this machine may name
    // local files. Nothing creates lists/live/one.ts, so an entry's target does not have to exist
    // to be stored.
    QCOMPARE(resultOf(runImport(*importer_, sourceFor(local))), (ImportResult{3, 0}));
    QCOMPARE(queryRows(db, QStringLiteral("SELECT url FROM channels WHERE source_id = %1 ORDER BY sort_order")
                               .arg(local)),
             (QStringList{QUrl::fromLocalFile(temp_.filePath("lists/live/one.ts")).toString(),
                          "file:///etc/hosts", "file:///srv/two.ts"}));
}

void TestPlaylistImporter::gzipPlaylists_data()
{
    QTest::addColumn<bool>("served");
    QTest::addColumn<QByteArray>("content");
    // The test tells the two apart by the import's result: the counts are compared as a whole, a
    // failure needs only to contain the text.
    QTest::addColumn<QString>("outcome"); // "channels/skipped" or the failure

    const QByteArray packed = gzipped(playlist);
    QTest::newRow("file named .m3u.gz") << false << packed << "4/1";
    QTest::newRow("gzip body at a plain address, not announced") << true << packed << "4/1";
    // The cut at byte 100 falls inside the first #EXTINF line: the header line takes 44 bytes and
    // the entry runs on past byte 100. The line is whole again only if the second member's text is
    // joined straight to the first's.
    QTest::newRow("two gzip members")
        << true << gzipped(playlist.left(100)) + gzipped(playlist.mid(100)) << "4/1";
    QTest::newRow("cut off") << false << packed.left(packed.size() / 2) << "Unexpected end of gzip data";
}

void TestPlaylistImporter::gzipPlaylists()
{
    QFETCH(bool, served);
    QFETCH(QByteArray, content);
    QFETCH(QString, outcome);

    qint64 id = 0;
    if (served) {
        // The address has no extension that would point to gzip, so the packing has to be
        // recognised from the bytes.
        server_->serveBytes("/list", content);
        id = store_->db().insertSource(server_->url("/list"), "Packed", SourceType::url);
    } else {
        const QString path = temp_.filePath("list.m3u.gz");
        writeFile(path, content);
        id = store_->db().insertSource(path, "Packed", SourceType::file);
    }
    const Outcome result = runImport(*importer_, sourceFor(id));
    if (const auto* imported = std::get_if<ImportResult>(&result)) {
        QCOMPARE(QStringLiteral("%1/%2").arg(imported->channels).arg(imported->skipped), outcome);
    } else {
        QVERIFY2(failureOf(result).contains(outcome), qPrintable(failureOf(result)));
    }
}

void TestPlaylistImporter::downloadHeaders_data()
{
    QTest::addColumn<std::optional<QString>>("userAgent");
    QTest::addColumn<std::optional<QString>>("referer");
    QTest::addColumn<QByteArray>("sentAgent");
    QTest::addColumn<QByteArray>("sentReferer");

    QTest::newRow("none") << std::optional<QString>() << std::optional<QString>() << QByteArray("Corvina/0.1")
                          << QByteArray();
    // Empty texts behave like absent ones: the default agent is sent and no referer, instead of
    // two empty headers.
    QTest::newRow("empty texts") << std::optional<QString>("") << std::optional<QString>("")
                                 << QByteArray("Corvina/0.1") << QByteArray();
    QTest::newRow("both set") << std::optional<QString>("TiviMate/4.7")
                              << std::optional<QString>("http://portal/") << QByteArray("TiviMate/4.7")
                              << QByteArray("http://portal/");
}

void TestPlaylistImporter::downloadHeaders()
{
    QFETCH(std::optional<QString>, userAgent);
    QFETCH(std::optional<QString>, referer);
    QFETCH(QByteArray, sentAgent);
    QFETCH(QByteArray, sentReferer);

    server_->serveBytes("/list.m3u", playlist);
    server_->redirect("/old.m3u", "/list.m3u");
    const qint64 id =
        store_->db().insertSource(server_->url("/old.m3u"), "Main", SourceType::url, userAgent, referer);
    QVERIFY(resultOf(runImport(*importer_, sourceFor(id))).channels > 0);
    // The source points to the redirecting address, so the first request recorded is the one for
    // /old.m3u, sent before the redirect is followed.
    const auto request = server_->requests().first();
    QCOMPARE(request.header("user-agent"), sentAgent);
    QCOMPARE(request.header("referer"), sentReferer);
}

void TestPlaylistImporter::reimportKeepsUserDataByKey()
{
    server_->serveBytes("/list.m3u", playlist);
    const qint64 id = store_->db().insertSource(server_->url("/list.m3u"), "Main", SourceType::url);
    QVERIFY(resultOf(runImport(*importer_, sourceFor(id))).channels > 0);
    AppDatabase& db = store_->db();
    // User data is stored under the channel key, not the row id, so it can be found again after
    // the rows are replaced. The keys are spelled as the first import builds them: the guide id if
    // there is one, a bar, the normalised name.
    db.setFavorite(id, "bbc1.uk|bbc one", true);
    db.setFavorite(id, "|http://s.test/4", true);
    db.setChannelHidden(id, "|sky sports", true);
    db.setChannelName(id, "|sky sports", "My Sport");
    db.setGroupHidden(id, "Sport", true);

    // The same channels in another order, one of them without its guide id now, and no guide address.
    server_->serveBytes("/list.m3u", "#EXTM3U\n"
                                     "#EXTINF:-1 group-title=\"Sport\",Sky Sports\nhttp://s.test/2\n"
                                     "#EXTINF:-1 group-title=\"News\",BBC One\nhttp://s.test/1\n"
                                     "http://s.test/4\n");
    const Outcome outcome = runImport(*importer_, sourceFor(id));
    QCOMPARE(resultOf(outcome), (ImportResult{3, 0}));

    // The sports channel is hidden, so a default filter would leave it out. It comes first because
    // the new list puts it first, and its chosen name and hidden state return because "Sky Sports"
    // with one space normalises to the same key as before.
    const QList<Channel> all = db.channels(id, ChannelFilter{.includeHidden = true});
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0].name, QStringLiteral("My Sport"));
    QVERIFY(all[0].hidden);
    // Both favourites are still stored, although the key "bbc1.uk|bbc one" no longer has a
    // channel: the entry's key is now "|bbc one". An import does not delete user data whose
    // channel has gone from the list.
    QCOMPARE(db.favoriteKeys(id),
             (QSet<QString>{favoriteId(id, "bbc1.uk|bbc one"), favoriteId(id, "|http://s.test/4")}));
    // Only the address entry still has a favourite's key: BBC One lost its guide id and so its key.
    QStringList favourites;
    for (const Channel& channel : db.channels(id, ChannelFilter{.kind = ChannelListKind::favorites})) {
        favourites << channel.name;
    }
    QCOMPARE(favourites, QStringList{"http://s.test/4"});
    // The group has moved from second to first place with the new list, and it is still hidden, so
    // hiding does not depend on a group's position.
    QCOMPARE(db.categories(id).at(0).name, QStringLiteral("Sport"));
    QVERIFY(db.categories(id).at(0).hidden);
    // The second list's header names no guide address. A missing one leaves the stored address in
    // place.
    QCOMPARE(sourceFor(id).epgUrl, std::optional<QString>("http://guide.test/epg.xml"));
}

void TestPlaylistImporter::failuresKeepTheStoredChannels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // {location} stands for the source's location

    QTest::newRow("HTTP 404") << "404"
                              << "HTTP 404";
    QTest::newRow("a redirect loop") << "loop"
                                     << "The server redirected too many times";
    QTest::newRow("reset before the announced length") << "reset"
                                                       << "The download was cut off before its end";
    QTest::newRow("header only") << "header"
                                 << "No channels found in playlist";
    QTest::newRow("random bytes") << "random"
                                  << "No channels found in playlist";
    QTest::newRow("a long file without line breaks") << "one line"
                                                     << "No channels found in playlist";
    QTest::newRow("missing file") << "missing file"
                                  << "File not found: {location}";
    QTest::newRow("missing folder") << "missing folder"
                                    << "Folder not found: {location}";
    QTest::newRow("folder without videos") << "empty folder"
                                           << "No video files found in {location}";
}

void TestPlaylistImporter::failuresKeepTheStoredChannels()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    server_->serveBytes("/list.m3u", playlist);
    const qint64 id = store_->db().insertSource(server_->url("/list.m3u"), "Main", SourceType::url);
    QVERIFY(resultOf(runImport(*importer_, sourceFor(id))).channels > 0);
    // Whole rows are compared, so a failed import that touched the count, the refresh time or the
    // guide address would show up as well as one that changed channels.
    const QStringList before = queryRows(store_->writer(), "SELECT * FROM sources");
    const QList<Channel> channelsBefore = store_->db().channels(id, {});

    QTemporaryDir files;
    // The cases below change this copy only. It keeps the id of the stored source, so an import
    // that wrongly succeeded would replace the channels checked at the end.
    Source source = sourceFor(id);
    if (kind == "404") {
        server_->serveBytes("/list.m3u", "not here", 404);
    } else if (kind == "loop") {
        server_->redirect("/list.m3u", "/list.m3u");
    } else if (kind == "reset") {
        // What came before the reset is a playlist of its own: it must not replace the whole one.
        const QByteArray whole = oneEntry.repeated(1000);
        server_->serve("/list.m3u", {.headers = {{"Content-Length", QByteArray::number(whole.size())}},
                                     .body = whole,
                                     .resetAfter = oneEntry.size() * 10});
    } else if (kind == "header") {
        // An #EXTINF line with no address after it makes no channel. The header carries another
        // guide address, which must not reach the source row when the import fails.
        server_->serveBytes("/list.m3u", "#EXTM3U url-tvg=\"http://other/\"\n#EXTINF:-1,Dangling\n");
    } else if (kind == "random") {
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        // The fixed seed gives the same bytes on every run. The buffer is filled in units of 4
        // bytes, and its 1048576 bytes divide evenly into 262144 of them.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        server_->serveBytes("/list.m3u", bytes);
    } else if (kind == "one line") {
        source.type = SourceType::file;
        source.location = files.filePath("video.mkv");
        writeFile(source.location, QByteArray(3 * PlaylistReader::maxLineLength, 'x'));
    } else if (kind == "missing file") {
        source.type = SourceType::file;
        source.location = files.filePath("gone.m3u");
    } else if (kind == "missing folder") {
        source.type = SourceType::folder;
        source.location = files.filePath("Gone");
    } else {
        source.type = SourceType::folder;
        source.location = files.path();
        writeFile(files.filePath("notes.txt"), "no videos here");
    }

    // The folder's path is known only while the test runs, so the table holds a placeholder that
    // is filled in here.
    QCOMPARE(failureOf(runImport(*importer_, source)),
             QString(expected).replace("{location}", source.location));
    QCOMPARE(queryRows(store_->writer(), "SELECT * FROM sources"), before);
    QCOMPARE(store_->db().channels(id, {}), channelsBefore);
    QCOMPARE(queryRows(store_->writer(), "SELECT COUNT(*) FROM channels_fts"), QStringList{"4"});
}

// A disk too small for the import: the write fails part way through putting the channels in the
// log. Rolled back, it must not leave the log holding the disk's last megabytes.
void TestPlaylistImporter::failedWriteLeavesTheLogEmpty()
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("large.m3u"));
    QByteArray bytes = "#EXTM3U\n";
    // The first arg replaces %1 and the second both uses of %2. Entry 51 thus becomes "Group 1",
    // "Channel number 51" and an address ending in /51. The remainder spreads the 20,000 entries
    // over 50 groups.
    for (int i = 0; i < 20000; ++i) {
        bytes += QStringLiteral("#EXTINF:-1 group-title=\"Group %1\",Channel number %2 of the large list\n"
                                "http://s.test/stream/%2\n")
                     .arg(i % 50)
                     .arg(i)
                     .toUtf8();
    }
    writeFile(path, bytes);
    const qint64 id = store_->db().insertSource(path, "Large", SourceType::file);
    const QString wal = store_->path() + QStringLiteral("-wal");
    // The log starts empty, so its size after the import comes from the import alone and not from
    // the inserted source.
    QVERIFY(truncateWriteAheadLog(store_->writer()));

    // Files can grow to 6 MB: the staging tables fit, the channels with their indexes (9 MB) do not.
    constexpr rlim_t smallDisk = 6 << 20;
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    // A write past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error, which is how the import gets to see a full disk.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = before;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    limited.rlim_cur = smallDisk;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Outcome outcome = runImport(*importer_, sourceFor(id));
    // The size is taken before the limit is lifted and before the database is read again, so it
    // shows the log as the failed import left it.
    const qint64 walAfter = QFileInfo(wal).size();
    // Limit and signal handler apply to the whole process. They are put back before the import's
    // checks, because a failing check returns at once and would leave later tests under the small
    // limit.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &before), 0);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY2(failureOf(outcome).startsWith(QLatin1String("unexpected error: ")),
             qPrintable(failureOf(outcome)));
    QCOMPARE(walAfter, 0);
    QCOMPARE(store_->db().channels(id, {}), QList<Channel>());
}

// A source being added is pending until an import of it lands: one whose import never did (the
// program stopped in the middle) goes at the next start with all it had, one imported stays.
void TestPlaylistImporter::sourcesStayPendingUntilAnImportLands()
{
    server_->serveBytes("/list.m3u", playlist);
    AppDatabase& db = store_->db();
    // The last argument marks the source as pending. The import that follows clears the mark,
    // which shows below when this source outlives the removal.
    const qint64 imported = db.insertSource(server_->url("/list.m3u"), "Imported", SourceType::url,
                                            std::nullopt, std::nullopt, true);
    QCOMPARE(resultOf(runImport(*importer_, sourceFor(imported))), (ImportResult{4, 1}));
    const qint64 stopped = db.insertSource(server_->url("/list.m3u"), "Stopped", SourceType::url,
                                           std::nullopt, std::nullopt, true);
    // What the stopped run had stored of it before: channels, and a resume point of one of them.
    store_->addChannel(stopped, std::nullopt, "Film");
    db.savePosition(db.channels(stopped, {}).first().url, 15s, std::nullopt);
    // Added without the mark: a source that has no import yet but is not pending has to stay.
    const qint64 plain = db.insertSource(server_->url("/list.m3u"), "Never imported", SourceType::url);

    // One source goes, the one marked and not imported. Its channel and its resume point go with
    // it, so the 4 search rows left are those of the imported source.
    QCOMPARE(db.removeUnfinishedSources(), 1);

    QCOMPARE(queryRows(store_->writer(), "SELECT name FROM sources ORDER BY id"),
             (QStringList{"Imported", "Never imported"}));
    QCOMPARE(queryRows(store_->writer(), "SELECT COUNT(*) FROM channels_fts"), QStringList{"4"});
    QCOMPARE(db.playbackPositions().size(), 0);
    QCOMPARE(db.channels(imported, {}).size(), 4);
    QCOMPARE(db.channels(plain, {}).size(), 0);
}

void TestPlaylistImporter::timeouts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("never answers") << "silent"
                                   << "Timed out: no answer from the server within 400 ms";
    QTest::newRow("stalls in the body") << "stall"
                                        << "Timed out: no data from the server for 400 ms";
}

void TestPlaylistImporter::timeouts()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    HttpTestServer::Response response{.body = playlist};
    if (kind == "silent") {
        response.neverAnswer = true;
    } else {
        // The whole header line is 44 bytes, so the server falls silent after 40 with an answer
        // begun but no complete line sent. That is the wait within the body, not the wait for an
        // answer.
        response.stallAfter = 40;
    }
    server_->serve("/list.m3u", response);
    const qint64 id = store_->db().insertSource(server_->url("/list.m3u"), "Main", SourceType::url);
    QCOMPARE(failureOf(runImport(*importer_, sourceFor(id))), expected);
}

void TestPlaylistImporter::limitsAndCancelKeepTheStoredChannels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a download past the size") << "size"
                                              << "The playlist is larger than 1 MB";
    QTest::newRow("a gzip file inflating past the size") << "gzip"
                                                         << "The playlist is larger than 1 MB";
    QTest::newRow("a gzip answer inflating past the size") << "gzip answer"
                                                           << "The playlist is larger than 1 MB";
    QTest::newRow("more entries than allowed") << "entries"
                                               << "The playlist has more than 5 entries";
    QTest::newRow("a server trickling one byte at a time") << "slow"
                                                           << "The server is sending too slowly";
    QTest::newRow("a download past the overall deadline")
        << "deadline"
        << "Timed out: the download took longer than 1500 ms";
    QTest::newRow("cancelled while downloading") << "cancel download"
                                                 << "Cancelled";
    QTest::newRow("cancelled while reading into the store") << "cancel staging"
                                                            << "Cancelled";
}

void TestPlaylistImporter::limitsAndCancelKeepTheStoredChannels()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    server_->serveBytes("/list.m3u", playlist);
    const qint64 id = store_->db().insertSource(server_->url("/list.m3u"), "Main", SourceType::url);
    QVERIFY(resultOf(runImport(*importer_, sourceFor(id))).channels > 0);
    const QList<Channel> channelsBefore = store_->db().channels(id, {});

    // Timings scaled down: a rate measured over 600 ms, a whole download of at most 1.5 s.
    DownloadTimeouts timeouts{.send = 400ms, .receive = 400ms, .rateWindow = 600ms, .total = 1500ms};
    // This case uses the same trickling server as "slow". With the usual window the speed check
    // would end the download after 600 ms; a window of 60 s keeps it out of the way, so the
    // overall limit of 1.5 s is what strikes.
    if (kind == "deadline") {
        timeouts.rateWindow = 60s;
    }
    ImportLimits limits;
    // The prefix takes in both gzip cases, the file and the answer. 1 << 20 is 1048576 bytes, the
    // "1 MB" of the expected message.
    if (kind == "size" || kind.startsWith("gzip")) {
        limits.playlistBytes = 1 << 20;
    } else if (kind == "entries") {
        limits.playlistEntries = 5;
    }
    // A second importer on the same database, with the tight limits. The channels to be kept were
    // stored by importer_, whose limits they did not have to pass.
    PlaylistImporter limited(store_->path(), *http_, turns_, timeouts, limits);
    auto cancel = std::make_shared<CancelToken>();
    QTemporaryDir files;
    Source source = sourceFor(id);
    if (kind == "size") {
        const QByteArray chunk = oneEntry.repeated(1024);
        // The piece is 35 × 1024 = 35840 bytes, and 2097152 / 35840 rounds down to 58 repeats.
        // That makes 2078720 bytes, well past the limit of 1048576.
        server_->serve("/list.m3u", {.body = chunk, .repeat = (2 << 20) / chunk.size()});
    } else if (kind == "gzip") {
        // 2 MB of text that packs into a few kilobytes.
        source.type = SourceType::file;
        source.location = files.filePath("list.m3u.gz");
        // The real entries come first, so valid channels have been read by the time the limit is
        // met. They must not take the place of the stored ones.
        writeFile(source.location, gzipped(playlist + QByteArray("# padding\n").repeated(200'000)));
    } else if (kind == "gzip answer") {
        // 256 MB of text in a quarter of a megabyte, announced as gzip.
        server_->serve("/list.m3u", {.headers = {{"Content-Encoding", "gzip"}},
                                     .body = gzipped(oneEntry + QByteArray(256 << 20, '\n'))});
    } else if (kind == "entries") {
        // Six entries against a limit of five, the smallest list that goes over it.
        server_->serveBytes("/list.m3u", oneEntry.repeated(6));
    } else if (kind == "slow" || kind == "deadline") {
        // At 10 ms a byte the list of some 430 bytes would take over four seconds. No gap comes
        // near the 400 ms allowed between pieces of data, so the silence limit does not end it;
        // the speed or the overall limit has to.
        server_->serve("/list.m3u", {.body = playlist, .byteInterval = 10ms});
    } else if (kind == "cancel download") {
        server_->serve("/list.m3u", {.body = playlist, .stallAfter = 40});
        // The body stops after 40 bytes, so the download is still open when the request's arrival
        // cancels the token. The queued connection delays the cancel until the event loop runs
        // again, after the server has finished emitting its signal.
        connect(server_.get(), &HttpTestServer::requestReceived, cancel.get(), &CancelToken::cancel,
                Qt::QueuedConnection);
    } else {
        source.type = SourceType::file;
        source.location = files.filePath("list.m3u");
        writeFile(source.location, oneEntry.repeated(200'000));
        // No download is involved: 7 MB of entries in a local file keep the reading busy past the
        // 20 ms. The timer fires from the event loop that runs while runImport waits. If reading
        // ever became fast enough to finish first, the import would succeed and the test would
        // fail.
        QTimer::singleShot(20ms, cancel.get(), &CancelToken::cancel);
    }

    // The token is passed in every case, but only the two cancel cases trigger it.
    QCOMPARE(failureOf(runImport(limited, source, cancel)), expected);
    QCOMPARE(store_->db().channels(id, {}), channelsBefore);
    QCOMPARE(queryRows(store_->writer(), "SELECT COUNT(*) FROM channels_fts"), QStringList{"4"});
}

void TestPlaylistImporter::gigabyteAnswerStopsAtTheCapInBoundedMemory()
{
    // A gigabyte of entries streamed as fast as loopback goes; the cap stops it at 512 MB.
    const QByteArray chunk = oneEntry.repeated(4096);
    // A piece is 35 × 4096 = 143360 bytes and goes out 7489 times, which comes to 1073623040
    // bytes, just under 1 GB. The server repeats one small piece, so the test itself does not hold
    // the gigabyte that it measures against.
    server_->serve("/huge.m3u", {.body = chunk, .repeat = (qint64(1) << 30) / chunk.size()});
    const qint64 id = store_->db().insertSource(server_->url("/huge.m3u"), "Huge", SourceType::url);
    // Built with the default timeouts and limits, since the size limit under test is the default
    // one.
    PlaylistImporter importer(store_->path(), *http_, turns_);

    // Taken after the server's piece and the importer exist, so that only the growth during the
    // import is counted.
    const qint64 before = heldBytes();
    qint64 peak = before;
    QTimer sampler;
    // Sampling works because the event loop turns while the import is awaited. The peak is the
    // highest of the samples taken every 20 ms.
    connect(&sampler, &QTimer::timeout, this, [&peak] { peak = std::max(peak, heldBytes()); });
    sampler.start(20ms);
    QCOMPARE(failureOf(runImport(importer, sourceFor(id))),
             QStringLiteral("The playlist is larger than 512 MB"));
    sampler.stop();
    // The shift binds tighter than the comparison, so the rise is held against 64 × 1048576 =
    // 67108864 bytes, an eighth of the 512 MB that pass through. An import that gathered the list
    // in memory would go far beyond it.
    QVERIFY2(peak - before < qint64(64) << 20,
             qPrintable(QStringLiteral("memory rose by %1 MB").arg((peak - before) >> 20)));
    QCOMPARE(store_->db().channels(id, {}).size(), 0);
}

// Two programs of this user, their refreshes due in the same millisecond, each write a file of its
// own, and no other user can see or reach it: the folder is made for this user alone, also when it
// was there before with wider rights.
void TestPlaylistImporter::importFilesArePrivateAndUnique()
{
    QDir().mkpath(importFolder());
    // Opens the folder to reading by group and others before the first path is asked for, so the
    // check at the end shows that the rights were narrowed and not merely set on creation.
    QVERIFY(QFile::setPermissions(importFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        // The same kind and id four times in quick succession, so a name made from kind, id and
        // time alone could repeat. The 8 paths have to differ in something more.
        paths << importFilePath(ImportFileKind::guide, 0) << importFilePath(ImportFileKind::playlist, 7);
    }
    for (const QString& path : paths) {
        QCOMPARE(QFileInfo(path).absolutePath(), importFolder());
        QCOMPARE(QFileInfo(path).size(), 0);
        // The file is there, empty and closed to others, as soon as its path is handed out, so its
        // name is taken before anything is written to it.
        QCOMPARE(rightsOf(path), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(paths.count(path), 1);
    }
    QCOMPARE(rightsOf(importFolder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The playlist files would otherwise still lie in the import folder when cleanup() looks for
    // leftovers.
    removeImportFiles(paths);
}

void TestPlaylistImporter::staleFilesOfEarlierRunsAreRemoved()
{
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    // The three old files with numbers in their names are to go. The last one begins like an
    // import's file but has no numbers after its kind, so it stays in spite of its age.
    const QList<std::pair<QString, bool>> files = {
        // name, written two days ago (else just now)
        {"iptv_playlist_3_1700000000000_5f0e1d2c3b4a5968.m3u", true},
        {"iptv_folder_4_1700000000000_1b2c.m3u", true},
        {"corvina_epg_0_1700000000000_9a8b7c6d", true},
        {"iptv_playlist_5_1700000000001_77aa.m3u", false}, // a running import's
        {"iptv_notes.txt", true},                          // not ours
        {"iptv_playlist_x.m3u", true},
    };
    for (const auto& [name, old] : files) {
        writeFile(folder.filePath(name), "x");
        QFile file(folder.filePath(name));
        // Setting the time needs an open file. ReadWrite keeps the byte already written, where
        // WriteOnly would empty the file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old ? now.addDays(-2) : now, QFileDevice::FileModificationTime));
    }
    // Files of this run are locked by it, however old they are; those of a run that has gone are
    // removed however fresh. A lock without its file goes with its holder too.
    const QString live = folder.filePath("corvina_epg_1_1700000000002_aa01");
    const QString dead = folder.filePath("corvina_epg_2_1799000000000_bb02");
    writeFile(live, "x");
    QFile liveFile(live);
    QVERIFY(liveFile.open(QIODevice::ReadWrite));
    QVERIFY(liveFile.setFileTime(now.addDays(-2), QFileDevice::FileModificationTime));
    // The lock stands beside its file under the same name with ".lock" added. Taken without
    // waiting, it is held until the test function ends, so both held locks are in force during the
    // removal.
    QLockFile liveLock(live + ".lock");
    QVERIFY(liveLock.tryLock(0));
    QLockFile liveLockAlone(folder.filePath("iptv_playlist_6_1700000000003_cc03.m3u.lock"));
    QVERIFY(liveLockAlone.tryLock(0));
    writeFile(dead, "x");
    // What a lock of a process that has gone holds: its id, its program and its machine.
    const QByteArray goneHolder = "2147483646\ncorvina\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    writeFile(dead + ".lock", goneHolder);
    writeFile(folder.filePath("iptv_folder_7_1799000000001_dd04.m3u.lock"), goneHolder);

    removeStaleImportFiles(folder.path(), now);
    // Of the 12 files 6 remain: the locked file with its lock, the lock held without a file, the
    // fresh playlist without a lock and the two names that do not fit the pattern. The three old
    // ones, the dead run's file with its lock and its lone lock are gone.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"corvina_epg_1_1700000000002_aa01", "corvina_epg_1_1700000000002_aa01.lock",
                          "iptv_notes.txt", "iptv_playlist_5_1700000000001_77aa.m3u",
                          "iptv_playlist_6_1700000000003_cc03.m3u.lock", "iptv_playlist_x.m3u"}));
}

void TestPlaylistImporter::singleByteEncodingImportsWithReplacements()
{
    // The byte E9 is an accented e in Latin-1 but broken UTF-8 here, where no continuation byte
    // follows it. Each one becomes a single U+FFFD and the text around it survives, so the entry
    // is imported and not skipped.
    server_->serveBytes("/latin1.m3u",
                        "#EXTM3U\n#EXTINF:-1 group-title=\"T\xe9l\xe9\",Caf\xe9 TV\nhttp://s.test/1\n");
    const qint64 id = store_->db().insertSource(server_->url("/latin1.m3u"), "Latin", SourceType::url);
    QCOMPARE(resultOf(runImport(*importer_, sourceFor(id))), (ImportResult{1, 0}));
    const Channel channel = store_->db().channels(id, {}).first();
    QCOMPARE(channel.name, QString::fromUtf8("Caf\uFFFD TV"));
    QCOMPARE(channel.groupName, std::optional(QString::fromUtf8("T\uFFFDl\uFFFD")));
}

void TestPlaylistImporter::controlCharactersAndOverlongLines()
{
    QByteArray bytes = "#EXTM3U\r\n#EXTINF:-1 tvg-id=\"a\x01\",Null";
    // The zero is appended as a single character, because a string literal holding it would be cut
    // off there when appended.
    bytes += '\0';
    bytes += "Name\rhttp://s.test/1\r\n";
    bytes += "#EXTINF:-1,Too long\n" + QByteArray(PlaylistReader::maxLineLength + 10, 'y') + "\n";
    bytes += "#EXTINF:-1,Carriage\rReturn\nhttp://s.test/2";
    server_->serveBytes("/odd.m3u", bytes);
    const qint64 id = store_->db().insertSource(server_->url("/odd.m3u"), "Odd", SourceType::url);

    // A carriage return ends a line wherever it stands; the overlong line drops its entry.
    QCOMPARE(resultOf(runImport(*importer_, sourceFor(id))), (ImportResult{2, 2}));
    const QList<Channel> channels = store_->db().channels(id, {});
    QCOMPARE(channels.size(), 2);
    // The length has to be given, as the text would otherwise end at the zero: 4 + 1 + 4 = 9
    // bytes.
    QCOMPARE(channels[0].name, QString::fromUtf8("Null\0Name", 9));
    QCOMPARE(channels[0].tvgId, std::optional(QString::fromUtf8("a\x01")));
    QCOMPARE(channels[1].name, QStringLiteral("http://s.test/2"));
    ChannelFilter search;
    search.query = "null";
    // The search finds the name in lower case in spite of the zero in its middle, so that
    // character does not keep the channel out of the search.
    QCOMPARE(store_->db().channels(id, search).size(), 1);
}

void TestPlaylistImporter::folderSource()
{
    QTemporaryDir files;
    const QString root = files.filePath("Videos");
    // The files are empty, so they are told apart by name and not by content. The picture is
    // passed over without counting as skipped, hence 3 and 0.
    for (const char* name : {"Intro.mp4", "Season 1/Extras/Making.Of.mkv", "Season 1/E01.avi", "cover.jpg"}) {
        writeFile(root + "/" + name, "");
    }
    const qint64 id = store_->db().insertSource(root, "Videos", SourceType::folder);
    QCOMPARE(resultOf(runImport(*importer_, sourceFor(id))), (ImportResult{3, 0}));
    QStringList listed;
    for (const Channel& channel : store_->db().channels(id, {})) {
        listed << channel.groupName.value_or("-") + ":" + channel.name + ":" + channel.ckey;
        QVERIFY(channel.url.startsWith("file:///"));
    }
    // A file directly in the root is grouped under the root folder's name, deeper ones under the
    // folder path joined with " / ". The key holds the path below the root and the normalised
    // name, so it does not contain where the root lies. The dot in "Making.Of" becomes a space in
    // the name but stays in the path.
    QCOMPARE(listed,
             (QStringList{"Videos:Intro:file:Intro.mp4|intro", "Season 1:E01:file:Season 1/E01.avi|e01",
                          "Season 1 / Extras:Making Of:file:Season 1/Extras/Making.Of.mkv|making of"}));
}

void TestPlaylistImporter::twoSourcesAtOnce()
{
    // The delay makes the first source's answer come later than the second's, so the two imports
    // overlap in one importer.
    server_->serve("/a.m3u", {.body = playlist, .delay = 100ms});
    server_->serveBytes("/b.m3u", "#EXTM3U\n#EXTINF:-1,Only\nhttp://s.test/b\n");
    const qint64 a = store_->db().insertSource(server_->url("/a.m3u"), "A", SourceType::url);
    const qint64 b = store_->db().insertSource(server_->url("/b.m3u"), "B", SourceType::url);

    auto first = importer_->import(sourceFor(a));
    auto second = importer_->import(sourceFor(b));
    // The later import is awaited first. Each has to return its own counts, and the total of 5
    // below shows that neither import removed the other's channels.
    QCOMPARE(waitForTask(std::move(second)), (ImportResult{1, 0}));
    QCOMPARE(waitForTask(std::move(first)), (ImportResult{4, 1}));
    QCOMPARE(store_->db().visibleChannelCount(std::nullopt, false, true), 5);
}

// Supplies a main with an event loop but no graphical application, so the test runs without a
// display. The include after it brings in the code generated for a Q_OBJECT class that is defined
// in a source file.
QTEST_GUILESS_MAIN(TestPlaylistImporter)
#include "tst_playlist_importer.moc"
