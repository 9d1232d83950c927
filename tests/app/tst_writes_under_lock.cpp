#include "app/app_state.h"
#include "app/channel_commands.h"
#include "app/player_state.h"
#include "core/media.h"
#include "data/db/write_turns.h"
#include "event_timeout.h"
#include "guide_fixtures.h"
#include "http_test_server.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "media_fixtures.h"
#include "playlist_fixtures.h"
#include "record_names.h"
#include "store_writes.h"
#include "test_player.h"
#include "test_store.h"
#include "unprivileged.h"
#include "wait_for.h"

#include <QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <sys/stat.h>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(StoreWriter::Failure)

namespace {

// How long a call on the UI thread took, in milliseconds.
template <typename Fn>
qint64 timed(Fn fn)
{
    QElapsedTimer timer;
    timer.start();
    fn();
    return timer.elapsed();
}

// A connection of another program holding the write lock, as an import does while it writes. It
// takes the lock as soon as the state's own start-up writes (the guide address, say) let it go.
struct HeldLock {
    explicit HeldLock(const QString& path)
        : db(SqliteConnection::open(path))
    {
        db.waitForLocks();
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    void release() { db.exec(QStringLiteral("ROLLBACK")); }

    SqliteConnection db;
};

// A small file system of its own, which the test can fill up; none when this machine cannot mount one.
struct SmallDisk {
    QTemporaryDir dir;
    bool mounted = false;

    SmallDisk()
    {
        mounted = QProcess::execute(QStringLiteral("mount"),
                                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                     QStringLiteral("size=4m"), QStringLiteral("tmpfs"), dir.path()}) == 0;
    }
    ~SmallDisk()
    {
        if (mounted) {
            QProcess::execute(QStringLiteral("umount"), {dir.path()});
        }
    }
    QString filler() const { return dir.filePath(QStringLiteral("filler")); }
    // Writes until the file system has no room left.
    void fill() const
    {
        QFile file(filler());
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, '\0');
        while (file.write(block) == block.size() && file.flush()) {
        }
    }
    void free() const { QFile::remove(filler()); }
};

} // namespace

class TestWritesUnderLock : public QObject {
    Q_OBJECT

private slots:
    void interfaceWritesWaitForAHeldLock();
    void importsTakeTurnsUnderAHeldLock();
    void turnsGoInTheOrderAsked();
    void aTurnMayOutliveItsTurns();
    void unwritableStoreIsReportedOnce_data();
    void unwritableStoreIsReportedOnce();

private:
    MediaFixtures fixtures_;
};

// While another connection holds the write lock far longer than SQLite's busy time-out, every write the
// interface makes returns at once, nothing fails, and everything lands in order once the lock goes.
void TestWritesUnderLock::interfaceWritesWaitForAHeldLock()
{
    TestStore store;
    const qint64 source = store.addSource(QStringLiteral("Films"));
    const qint64 filmId = store.addChannel(source, std::nullopt, QStringLiteral("Film"));
    const qint64 newsId = store.addChannel(source, std::nullopt, QStringLiteral("News"));
    const QString film = fileUri(fixtures_.longTs());
    for (const auto& [id, url] :
         {std::pair{filmId, film}, std::pair{newsId, QStringLiteral("http://127.0.0.1:9/news")}}) {
        auto update = store.writer().prepare(QStringLiteral("UPDATE channels SET url = ? WHERE id = ?"));
        update.bind(1, url);
        update.bind(2, id);
        update.run();
    }
    store.db().savePosition(film, 20s, std::nullopt); // the film resumes at 20 s, past the 15 s minimum
    AppState state(store.db(), store.path());
    TestPlayer engine({.audioOutput = "null"});
    PlayerState player(state, engine);
    const auto channel = [&](qint64 id) { return store.db().channelsByIds({id}).first(); };
    const Channel filmChannel = channel(filmId);
    const Channel newsChannel = channel(newsId);
    QSignalSpy failures(&state.writer(), &StoreWriter::failed);

    HeldLock lock(store.path());
    QElapsedTimer held;
    held.start();
    QList<qint64> durations;
    durations << timed([&] { toggleFavorite(state, filmChannel); });
    durations << timed([&] { player.volume().setLevel(30); });
    durations << timed([&] { player.nowPlaying().play(filmChannel, {filmId, newsId}); });
    QTRY_VERIFY_WITH_TIMEOUT(engine.position() >= 21s, eventTimeout);
    // Switching saves the film's position and records the second channel.
    durations << timed([&] { player.nowPlaying().play(newsChannel, {filmId, newsId}); });
    durations << timed([&] { renameChannel(state, newsChannel, QStringLiteral("First name")); });
    durations << timed([&] { renameChannel(state, newsChannel, QStringLiteral("Evening news")); });
    durations << timed([&] { player.volume().setLevel(70); });
    // A call that wrote on this thread would wait for the lock for SQLite's busy time-out, 5 s, and
    // fail: each returns well before that, however busy the machine.
    for (const qint64 duration : durations) {
        QVERIFY2(duration < 2'500, qPrintable(QStringLiteral("a call took %1 ms").arg(duration)));
    }

    QTest::qWait(int(std::max<qint64>(0, 20'000 - held.elapsed())));
    QVERIFY(!state.writer().idle());
    QVERIFY(store.db().favoriteKeys(source).isEmpty());
    lock.release();

    QTRY_VERIFY_WITH_TIMEOUT(state.writer().idle(), eventTimeout);
    QCOMPARE(failures.count(), 0);
    QVERIFY(store.db().favoriteKeys(source).contains(favoriteId(source, filmChannel.ckey)));
    QCOMPARE(names(store.db().channels(source, ChannelFilter{.kind = ChannelListKind::recent})),
             (QStringList{"Evening news", "Film"}));
    QVERIFY(store.db().playbackPositions().value(film).position >= 21s);
    QCOMPARE(store.db().getSetting(QStringLiteral("volume")), QStringLiteral("70"));
    QCOMPARE(channel(newsId).originalName, QStringLiteral("News"));
    waitForTask(engine.dispose());
}

// A refresh, a newly added source and a guide import meet a held lock: all wait, none fails, and
// all complete once it goes.
void TestWritesUnderLock::importsTakeTurnsUnderAHeldLock()
{
    HttpTestServer server;
    server.serveBytes(QStringLiteral("/first.m3u"), twoChannelPlaylist);
    server.serveBytes(QStringLiteral("/second.m3u"), "#EXTM3U\n#EXTINF:-1,Three\nhttp://stream.test/3\n");
    server.serveBytes(QStringLiteral("/guide.xml"), smallGuide());
    TestStore store;
    const qint64 first = store.db().insertSource(server.url(QStringLiteral("/first.m3u")),
                                                 QStringLiteral("First"), SourceType::url);
    AppState state(store.db(), store.path());
    state.guide().epgUrls().add(server.url(QStringLiteral("/guide.xml")));

    HeldLock lock(store.path());
    QCoro::Task<ImportResult> refresh = state.sourceActions().refresh(first);
    QCoro::Task<ImportResult> add = state.sourceActions().add(server.url(QStringLiteral("/second.m3u")),
                                                              QStringLiteral("Second"), SourceType::url);
    QCoro::Task<> guide = state.guide().epgController().refresh();
    QTest::qWait(7000);
    QVERIFY(state.sourceActions().busy());
    QVERIFY(state.guide().epgController().loading());
    lock.release();

    QCOMPARE(waitForTask(std::move(refresh)).channels, 2);
    QCOMPARE(waitForTask(std::move(add)).channels, 1);
    waitForTask(std::move(guide));
    QVERIFY(!state.guide().epgController().status().results.first().error);
    QCOMPARE(store.db().sources().size(), 2);
    QCOMPARE(store.db().channels(std::nullopt, ChannelFilter{}).size(), 3);
    QVERIFY(store.db().guideSize().programmes > 0);
}

void TestWritesUnderLock::turnsGoInTheOrderAsked()
{
    WriteTurns turns;
    QStringList order;
    const auto take = [&](QString name, std::chrono::milliseconds work) -> QCoro::Task<> {
        const WriteTurns::Turn turn = co_await turns.take();
        order << name + QStringLiteral(" starts");
        co_await QCoro::sleepFor(work);
        order << name + QStringLiteral(" ends");
    };
    QCoro::Task<> a = take(QStringLiteral("a"), 100ms);
    QCoro::Task<> b = take(QStringLiteral("b"), 0ms);
    QCoro::Task<> c = take(QStringLiteral("c"), 0ms);
    QVERIFY(turns.busy());
    waitForTask(std::move(c));
    QCOMPARE(order, (QStringList{"a starts", "a ends", "b starts", "b ends", "c starts", "c ends"}));
    QVERIFY(!turns.busy());
}

// A write that ends after the state it took its turn from has gone (a removal still running when
// the window closes) lets go of nothing.
void TestWritesUnderLock::aTurnMayOutliveItsTurns()
{
    std::optional<WriteTurns::Turn> turn;
    auto turns = std::make_unique<WriteTurns>();
    const auto take = [](WriteTurns& from, std::optional<WriteTurns::Turn>& into) -> QCoro::Task<> {
        into.emplace(co_await from.take());
    };
    waitForTask(take(*turns, turn));
    QVERIFY(turns->busy());
    turns.reset();
    turn.reset(); // reaching back would be a use after free, which the sanitizer reports
}

void TestWritesUnderLock::unwritableStoreIsReportedOnce_data()
{
    QTest::addColumn<StoreWriter::Failure>("failure");
    QTest::newRow("full disk") << StoreWriter::Failure::DiskFull;
    QTest::newRow("read-only store") << StoreWriter::Failure::ReadOnly;
}

// Each action on a store that cannot take writes fails without harm and the user hears of it once;
// once the disk has room again, writes land again.
void TestWritesUnderLock::unwritableStoreIsReportedOnce()
{
    QFETCH(StoreWriter::Failure, failure);
    SmallDisk disk;
    if (failure == StoreWriter::Failure::DiskFull && !disk.mounted) {
        QSKIP("cannot mount a small file system here (needs root)");
    }
    const bool fullDisk = failure == StoreWriter::Failure::DiskFull;
    // A folder of this test's own: another run of it beside this one would use the same files.
    const QTemporaryDir readOnly;
    const QString folder = fullDisk ? disk.dir.path() : readOnly.path();
    QDir(folder).mkpath(QStringLiteral("."));
    const QString path = folder + QStringLiteral("/iptv.db");
    QFile::remove(path);
    std::unique_ptr<AppDatabase> db = AppDatabase::open(path);
    const qint64 source =
        db->insertSource(QStringLiteral("/films.m3u"), QStringLiteral("Films"), SourceType::file);
    db->setSetting(QStringLiteral("show_hidden"), QStringLiteral("0"));
    // Everything written so far goes into the file, so that later writes need new room.
    SqliteConnection::open(path).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

    AppState state(*db, path);
    QSignalSpy failures(&state.writer(), &StoreWriter::failed);
    const auto actAndWait = [&] {
        state.showHidden().toggle();
        setSourceHidden(state, source, true);
        state.locale().set(QStringLiteral("he"));
        waitForWrites(state.writer());
    };
    if (fullDisk) {
        disk.fill();
        actAndWait();
        disk.free();
    } else {
        // The writer opens its connection at its first write.
        for (const QString& file : QDir(folder).entryList(QDir::Files)) {
            QFile::setPermissions(folder + QLatin1Char('/') + file,
                                  QFileDevice::ReadOwner | QFileDevice::ReadOther | QFileDevice::WriteOwner |
                                      QFileDevice::WriteOther);
        }
        ::chmod(QFile::encodeName(folder).constData(), 0777);
        ::chmod(QFile::encodeName(path).constData(), 0444);
        // As a user, not as root, to whom every file is writable.
        runUnprivileged(actAndWait);
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }
    QCOMPARE(failures.count(), 1);
    QCOMPARE(failures.first().first().value<StoreWriter::Failure>(), failure);
    // Nothing half-written: the old values stay.
    QCOMPARE(db->getSetting(QStringLiteral("show_hidden")), QStringLiteral("0"));
    QVERIFY(!db->sources().first().hidden);
    QVERIFY(state.showHidden().value()); // the choice itself is kept for this run

    if (fullDisk) {
        // With room again, the next change lands.
        setSourceHidden(state, source, true);
        waitForWrites(state.writer());
        QVERIFY(db->sources().first().hidden);
        QCOMPARE(failures.count(), 1);
    } else {
        QDir(folder).removeRecursively();
    }
}

QTEST_GUILESS_MAIN(TestWritesUnderLock)
#include "tst_writes_under_lock.moc"
