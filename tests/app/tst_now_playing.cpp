#include "app/app_state.h"
#include "app/channel_commands.h"
#include "app/player_state.h"
#include "app/source_actions.h"
#include "core/media.h"
#include "event_timeout.h"
#include "http_test_server.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "media_fixtures.h"
#include "record_names.h"
#include "store_writes.h"
#include "test_player.h"
#include "test_store.h"
#include "wait_for.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

Q_DECLARE_METATYPE(std::optional<milliseconds>)
Q_DECLARE_METATYPE(std::optional<QString>)

using ChannelEdit = std::function<void(AppState&, const Channel&)>;
// The macro would split the function type at its comma, so the type needs an alias.
Q_DECLARE_METATYPE(ChannelEdit)

namespace {

// One store, its state and a real player (no sound card here: libmpv's null output, short waits).
struct Playing {
    TestStore store;
    AppState state{store.db(), store.path()};
    TestPlayer player{{.monitoring = MonitoringDurations{}.scaled(0.05), .audioOutput = "null"}};
    PlayerState playerState{state, player};
    PositionsVersion& positionsVersion = playerState.positionsVersion();
    ResumeNotice& resumeNotice = playerState.resumeNotice();
    NowPlayingNotifier& nowPlaying = playerState.nowPlaying();

    // The player shuts down asynchronously. The destructor body runs before any member is
    // destroyed, so the wait ends while the state and the store still exist.
    ~Playing() { waitForTask(player.dispose()); }

    // A stored channel whose address is `url`.
    Channel channel(qint64 sourceId, const QString& name, const QString& url)
    {
        const qint64 id = store.addChannel(sourceId, std::nullopt, name);
        // The address is written straight to the table, past the state and its writer. The bind
        // positions below follow the order of the question marks.
        auto update = store.writer().prepare(QStringLiteral("UPDATE channels SET url = ? WHERE id = ?"));
        update.bind(1, url);
        update.bind(2, id);
        update.step();
        // Returns the row as the store reads it, key included, instead of a channel put together
        // by hand.
        for (const Channel& listed : store.db().channels(sourceId, ChannelFilter{.includeHidden = true})) {
            if (listed.id == id) {
                return listed;
            }
        }
        // Ends the process, which is why no return value is needed after it.
        qFatal("channel not stored");
    }
};

// Every thread of the shared pool kept busy while this lives: what a loaded machine does to the
// workers that read the lists.
class BusyWorkers {
public:
    BusyWorkers()
        : count_(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < count_; ++i) {
            QThreadPool::globalInstance()->start([this] {
                started_.release();
                go_.acquire();
            });
        }
        started_.acquire(count_);
    }
    ~BusyWorkers() { go_.release(count_); }
    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

private:
    const int count_;
    QSemaphore started_;
    QSemaphore go_;
};

} // namespace

// What happens between a stop and playing the stopped channel again.
using AfterStop = std::function<void(Playing&, const Channel& stopped, const Channel& other)>;
Q_DECLARE_METATYPE(AfterStop)

class TestNowPlaying : public QObject {
    Q_OBJECT

private slots:
    void resumePosition_data();
    void resumePosition();
    void endedClearsThePosition();
    void switchingSavesThePosition();
    void failureMarksAndClears();
    void neighbourSkipsHiddenAndFailed_data();
    void neighbourSkipsHiddenAndFailed();
    void favoritesAndPrevious();
    void playlistHeadersReachTheServer_data();
    void playlistHeadersReachTheServer();
    void relinkFindsTheNewRow();
    void channelEditsRelinkThePlayingChannel_data();
    void channelEditsRelinkThePlayingChannel();
    void playStoppedPlaysAgain_data();
    void playStoppedPlaysAgain();
    void firstListedWaitsForTheList_data();
    void firstListedWaitsForTheList();

private:
    // Shared by all tests of the run, so the media files must stay as they are. A test that needs
    // to remove a file works on a copy, as failureMarksAndClears() does.
    MediaFixtures fixtures_;
};

void TestNowPlaying::resumePosition_data()
{
    QTest::addColumn<milliseconds>("stored");
    QTest::addColumn<std::optional<milliseconds>>("duration");
    QTest::addColumn<std::optional<milliseconds>>("resumed");

    QTest::newRow("10 min of 60") << milliseconds(10min) << std::optional<milliseconds>(60min)
                                  << std::optional<milliseconds>(10min);
    // 20 s are left, less than the 30 s required, so playback starts from the beginning.
    QTest::newRow("59:40 of 60: too close to the end")
        << milliseconds(59min + 40s) << std::optional<milliseconds>(60min) << std::optional<milliseconds>();
    // The limit itself still counts: with exactly 30 s left the position is used.
    QTest::newRow("exactly 30 s before the end")
        << milliseconds(59min + 30s) << std::optional<milliseconds>(60min)
        << std::optional<milliseconds>(59min + 30s);
    // Together with the next row this sets the lower limit: 14 s is dropped and 15 s is resumed.
    QTest::newRow("14 s is too early")
        << milliseconds(14s) << std::optional<milliseconds>() << std::optional<milliseconds>();
    // Without a known duration the rule about the end cannot apply, and only the lower limit
    // counts.
    QTest::newRow("15 s without a duration")
        << milliseconds(15s) << std::optional<milliseconds>() << std::optional<milliseconds>(15s);
}

void TestNowPlaying::resumePosition()
{
    QFETCH(milliseconds, stored);
    QFETCH(std::optional<milliseconds>, duration);
    QFETCH(std::optional<milliseconds>, resumed);

    Playing playing;
    const QString path = fixtures_.longTs();
    playing.store.db().savePosition(fileUri(path), stored, duration);
    // Without this old value, the rows that expect no notice would pass even if playFile() never
    // touched it.
    playing.resumeNotice.set(1s); // what an earlier play left
    playing.nowPlaying.playFile(path);

    // Compared without polling: the decision to resume is made from the stored values before the
    // player has loaded anything.
    QCOMPARE(playing.resumeNotice.value(), resumed);
    // A file on its own belongs to no source. Its negative id keeps it apart from the ids of
    // stored channels.
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.sourceId, 0);
    QVERIFY(playing.nowPlaying.nowPlaying()->channel.id < 0);
}

void TestNowPlaying::endedClearsThePosition()
{
    Playing playing;
    const QString path = fixtures_.mp4WithTracks(); // 6 s: a stored 20 s starts past the end
    const QString url = fileUri(path);
    playing.store.db().savePosition(url, 20s, std::nullopt);
    QSignalSpy positionsChanged(&playing.positionsVersion, &PositionsVersion::changed);
    playing.nowPlaying.playFile(path);

    QTRY_COMPARE_WITH_TIMEOUT(playing.player.snapshot().status, PlayerStatus::ended, eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!playing.store.db().playbackPositions().contains(url), eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(positionsChanged.count(), 1, eventTimeout);
}

void TestNowPlaying::switchingSavesThePosition()
{
    Playing playing;
    const QString path = fixtures_.longTs();
    const QString url = fileUri(path);
    playing.store.db().savePosition(url, 20s, std::nullopt);
    playing.nowPlaying.playFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(playing.player.position() >= 21s, eventTimeout);

    // Position reports already saved what plays...
    QTRY_VERIFY_WITH_TIMEOUT(playing.store.db().playbackPositions().value(url).position > 20s, eventTimeout);
    // ...and switching to another channel saves it once more, visibly for the lists.
    QSignalSpy positionsChanged(&playing.positionsVersion, &PositionsVersion::changed);
    const qint64 source = playing.store.addSource(QStringLiteral("Source"));
    const Channel live =
        playing.channel(source, QStringLiteral("Live"), QStringLiteral("http://127.0.0.1:9/x"));
    playing.nowPlaying.play(live, {live.id});
    QTRY_COMPARE_WITH_TIMEOUT(positionsChanged.count(), 1, eventTimeout);
    QVERIFY(playing.store.db().playbackPositions().value(url).position >= 21s);
}

void TestNowPlaying::failureMarksAndClears()
{
    Playing playing;
    const qint64 source = playing.store.addSource(QStringLiteral("Source"));
    // In a folder of this test's own: another run of it beside this one makes the file appear.
    const QTemporaryDir files;
    const QString missing = files.filePath(QStringLiteral("missing-channel.mp4"));
    const Channel broken = playing.channel(source, QStringLiteral("Broken"), missing);
    QSignalSpy bumps(&playing.state.dataVersion(), &DataVersion::changed);

    playing.nowPlaying.play(broken, {broken.id});
    QTRY_COMPARE_WITH_TIMEOUT(playing.player.snapshot().status, PlayerStatus::error, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(bumps.count(), 1, eventTimeout);
    QVERIFY(playing.store.db().channelByKey(source, broken.ckey)->failedAt);
    QVERIFY(playing.store.db().skippedChannelIds().contains(favoriteId(source, broken.ckey)));

    // The file appears: playing it clears the mark.
    QFile::copy(fixtures_.mp4WithTracks(), missing);
    playing.nowPlaying.play(broken, {broken.id});
    QTRY_COMPARE_WITH_TIMEOUT(playing.player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(bumps.count(), 2, eventTimeout);
    QVERIFY(!playing.store.db().channelByKey(source, broken.ckey)->failedAt);

    // A stand-alone file never gets a mark.
    playing.nowPlaying.playFile(files.filePath(QStringLiteral("missing-file.mp4")));
    QTRY_COMPARE_WITH_TIMEOUT(playing.player.snapshot().status, PlayerStatus::error, eventTimeout);
    QCOMPARE(bumps.count(), 2);
}

void TestNowPlaying::neighbourSkipsHiddenAndFailed_data()
{
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("from"); // empty: the channel playing, "outside": a channel not listed
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("expected");

    QTest::newRow("next") << QStringList{} << "" << 1 << "B";
    // The list is A to E with A playing. B and C are passed over, which leaves D.
    QTest::newRow("next two hidden") << QStringList{"B", "C"} << "" << 1 << "D";
    // One step back from the first entry goes round to the last.
    QTest::newRow("backwards wraps") << QStringList{} << "" << -1 << "E";
    // Skipped channels do not count as steps: from A the first step reaches B, and the second
    // passes C and lands on D.
    QTest::newRow("two steps") << QStringList{"C"} << "" << 2 << "D";
    // The walk goes all the way round and comes back to A, so the caller still gets a channel.
    QTest::newRow("all others skipped: itself") << QStringList{"B", "C", "D", "E"} << "" << 1 << "A";
    // With A hidden too there is nothing left to land on, so the skipping is given up and the next
    // entry, B, is taken.
    QTest::newRow("everything skipped: plain step") << QStringList{"A", "B", "C", "D", "E"} << "" << 1 << "B";
    // The starting channel has no place in the list, so the step counts from A, the one playing: B
    // is hidden, which gives C.
    QTest::newRow("from outside the list") << QStringList{"B"} << "outside" << 1 << "C";
}

void TestNowPlaying::neighbourSkipsHiddenAndFailed()
{
    QFETCH(QStringList, hidden);
    QFETCH(QString, from);
    QFETCH(int, delta);
    QFETCH(QString, expected);

    Playing playing;
    const qint64 source = playing.store.addSource(QStringLiteral("Source"));
    QList<Channel> channels;
    QList<qint64> ids;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        channels.append(playing.channel(source, QString::fromLatin1(name), fixtures_.mp4WithTracks()));
        ids.append(channels.last().id);
    }
    // Stored like the others, but its id is not added to the list handed to play().
    const Channel outside = playing.channel(source, QStringLiteral("Outside"), fixtures_.mp4WithTracks());
    for (const Channel& channel : channels) {
        if (hidden.contains(channel.name)) {
            playing.store.db().setChannelHidden(source, channel.ckey, true);
        }
    }
    playing.nowPlaying.play(channels[0], ids);

    const std::optional<Channel> next =
        playing.nowPlaying.neighbour(delta, from == "outside" ? std::optional(outside) : std::nullopt);
    QVERIFY(next);
    QCOMPARE(next->name, expected);
}

void TestNowPlaying::favoritesAndPrevious()
{
    Playing playing;
    const qint64 source = playing.store.addSource(QStringLiteral("Source"));
    const Channel one = playing.channel(source, QStringLiteral("One"), fixtures_.mp4WithTracks());
    const Channel two = playing.channel(source, QStringLiteral("Two"), fixtures_.mkvWithSubtitle());
    // Marked in the opposite order to their creation, so "Two" is favourite 1 and "One" is
    // favourite 2. This shows that favourites follow the order in which they were marked.
    playing.store.db().setFavorite(source, two.ckey, true);
    playing.store.db().setFavorite(source, one.ckey, true);
    // The favourites were written past the state, so the bump is what tells it that the data
    // changed.
    playing.state.dataVersion().bump();

    // Favourites are numbered from 1. With two of them, 0 and 3 are out of range: the call returns
    // false and starts nothing.
    QVERIFY(!playing.nowPlaying.playFavorite(0));
    QVERIFY(!playing.nowPlaying.playFavorite(3));
    QVERIFY(!playing.nowPlaying.nowPlaying());

    QVERIFY(playing.nowPlaying.playFavorite(2));
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.name, QStringLiteral("One"));
    // Playing a favourite also makes the favourites the list to step through, in their own order.
    QCOMPARE(names(playing.store.db().channelsByIds(playing.nowPlaying.nowPlaying()->channelIds)),
             (QStringList{"Two", "One"}));
    QVERIFY(playing.nowPlaying.playFavorite(1));
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.name, QStringLiteral("Two"));

    // Going back twice returns to where it started.
    playing.nowPlaying.playPrevious();
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.name, QStringLiteral("One"));
    playing.nowPlaying.playPrevious();
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.name, QStringLiteral("Two"));

    // Starting a channel adds it to the history without a data-version bump.
    QSignalSpy bumps(&playing.state.dataVersion(), &DataVersion::changed);
    playing.nowPlaying.play(one, {one.id});
    waitForWrites(playing.state.writer());
    QCOMPARE(bumps.count(), 0);
    // The history puts the latest channel first. It is written in the background, hence the wait
    // above.
    QCOMPARE(
        names(playing.store.db().channels(source, ChannelFilter{.kind = ChannelListKind::recent})).first(),
        QStringLiteral("One"));

    playing.nowPlaying.stop();
    QVERIFY(!playing.nowPlaying.nowPlaying());
}

void TestNowPlaying::playlistHeadersReachTheServer_data()
{
    QTest::addColumn<QString>("entry"); // %1 is the server's address
    QTest::addColumn<QStringList>("headers");

    // Everything after the bar is removed from the address and split at "&". The values keep their
    // own colons and slashes.
    QTest::newRow("fields after the bar")
        << "#EXTINF:-1,Bar\n%1/live/a.ts|User-Agent=BarUA/1.0&Referer=http://ref.test/&Origin=http://"
           "origin.test"
        << QStringList{"User-Agent: BarUA/1.0", "Referer: http://ref.test/", "Origin: http://origin.test"};
    // The option stands on its own line before the address, and the quotes around the value must
    // not be sent.
    QTest::newRow("a quoted option value")
        << "#EXTINF:-1,Quoted\n#EXTVLCOPT:http-user-agent=\"QuotedUA/2.0\"\n%1/live/a.ts"
        << QStringList{"User-Agent: QuotedUA/2.0"};
}

void TestNowPlaying::playlistHeadersReachTheServer()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, headers);

    HttpTestServer server;
    server.serveBytes(QStringLiteral("/list.m3u"), ("#EXTM3U\n" + entry.arg(server.url(QString()))).toUtf8());
    server.serveFile(QStringLiteral("/live/a.ts"), fixtures_.longTs());
    Playing playing;
    const ImportResult imported = waitForTask(playing.state.sourceActions().add(
        server.url(QStringLiteral("/list.m3u")), QStringLiteral("List"), SourceType::url));
    QCOMPARE(imported.channels, 1);
    const Channel channel = playing.store.db().channels(std::nullopt, ChannelFilter{}).value(0);

    playing.nowPlaying.play(channel, {channel.id});
    QTRY_VERIFY_WITH_TIMEOUT(server.requests().size() > 1, eventTimeout);
    const HttpTestServer::Request request = server.requests().at(1);
    QCOMPARE(request.path, QStringLiteral("/live/a.ts"));
    for (const QString& header : headers) {
        const QString name = header.section(QStringLiteral(": "), 0, 0);
        QCOMPARE(name + QStringLiteral(": ") + QString::fromUtf8(request.header(name.toUtf8())), header);
    }
}

void TestNowPlaying::relinkFindsTheNewRow()
{
    Playing playing;
    const qint64 source = playing.store.addSource(QStringLiteral("Source"));
    const qint64 other = playing.store.addSource(QStringLiteral("Other"));
    const Channel before = playing.channel(source, QStringLiteral("News"), fixtures_.mp4WithTracks());
    playing.nowPlaying.play(before, {before.id});

    // A re-import gives the channel a new row with the same key.
    auto move =
        playing.store.writer().prepare(QStringLiteral("UPDATE channels SET id = id + 1000 WHERE id = ?"));
    move.bind(1, before.id);
    move.step();
    const Channel after = *playing.store.db().channelByKey(source, before.ckey);
    QCOMPARE(after.ckey, before.ckey);
    QVERIFY(after.id != before.id);

    playing.nowPlaying.relink(other);
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.id, before.id);
    // In the list shown, the list shown becomes the zapping list.
    playing.state.activeSource().select(source);
    QTRY_COMPARE_WITH_TIMEOUT(playing.state.channelList().ids(), QList<qint64>{after.id}, eventTimeout);
    playing.nowPlaying.relink(source);
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.id, after.id);
    QCOMPARE(playing.nowPlaying.nowPlaying()->channelIds, QList<qint64>{after.id});
}

void TestNowPlaying::channelEditsRelinkThePlayingChannel_data()
{
    QTest::addColumn<ChannelEdit>("edit");
    QTest::addColumn<bool>("editPlaying");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("epgChoice");

    // The edits are wrapped in a common type so that a row can carry one. Every edit runs once on
    // the channel playing and once on another.
    const ChannelEdit rename = [](AppState& state, const Channel& channel) {
        renameChannel(state, channel, QStringLiteral("Evening news"));
    };
    const ChannelEdit link = [](AppState& state, const Channel& channel) {
        setChannelEpg(state, channel, QStringLiteral("news.guide"));
    };
    QTest::newRow("rename playing") << rename << true << "Evening news" << std::optional<QString>();
    QTest::newRow("guide link of playing") << link << true << "News" << std::optional<QString>("news.guide");
    // Editing "Sport" must leave what is shown for "News" untouched.
    QTest::newRow("rename other") << rename << false << "News" << std::optional<QString>();
    QTest::newRow("guide link of other") << link << false << "News" << std::optional<QString>();
}

void TestNowPlaying::channelEditsRelinkThePlayingChannel()
{
    QFETCH(ChannelEdit, edit);
    QFETCH(bool, editPlaying);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, epgChoice);

    Playing playing;
    const qint64 source = playing.store.addSource(QStringLiteral("Source"));
    const Channel news = playing.channel(source, QStringLiteral("News"), fixtures_.mp4WithTracks());
    const Channel sport = playing.channel(source, QStringLiteral("Sport"), fixtures_.mp4WithTracks());
    playing.nowPlaying.play(news, {news.id, sport.id});

    // The test never calls relink() itself; the edit alone has to bring the channel playing up to
    // date.
    edit(playing.state, editPlaying ? news : sport);
    waitForWrites(playing.state.writer());
    // Read only after the writes: play() was given the channel as it was before the edit, and that
    // one still has the old name and guide choice.
    const Channel& shown = playing.nowPlaying.nowPlaying()->channel;
    QCOMPARE(shown.name, name);
    QCOMPARE(shown.epgChoice, epgChoice);
}

void TestNowPlaying::playStoppedPlaysAgain_data()
{
    QTest::addColumn<AfterStop>("after");
    QTest::addColumn<bool>("played");

    const auto changeRow = [](Playing& playing, const QString& statement, qint64 id) {
        auto change = playing.store.writer().prepare(statement);
        change.bind(1, id);
        change.step();
    };
    QTest::newRow("nothing") << AfterStop([](Playing&, const Channel&, const Channel&) {}) << true;
    // A re-import gives the channel a new row with the same key.
    QTest::newRow("source read again") << AfterStop([changeRow](Playing& playing, const Channel& stopped,
                                                                const Channel&) {
        changeRow(playing, QStringLiteral("UPDATE channels SET id = id + 1000 WHERE id = ?"), stopped.id);
    }) << true;
    QTest::newRow("channel gone") << AfterStop([changeRow](Playing& playing, const Channel& stopped,
                                                           const Channel&) {
        changeRow(playing, QStringLiteral("DELETE FROM channels WHERE id = ?"), stopped.id);
    }) << false;
    QTest::newRow("another played since")
        << AfterStop([](Playing& playing, const Channel&, const Channel& other) {
               playing.nowPlaying.play(other, {other.id});
           })
        << false;
}

void TestNowPlaying::playStoppedPlaysAgain()
{
    QFETCH(AfterStop, after);
    QFETCH(bool, played);

    Playing playing;
    const qint64 source = playing.store.addSource(QStringLiteral("Source"));
    const Channel news = playing.channel(source, QStringLiteral("News"), fixtures_.mp4WithTracks());
    const Channel sport = playing.channel(source, QStringLiteral("Sport"), fixtures_.mkvWithSubtitle());
    QVERIFY(!playing.nowPlaying.playStopped());
    playing.nowPlaying.play(news, {news.id, sport.id});
    playing.nowPlaying.stop();
    QVERIFY(!playing.nowPlaying.nowPlaying());
    QCOMPARE(playing.nowPlaying.stopped()->channel.id, news.id);

    after(playing, news, sport);
    const std::optional<Channel> fresh = playing.store.db().channelByKey(source, news.ckey);
    QCOMPARE(playing.nowPlaying.playStopped(), played);
    if (!played) {
        QVERIFY(!playing.nowPlaying.nowPlaying() || playing.nowPlaying.nowPlaying()->channel.id != news.id);
        return;
    }
    QCOMPARE(playing.nowPlaying.nowPlaying()->channel.id, fresh->id);
    // The zapping list stays the one it was chosen from while it holds the channel.
    QCOMPARE(playing.nowPlaying.nowPlaying()->channelIds,
             (fresh->id == news.id ? QList<qint64>{news.id, sport.id} : QList<qint64>{fresh->id}));
    QVERIFY(!playing.nowPlaying.stopped());
    QTRY_COMPARE_WITH_TIMEOUT(playing.player.snapshot().status, PlayerStatus::playing, eventTimeout);
    // Once is all: what played again is no longer what was stopped.
    QVERIFY(!playing.nowPlaying.playStopped());
}

void TestNowPlaying::firstListedWaitsForTheList_data()
{
    QTest::addColumn<QStringList>("channels");
    QTest::newRow("the first of the list plays") << QStringList{"Film", "News"};
    QTest::newRow("an empty list plays nothing, nor once it fills") << QStringList();
}

// Autoplay asks for the first channel while the list is still being read (a loaded machine): it
// plays once the list is there.
void TestNowPlaying::firstListedWaitsForTheList()
{
    QFETCH(QStringList, channels);
    TestStore store;
    const qint64 source = store.addSource(QStringLiteral("Source"));
    for (const QString& name : channels) {
        store.addChannel(source, std::nullopt, name);
    }
    store.writer().exec(QStringLiteral("UPDATE channels SET url = 'http://127.0.0.1:9/' || id"));
    TestPlayer player{{.audioOutput = "null"}};
    auto busy = std::make_unique<BusyWorkers>();
    AppState state(store.db(), store.path());
    PlayerState playerState(state, player);
    const auto dispose = qScopeGuard([&] { waitForTask(player.dispose()); });
    const ChannelListModel& list = state.channelList();
    QVERIFY(list.reading());
    playerState.playFirstListed();
    busy.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!list.reading(), eventTimeout);
    QCOMPARE(list.count(), channels.size());

    const NowPlayingNotifier& nowPlaying = playerState.nowPlaying();
    if (channels.isEmpty()) {
        QVERIFY(!nowPlaying.nowPlaying());
        store.addChannel(source, std::nullopt, QStringLiteral("Late"));
        state.dataVersion().bump(DataTopic::channels);
        QTRY_COMPARE_WITH_TIMEOUT(list.count(), 1, eventTimeout);
        QVERIFY(!nowPlaying.nowPlaying());
        return;
    }
    QVERIFY(nowPlaying.nowPlaying());
    QCOMPARE(nowPlaying.nowPlaying()->channel.name, QStringLiteral("Film"));
    QCOMPARE(nowPlaying.nowPlaying()->channelIds, list.ids());
}

QTEST_GUILESS_MAIN(TestNowPlaying)
#include "tst_now_playing.moc"
