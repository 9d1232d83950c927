#include "event_timeout.h"
#include "file_rights.h"
#include "hls_fixtures.h"
#include "http_test_server.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "infrastructure/player/player_folder.h"
#include "media_fixtures.h"
#include "test_player.h"
#include "wait_for.h"

#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>
#include <sys/inotify.h>
#include <unistd.h>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(PlayerStatus)
Q_DECLARE_METATYPE(std::optional<PlayerErrorKind>)
Q_DECLARE_METATYPE(std::optional<PlayerFailureReason>)
Q_DECLARE_METATYPE(PlayerErrorKind)
Q_DECLARE_METATYPE(PlayerFailureReason)

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Everything a player published, in order.
class Recorder {
public:
    explicit Recorder(PlayerController& player)
    {
        // The player is the context object, so the connection ends with the player and not with
        // the recorder. The lambda holds this, so the recorder must not be copied or moved in its
        // place, and must still exist whenever the player publishes.
        QObject::connect(&player, &PlayerController::snapshots, &player,
                         [this](const PlayerSnapshot& snapshot) { snapshots.append(snapshot); });
        QObject::connect(&player, &PlayerController::positions, &player,
                         [this](std::chrono::milliseconds position) { positions.append(position); });
    }

    // The statuses in order from the first open, each repeat of the one before left out.
    QList<PlayerStatus> statuses() const
    {
        // Snapshots of idle, loading, loading, playing, ended give loading, playing, ended.
        QList<PlayerStatus> result;
        for (const PlayerSnapshot& snapshot : snapshots) {
            // An idle status is dropped only while the result is still empty. After a stop() it
            // would be kept.
            if (result.isEmpty() && snapshot.status == PlayerStatus::idle) {
                continue; // engine reports before the first open
            }
            // The empty check has to come first, because last() may not be called on an empty
            // list.
            if (result.isEmpty() || result.last() != snapshot.status) {
                result.append(snapshot.status);
            }
        }
        return result;
    }

    // The attempt numbers shown while reconnecting, each once per time it was announced.
    QList<int> attempts() const
    {
        // Compares each snapshot with the one just before it, so a number counts again after
        // another status. Reconnecting 1, 1, 2, then playing, then reconnecting 1 gives 1, 2, 1.
        QList<int> result;
        // Points into the recorded list, which does not change during the loop.
        const PlayerSnapshot* before = nullptr;
        for (const PlayerSnapshot& snapshot : snapshots) {
            const bool announced = snapshot.status == PlayerStatus::reconnecting &&
                                   (!before || before->status != PlayerStatus::reconnecting ||
                                    before->reconnectAttempt != snapshot.reconnectAttempt);
            if (announced) {
                result.append(snapshot.reconnectAttempt);
            }
            before = &snapshot;
        }
        return result;
    }

    // The failure reasons published while reconnecting, each repeat of the one before left out.
    QList<std::optional<PlayerFailureReason>> reconnectingReasons() const
    {
        // Unlike attempts(), this compares with the last reason kept and not with the snapshot
        // before, so the same reason in two separate outages appears once. An empty reason counts
        // as a value: reconnecting without a reason gives a list with one empty entry.
        QList<std::optional<PlayerFailureReason>> result;
        for (const PlayerSnapshot& snapshot : snapshots) {
            if (snapshot.status == PlayerStatus::reconnecting &&
                (result.isEmpty() || result.last() != snapshot.failureReason)) {
                result.append(snapshot.failureReason);
            }
        }
        return result;
    }

    // The first positive position reported after the given count of positions.
    std::chrono::milliseconds firstPositiveAfter(qsizetype from) const
    {
        // A start equal to the size is allowed: the loop does not run and the result is -1ms.
        for (qsizetype i = from; i < positions.size(); ++i) {
            if (positions[i] > 0ms) {
                return positions[i];
            }
        }
        // Negative, so that checks for a lower bound fail when nothing was found. A check for an
        // upper bound would pass, so such a check needs a wait for a positive value first.
        return -1ms;
    }

    // Both lists only grow. A test takes the size before a call and uses it as the index of the
    // first entry published after it.
    QList<PlayerSnapshot> snapshots;
    QList<std::chrono::milliseconds> positions;
};

StreamRequest onDemand(const QString& url)
{
    return StreamRequest{.url = url, .userAgent = QStringLiteral("Corvina/0.1"), .live = false};
}

StreamRequest live(const QString& url)
{
    return StreamRequest{.url = url, .userAgent = QStringLiteral("Corvina/0.1"), .live = true};
}

qsizetype requestsFor(const HttpTestServer& server, const QString& path)
{
    // The whole path must match, so a request for /hls/v1080muxed/index.m3u8 does not count for
    // /hls/v1080/index.m3u8.
    return std::count_if(server.requests().begin(), server.requests().end(),
                         [&](const HttpTestServer::Request& request) { return request.path == path; });
}

// No sound card here; the null output still plays in real time.
MpvPlayerSettings silent()
{
    return {.audioOutput = "null"};
}

// A loopback address where nothing listens.
QString closedPortUrl()
{
    // With no port given, listen() lets the system pick a free one.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    // Must be read before close(), after which serverPort() returns 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/stream.ts").arg(port);
}

// Short waits, so that a stream that never plays runs through all its attempts in a few seconds.
MpvPlayerSettings quick()
{
    return {.monitoring = MonitoringDurations{}.scaled(0.05), .audioOutput = "null"};
}

// Short waits between attempts, and the given time for each attempt to start playing.
MpvPlayerSettings quickWithOpenTime(std::chrono::milliseconds open)
{
    MpvPlayerSettings settings = quick();
    // Set after quick() has done its scaling, so the given time is used as it is: 60s stays 60s
    // while the other waits remain short.
    settings.monitoring.open = open;
    return settings;
}

// While it lives, what the player keeps in the per-user cache goes to a fresh folder of its own.
class CacheHome {
public:
    CacheHome()
        : before_(qgetenv("XDG_CACHE_HOME"))
    {
        qputenv("XDG_CACHE_HOME", dir_.path().toLocal8Bit());
    }
    ~CacheHome() { qputenv("XDG_CACHE_HOME", before_); }

    static QString playerFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/player");
    }

private:
    QTemporaryDir dir_;
    QByteArray before_;
};

// The files the player wrote in its folder, not the links others left there.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden);
}

// The name an earlier version gave the reduced master of this address, which anyone could work out.
QString foreseeableName(const QString& url)
{
    quint32 hash = 2166136261u;
    for (const char byte : url.toUtf8()) {
        hash = (hash ^ static_cast<quint8>(byte)) * 16777619u;
    }
    return QStringLiteral("hls-%1.m3u8").arg(hash);
}

// A play-address step that answers each attempt with the next of its answers (the last one again
// once they run out), and keeps what it was asked.
class ScriptedAddress : public PlayAddress {
public:
    explicit ScriptedAddress(QList<PlayTarget> answers)
        : answers_(std::move(answers))
    {}

    QCoro::Task<PlayTarget> resolve(StreamRequest request) override
    {
        asked.append(request.url);
        co_return answers_.size() > 1 ? answers_.takeFirst() : answers_.first();
    }

    QStringList asked;

private:
    QList<PlayTarget> answers_;
};

// FFmpeg asks every server for stream titles; our own requests do not.
bool fromEngine(const HttpTestServer::Request& request)
{
    return !request.header("Icy-MetaData").isEmpty();
}

// The engine's requests for HLS playlists: it must read none from the web, only our copies.
QStringList playlistsReadByEngine(const HttpTestServer& server, const QStringList& playlistPaths)
{
    QStringList read;
    bool segments = false;
    for (const HttpTestServer::Request& request : server.requests()) {
        if (!fromEngine(request)) {
            continue;
        }
        const QString path = request.path.section(QLatin1Char('?'), 0, 0);
        if (path.endsWith(QLatin1String(".m3u8")) || playlistPaths.contains(path)) {
            read.append(path);
        }
        segments = segments || path.endsWith(QLatin1String(".ts"));
    }
    // The engine's own requests are told apart: it fetched the segments.
    if (!segments) {
        read.append(QStringLiteral("(no segment request by the engine)"));
    }
    return read;
}

// What the process holds. Under AddressSanitizer that is the live heap: freed memory stays resident
// for a while in its quarantine. Elsewhere it is the resident memory.
qint64 heldBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
#endif
}

// The most the process held beyond what it held at the start, looked at with each snapshot and at
// the end.
class HeldGrowth {
public:
    explicit HeldGrowth(PlayerController& player)
        : before_(heldBytes())
    {
        QObject::connect(&player, &PlayerController::snapshots, &player, [this] { most(); });
    }

    qint64 most()
    {
        most_ = std::max(most_, heldBytes() - before_);
        return most_;
    }

private:
    qint64 before_;
    qint64 most_ = 0;
};

// Which of the files were opened while it watched.
class OpenWatch {
public:
    explicit OpenWatch(const QStringList& paths)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        for (const QString& path : paths) {
            watches_.insert(inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN), path);
        }
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    QStringList opened() const
    {
        QStringList paths;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                paths.append(watches_.value(event->wd));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return paths;
    }

private:
    int fd_;
    QHash<int, QString> watches_;
};

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestMpvPlayerController : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsLocalFileWithItsTracks();
    void onDemandEndsAndPlaysAgain();
    void quickZappingPlaysTheLastStream_data();
    void quickZappingPlaysTheLastStream();
    void subtitlesFollowPreferenceAndFiles();
    void liveStreamReconnectsAfterDrop();
    void failures_data();
    void failures();
    void engineTimeOutIsTimedOut();
    void reasonStaysUntilAnAttemptPlays();
    void masterPlaylistIsReduced_data();
    void masterPlaylistIsReduced();
    void failedMasterFetchIsTriedAgain();
    void unreadableMasterFailsTheChannel_data();
    void unreadableMasterFailsTheChannel();
    void largeMasterKeepsMemoryBounded();
    void webMasterLeadsOnlyToTheWeb_data();
    void webMasterLeadsOnlyToTheWeb();
    void localHlsPlays();
    void playsWhatTheStepAnswers();
    void liveCopyFollowsThePlaylist_data();
    void liveCopyFollowsThePlaylist();
    void failedStreamStopsReadingItsPlaylist();
    void playlistWithoutItsExtension_data();
    void playlistWithoutItsExtension();
    void reducedMasterIsPrivateAndGoesWithItsStream_data();
    void reducedMasterIsPrivateAndGoesWithItsStream();
    void sameStreamAgainGetsANewMaster();
    void staleFilesOfEarlierRunsAreRemoved();
    void timeShift();
    void stopPublishesInitialSnapshot();
    void openWhileStoppingPlays();
    void reportsEngineVersions();

private:
    MediaFixtures fixtures_;
    QTemporaryDir cacheHome_;
};

void TestMpvPlayerController::initTestCase()
{
    // The player's cache folder is never the user's.
    qputenv("XDG_CACHE_HOME", cacheHome_.path().toLocal8Bit());
}

void TestMpvPlayerController::playsLocalFileWithItsTracks()
{
    TestPlayer player(silent());
    Recorder recorder(player);
    waitForTask(player.open(onDemand(fixtures_.mp4WithTracks())));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().audioTracks.size(), 2, eventTimeout);
    const PlayerSnapshot playing = player.snapshot();
    QCOMPARE(recorder.statuses().first(), PlayerStatus::loading);
    QVERIFY(!playing.live);
    QVERIFY(playing.duration);
    QVERIFY2(qAbs((*playing.duration - 6s).count()) < 300,
             qPrintable(QString::number(playing.duration->count())));
    QCOMPARE(playing.audioTracks[0].language, QStringLiteral("eng"));
    QCOMPARE(playing.audioTracks[1].language, QStringLiteral("heb"));
    QCOMPARE(playing.subtitleTracks.size(), 1);
    QCOMPARE(playing.subtitleTracks[0].language, QStringLiteral("eng"));
    QCOMPARE(playing.audioTrackId, QStringLiteral("1"));
    QVERIFY(!playing.subtitleTrackId); // no preferred language: subtitles stay off

    waitForTask(player.setAudioTrack(QStringLiteral("2")));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().audioTrackId, QStringLiteral("2"), eventTimeout);
    waitForTask(player.setAudioTrack(QStringLiteral("7")));
    waitForTask(player.setSubtitleTrack(playing.subtitleTracks[0].id));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().subtitleTrackId, playing.subtitleTracks[0].id, eventTimeout);
    QCOMPARE(player.snapshot().audioTrackId, QStringLiteral("2"));
    waitForTask(player.setSubtitleTrack(std::nullopt));
    QTRY_VERIFY_WITH_TIMEOUT(!player.snapshot().subtitleTrackId, eventTimeout);

    waitForTask(player.setSubtitleDelay(-500ms));
    QCOMPARE(player.snapshot().subtitleDelay, -500ms);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::onDemandEndsAndPlaysAgain()
{
    TestPlayer player(silent());
    Recorder recorder(player);
    StreamRequest request = onDemand(fixtures_.mp4WithTracks());
    request.start = 4500ms;
    waitForTask(player.open(request));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::ended, eventTimeout);
    QVERIFY2(recorder.firstPositiveAfter(0) >= 4s, "the resume position is where playback starts");
    QCOMPARE(recorder.statuses(),
             (QList<PlayerStatus>{PlayerStatus::loading, PlayerStatus::playing, PlayerStatus::ended}));
    QVERIFY(!player.snapshot().pausedAt);

    // Playing again after the end starts from the beginning, not from the resume position.
    qsizetype seen = recorder.positions.size();
    waitForTask(player.retry());
    QCOMPARE(player.snapshot().status, PlayerStatus::loading);
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.firstPositiveAfter(seen) > 0ms, eventTimeout);
    QVERIFY(recorder.firstPositiveAfter(seen) < request.start);

    // Seeks are clamped to the stream.
    waitForTask(player.seek(-5s));
    QTRY_VERIFY_WITH_TIMEOUT(player.position() < 1s, eventTimeout);
    waitForTask(player.seek(1h));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::ended, eventTimeout);
    QVERIFY(player.position() <= *player.snapshot().duration);

    // A seek after the end plays on from there.
    seen = recorder.positions.size();
    waitForTask(player.seekBy(-3s));
    QCOMPARE(player.snapshot().status, PlayerStatus::playing);
    QTRY_VERIFY_WITH_TIMEOUT(recorder.positions.size() > seen && player.position() < 5s, eventTimeout);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::quickZappingPlaysTheLastStream_data()
{
    QTest::addColumn<int>("skipped");  // streams asked for and replaced before they start
    QTest::addColumn<bool>("stopped"); // and a stop after them

    QTest::newRow("one replaced at once") << 1 << false;
    QTest::newRow("two replaced at once") << 2 << false;
    QTest::newRow("stopped before it started") << 1 << true;
}

// Zapping faster than the engine starts streams: the engine starts only the last one asked for, and
// it is the one that plays and reports.
void TestMpvPlayerController::quickZappingPlaysTheLastStream()
{
    QFETCH(int, skipped);
    QFETCH(bool, stopped);

    TestPlayer player(silent());
    for (int i = 0; i < skipped; ++i) {
        player.open(onDemand(fixtures_.mkvWithSubtitle()));
    }
    if (stopped) {
        player.stop();
    }
    waitForTask(player.open(onDemand(fixtures_.mp4WithTracks())));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    // The 6 s file, not the 4 s one it replaced.
    QTRY_VERIFY_WITH_TIMEOUT(player.snapshot().duration && *player.snapshot().duration > 5s, eventTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(player.position() > 0ms, eventTimeout);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::subtitlesFollowPreferenceAndFiles()
{
    TestPlayer player(silent());
    waitForTask(player.setSubtitlePreference(QStringLiteral("he")));
    waitForTask(player.open(onDemand(fixtures_.mkvWithSubtitle())));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().subtitleTracks.size(), 1, eventTimeout);
    // The track is tagged "heb": the preference "he" finds it through its aliases.
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().subtitleTrackId, player.snapshot().subtitleTracks[0].id,
                              eventTimeout);

    waitForTask(player.addSubtitleFile(fixtures_.subtitleFile()));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().subtitleTracks.size(), 2, eventTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().subtitleTrackId, player.snapshot().subtitleTracks[1].id,
                              eventTimeout);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::liveStreamReconnectsAfterDrop()
{
    // Each time the server is up it sends three seconds of the stream and drops the connection;
    // in between it answers 503.
    HttpTestServer server;
    const QString path = QStringLiteral("/live.ts");
    const HttpTestServer::Response drops{.filePath = fixtures_.longTs(),
                                         .closeAfter = fixtures_.longTsBytesFor(3s)};
    bool up = true;
    connect(&server, &HttpTestServer::requestReceived, this, [&] {
        server.serve(path, up ? drops : HttpTestServer::Response{.status = 503, .body = "down"});
        up = false;
    });
    TestPlayer player(quick());
    Recorder recorder(player);
    waitForTask(player.open(live(server.url(path))));

    QTRY_VERIFY_WITH_TIMEOUT(recorder.attempts().contains(1), eventTimeout);
    QVERIFY(!recorder.statuses().contains(PlayerStatus::error));
    up = true;
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QCOMPARE(player.snapshot().reconnectAttempt, 0);
    const QList<int> firstOutage = recorder.attempts();

    // The next outage has the whole budget again, and gives up after the sixth attempt.
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::error, eventTimeout);
    QCOMPARE(player.snapshot().errorKind, PlayerErrorKind::other);
    QCOMPARE(recorder.attempts().mid(firstOutage.size()), (QList<int>{1, 2, 3, 4, 5, 6}));
    QVERIFY(!player.snapshot().duration);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::failures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("attempts");
    QTest::addColumn<std::optional<PlayerErrorKind>>("errorKind");
    QTest::addColumn<std::optional<PlayerFailureReason>>("reason");

    using Reason = std::optional<PlayerFailureReason>;
    // The attempts expected before the player gives up. An empty list in a row means the error
    // comes at once, without any reconnecting.
    const QList<int> all{1, 2, 3, 4, 5, 6};
    QTest::newRow("401 fails at once") << "401" << QList<int>{} << std::optional(PlayerErrorKind::auth)
                                       << Reason(PlayerFailureReason::httpUnauthorized);
    QTest::newRow("403 fails at once") << "403" << QList<int>{} << std::optional(PlayerErrorKind::auth)
                                       << Reason(PlayerFailureReason::httpForbidden);
    QTest::newRow("404 is retried, then not found")
        << "404" << all << std::optional(PlayerErrorKind::notFound)
        << Reason(PlayerFailureReason::httpNotFound);
    // An empty Reason() expects no failure reason, though the error kind is still set.
    QTest::newRow("missing local file")
        << "missing" << QList<int>{} << std::optional(PlayerErrorKind::notFound) << Reason();
    QTest::newRow("no answer: open timer, then other")
        << "silent" << all << std::optional(PlayerErrorKind::other) << Reason(PlayerFailureReason::timedOut);
    QTest::newRow("closed port") << "refused" << all << std::optional(PlayerErrorKind::other)
                                 << Reason(PlayerFailureReason::connectionRefused);
    QTest::newRow("unknown host") << "unknownHost" << all << std::optional(PlayerErrorKind::other)
                                  << Reason(PlayerFailureReason::hostNotFound);
    QTest::newRow("a web page served as a stream")
        << "page" << all << std::optional(PlayerErrorKind::other) << Reason(PlayerFailureReason::notMedia);
    QTest::newRow("other HTTP errors give no reason")
        << "500" << all << std::optional(PlayerErrorKind::other) << Reason();
}

void TestMpvPlayerController::failures()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, attempts);
    QFETCH(std::optional<PlayerErrorKind>, errorKind);
    QFETCH(std::optional<PlayerFailureReason>, reason);

    HttpTestServer server;
    QString url = server.url(QStringLiteral("/stream.ts"));
    if (kind == QLatin1String("missing")) {
        url = cacheHome_.filePath(QStringLiteral("no-such-video.mp4"));
    } else if (kind == QLatin1String("silent")) {
        server.serve(QStringLiteral("/stream.ts"), {.neverAnswer = true});
    } else if (kind == QLatin1String("refused")) {
        url = closedPortUrl();
    } else if (kind == QLatin1String("unknownHost")) {
        url = QStringLiteral("http://nonexistent.invalid/stream.ts");
    } else if (kind == QLatin1String("page")) {
        server.serve(QStringLiteral("/stream.ts"),
                     {.headers = {{"Content-Type", "video/mp2t"}},
                      .body = "<!DOCTYPE html><html><body>Please log in to watch.</body></html>\n"});
    } else {
        // Servers that refuse a login say how to give one; 401 alone is not yet a refusal.
        const QList<HttpTestServer::Header> challenge{{"WWW-Authenticate", "Basic realm=\"tv\""}};
        server.serve(QStringLiteral("/stream.ts"),
                     {.status = kind.toInt(),
                      .headers = kind == "401" ? challenge : QList<HttpTestServer::Header>{},
                      .body = "no"});
    }
    TestPlayer player(quick());
    Recorder recorder(player);
    waitForTask(player.open(live(url)));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::error, eventTimeout);
    QCOMPARE(player.snapshot().errorKind, errorKind);
    QCOMPARE(player.snapshot().failureReason, reason);
    QCOMPARE(recorder.attempts(), attempts);
    // Each waiting attempt, and the next one while it opens, shows why the one before failed.
    if (!attempts.isEmpty()) {
        QCOMPARE(recorder.reconnectingReasons(), QList<std::optional<PlayerFailureReason>>{reason});
    }

    // Retrying starts again with a fresh budget.
    const qsizetype published = recorder.snapshots.size();
    waitForTask(player.retry());
    const PlayerSnapshot retrying = recorder.snapshots.at(published);
    QCOMPARE(retrying.status, PlayerStatus::loading);
    QVERIFY(!retrying.errorKind);
    QVERIFY(!retrying.failureReason);
    QCOMPARE(retrying.reconnectAttempt, 0);
    waitForTask(player.stop());
    waitForTask(player.dispose());
}

void TestMpvPlayerController::engineTimeOutIsTimedOut()
{
    // Our open timer waits longer than the engine, which then gives up with no word on why.
    HttpTestServer server;
    server.serve(QStringLiteral("/stream.ts"), {.neverAnswer = true});
    TestPlayer player(quickWithOpenTime(60s));
    Recorder recorder(player);
    waitForTask(player.open(live(server.url(QStringLiteral("/stream.ts")))));

    QTRY_VERIFY_WITH_TIMEOUT(recorder.attempts().contains(1), eventTimeout);
    QCOMPARE(recorder.reconnectingReasons().first(), PlayerFailureReason::timedOut);
    waitForTask(player.stop());
    waitForTask(player.dispose());
}

void TestMpvPlayerController::reasonStaysUntilAnAttemptPlays()
{
    // The first request gets a 404, every later one the stream.
    HttpTestServer server;
    const QString path = QStringLiteral("/live.ts");
    int requests = 0;
    connect(&server, &HttpTestServer::requestReceived, this, [&] {
        server.serve(path, requests++ == 0 ? HttpTestServer::Response{.status = 404, .body = "no"}
                                           : HttpTestServer::Response{.filePath = fixtures_.longTs()});
    });
    TestPlayer player(quickWithOpenTime(eventTimeout * 1ms));
    Recorder recorder(player);
    waitForTask(player.open(live(server.url(path))));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QVERIFY(!player.snapshot().failureReason);
    QCOMPARE(recorder.attempts(), QList<int>{1});
    QCOMPARE(recorder.reconnectingReasons(),
             (QList<std::optional<PlayerFailureReason>>{PlayerFailureReason::httpNotFound}));
    waitForTask(player.dispose());
}

void TestMpvPlayerController::masterPlaylistIsReduced_data()
{
    // The columns are the playlist to open and the paths the engine must ask for as a result.
    QTest::addColumn<QString>("master");
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("separate audio: reduced master file")
        << "master.m3u8" << QStringList{"/hls/v1080/index.m3u8", "/hls/audio/index.m3u8"};
    QTest::newRow("muxed audio: the variant itself")
        << "master-muxed.m3u8" << QStringList{"/hls/v1080muxed/index.m3u8"};
}

void TestMpvPlayerController::masterPlaylistIsReduced()
{
    QFETCH(QString, master);
    QFETCH(QStringList, opened);

    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    TestPlayer player(silent());
    StreamRequest request = onDemand(server.url(QStringLiteral("/hls/") + master));
    request.userAgent = QStringLiteral("Corvina/0.1 (X11, test)");
    request.referer = QStringLiteral("http://portal.example/watch");
    waitForTask(player.open(request));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);

    // The master is fetched once by us; the engine plays only the chosen variant.
    QCOMPARE(requestsFor(server, QStringLiteral("/hls/") + master), 1);
    QCOMPARE(requestsFor(server, QStringLiteral("/hls/v720/index.m3u8")), 0);
    for (const QString& path : opened) {
        QVERIFY2(requestsFor(server, path) >= 1, qPrintable(path));
    }
    // Every request, ours and the engine's, carries the stream's headers unchanged.
    for (const HttpTestServer::Request& sent : server.requests()) {
        QCOMPARE(sent.header("User-Agent"), QByteArray("Corvina/0.1 (X11, test)"));
        QCOMPARE(sent.header("Referer"), QByteArray("http://portal.example/watch"));
    }
    waitForTask(player.dispose());
}

void TestMpvPlayerController::failedMasterFetchIsTriedAgain()
{
    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    server.serve(QStringLiteral("/hls/master.m3u8"), {.status = 500});
    TestPlayer player(quick());
    waitForTask(player.open(onDemand(server.url(QStringLiteral("/hls/master.m3u8")))));
    QTRY_VERIFY_WITH_TIMEOUT(player.snapshot().status == PlayerStatus::reconnecting ||
                                 player.snapshot().status == PlayerStatus::error,
                             eventTimeout);
    waitForTask(player.stop());

    server.serveFile(QStringLiteral("/hls/master.m3u8"),
                     fixtures_.hlsFolder() + QStringLiteral("/master.m3u8"));
    waitForTask(player.open(onDemand(server.url(QStringLiteral("/hls/master.m3u8")))));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QVERIFY(requestsFor(server, QStringLiteral("/hls/v1080/index.m3u8")) >= 1);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::unreadableMasterFailsTheChannel_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("attempts");
    QTest::addColumn<PlayerErrorKind>("errorKind");
    QTest::addColumn<PlayerFailureReason>("reason");

    QTest::newRow("larger than the player reads")
        << "large" << QList<int>{} << PlayerErrorKind::other << PlayerFailureReason::playlistTooLarge;
    QTest::newRow("a web page") << "page" << QList<int>{} << PlayerErrorKind::other
                                << PlayerFailureReason::notMedia;
    QTest::newRow("no variant on the web")
        << "local" << QList<int>{} << PlayerErrorKind::other << PlayerFailureReason::notMedia;
    QTest::newRow("404 is retried, then not found")
        << "404" << QList<int>{1, 2, 3, 4, 5, 6} << PlayerErrorKind::notFound
        << PlayerFailureReason::httpNotFound;
    QTest::newRow("403 fails at once")
        << "403" << QList<int>{} << PlayerErrorKind::auth << PlayerFailureReason::httpForbidden;
}

// A master the player cannot read is never handed to the engine, which would read it without limit:
// each attempt is our one fetch, and the stream fails with the reason.
void TestMpvPlayerController::unreadableMasterFailsTheChannel()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, attempts);
    QFETCH(PlayerErrorKind, errorKind);
    QFETCH(PlayerFailureReason, reason);

    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    const QString path = QStringLiteral("/hls/channel.m3u8");
    QTemporaryDir folder;
    if (kind == QLatin1String("large")) {
        server.serveFile(path, writeLargeMaster(folder.filePath(QStringLiteral("large.m3u8")), 17 << 20));
    } else if (kind == QLatin1String("page")) {
        server.serveBytes(path, "<!DOCTYPE html><html><body>#EXT-X-STREAM-INF sign in</body></html>\n");
    } else if (kind == QLatin1String("local")) {
        server.serveBytes(path, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nfile://" +
                                    fixtures_.hlsFolder().toUtf8() + "/v720/index.m3u8\n");
    } else {
        server.serve(path, {.status = kind.toInt(), .body = "no"});
    }
    TestPlayer player(quick());
    Recorder recorder(player);
    waitForTask(player.open(live(server.url(path))));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::error, eventTimeout);
    QCOMPARE(player.snapshot().errorKind, errorKind);
    QCOMPARE(player.snapshot().failureReason, reason);
    QCOMPARE(recorder.attempts(), attempts);
    QCOMPARE(requestsFor(server, path), attempts.size() + 1);
    QCOMPARE(server.requests().size(), attempts.size() + 1);
    waitForTask(player.dispose());
}

// A master far past the limit costs no more memory than the limit, and none once it was refused.
void TestMpvPlayerController::largeMasterKeepsMemoryBounded()
{
    HttpTestServer server;
    QTemporaryDir folder;
    const QString path = QStringLiteral("/channel.m3u8");
    server.serveFile(path, writeLargeMaster(folder.filePath(QStringLiteral("large.m3u8")), 48 << 20));
    TestPlayer player(quick());
    waitForTask(player.engineVersions());
    HeldGrowth growth(player);
    waitForTask(player.open(live(server.url(path))));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::error, eventTimeout);
    QCOMPARE(player.snapshot().failureReason, PlayerFailureReason::playlistTooLarge);
    const qint64 most = growth.most();
    QVERIFY2(most < (64 << 20), qPrintable(QStringLiteral("%1 MB more").arg(most >> 20)));
    waitForTask(player.dispose());
}

void TestMpvPlayerController::webMasterLeadsOnlyToTheWeb_data()
{
    QTest::addColumn<QString>("master");
    QTest::addColumn<bool>("plays");

    // %1: the local fixture's folder, as a file address.
    QTest::newRow("local variant beside a web one")
        << "#EXTM3U\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=9000000,RESOLUTION=1920x1080\n%1/v720/index.m3u8\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=1280x720\nv720/index.m3u8\n"
        << true;
    QTest::newRow("local rendition of the web variant")
        << "#EXTM3U\n"
           "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"Local\",DEFAULT=YES,URI=\"%1/v720/index.m3u8\"\n"
           "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English\",URI=\"audio/index.m3u8\"\n"
           "#EXT-X-STREAM-INF:BANDWIDTH=1600000,RESOLUTION=1920x1080,AUDIO=\"aud\"\nv1080/index.m3u8\n"
        << true;
    QTest::newRow("only a local variant")
        << "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\n%1/v720/index.m3u8\n"
        << false;
    // Not a master: the engine reads it, and is told to open nothing local for a stream from the web.
    QTest::newRow("web playlist of local segments")
        << "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-PLAYLIST-TYPE:VOD\n"
           "#EXTINF:2.0,\n%1/v720/seg0.ts\n#EXTINF:2.0,\n%1/v720/seg1.ts\n#EXT-X-ENDLIST\n"
        << false;
}

// A list from the web never opens local files: not the ones its master names, nor the ones the
// playlists the engine reads for it name.
void TestMpvPlayerController::webMasterLeadsOnlyToTheWeb()
{
    QFETCH(QString, master);
    QFETCH(bool, plays);

    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    // A copy of a variant that plays, on this computer only: the server reads the fixture's own.
    QTemporaryDir copy;
    const QString local = copy.path();
    QVERIFY(QDir().mkpath(local + QStringLiteral("/v720")));
    QStringList files;
    const QDir variant(fixtures_.hlsFolder() + QStringLiteral("/v720"));
    for (const QString& name : variant.entryList(QDir::Files)) {
        files.append(local + QStringLiteral("/v720/") + name);
        QVERIFY(QFile::copy(variant.filePath(name), files.last()));
    }
    server.serveBytes(QStringLiteral("/hls/odd.m3u8"),
                      master.arg(QUrl::fromLocalFile(local).toString(QUrl::FullyEncoded)).toUtf8());
    const OpenWatch watch(files);
    TestPlayer player(quick());
    Recorder recorder(player);
    waitForTask(player.open(onDemand(server.url(QStringLiteral("/hls/odd.m3u8")))));
    if (plays) {
        QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::error, eventTimeout);
        QVERIFY(!recorder.statuses().contains(PlayerStatus::playing));
    }
    waitForTask(player.stop());
    QCOMPARE(watch.opened(), QStringList{});
    waitForTask(player.dispose());
}

// Playlists on disk are the user's own and lead where they like: a local HLS set plays as it is.
void TestMpvPlayerController::localHlsPlays()
{
    TestPlayer player(silent());
    waitForTask(player.open(onDemand(fixtures_.hlsFolder() + QStringLiteral("/master.m3u8"))));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    waitForTask(player.dispose());
}

// The player opens what the step answers, and asks it again at each attempt: what the user chose may be
// a name the engine could never open.
void TestMpvPlayerController::playsWhatTheStepAnswers()
{
    const QString chosen = QStringLiteral("archive:news/2027-01-02T20:00");
    ScriptedAddress step({PlayTarget{.failure = PlaylistFailure{PlayerFailureReason::timedOut}},
                          PlayTarget{.address = fixtures_.mp4WithTracks()}});
    MpvPlayerController player(quick(), step);
    Recorder recorder(player);
    waitForTask(player.open(onDemand(chosen)));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QCOMPARE(step.asked, QStringList(2, chosen));
    QCOMPARE(recorder.attempts(), QList<int>{1});
    QCOMPARE(recorder.reconnectingReasons(),
             (QList<std::optional<PlayerFailureReason>>{PlayerFailureReason::timedOut}));
    waitForTask(player.dispose());
}

void TestMpvPlayerController::liveCopyFollowsThePlaylist_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<PlayerStatus>("end");
    QTest::addColumn<std::optional<PlayerFailureReason>>("reason");

    QTest::newRow("segments are added, then it ends")
        << "grows" << PlayerStatus::ended << std::optional<PlayerFailureReason>();
    QTest::newRow("it turns into a master")
        << "master" << PlayerStatus::error << std::optional(PlayerFailureReason::notMedia);
    QTest::newRow("it grows past the limit")
        << "large" << PlayerStatus::error << std::optional(PlayerFailureReason::playlistTooLarge);
}

// A live playlist is read again by us alone, within the limit, and the engine plays what each reading
// adds; a reading the engine must not have ends the stream with its reason.
void TestMpvPlayerController::liveCopyFollowsThePlaylist()
{
    QFETCH(QString, change);
    QFETCH(PlayerStatus, end);
    QFETCH(std::optional<PlayerFailureReason>, reason);

    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    const QString path = QStringLiteral("/hls/v720/live.m3u8");
    const auto window = [](int segments, bool ended) {
        QByteArray text = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:0\n";
        for (int i = 0; i < segments; ++i) {
            text += "#EXTINF:2.0,\nseg" + QByteArray::number(i) + ".ts\n";
        }
        return ended ? text + "#EXT-X-ENDLIST\n" : text;
    };
    QTemporaryDir folder;
    const QString large = writeLargeMaster(folder.filePath(QStringLiteral("large.m3u8")), 48 << 20);
    // Each reading gets the next answer: two segments, three, then the change.
    int readings = 0;
    connect(&server, &HttpTestServer::requestReceived, this, [&] {
        if (server.lastRequest().path != path) {
            return;
        }
        ++readings;
        if (readings == 1) {
            server.serveBytes(path, window(2, false));
        } else if (readings == 2) {
            server.serveBytes(path, window(3, false));
        } else if (change == QLatin1String("grows")) {
            server.serveBytes(path, window(4, true));
        } else if (change == QLatin1String("master")) {
            server.serveBytes(path, "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nindex.m3u8\n");
        } else {
            server.serveFile(path, large);
        }
    });
    TestPlayer player(silent());
    Recorder recorder(player);
    waitForTask(player.engineVersions());
    HeldGrowth growth(player);
    waitForTask(player.open(onDemand(server.url(path))));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, end, 4 * eventTimeout);
    QCOMPARE(player.snapshot().failureReason, reason);
    QVERIFY(readings >= 3);
    if (change == QLatin1String("grows")) {
        // All four segments played: the last came with the third reading.
        QVERIFY(!recorder.positions.isEmpty());
        QVERIFY2(recorder.positions.last() >= 6s,
                 qPrintable(QString::number(recorder.positions.last().count())));
        QVERIFY(!recorder.statuses().contains(PlayerStatus::reconnecting));
    }
    const qint64 most = growth.most();
    QVERIFY2(most < (64 << 20), qPrintable(QStringLiteral("%1 MB more").arg(most >> 20)));
    QCOMPARE(playlistsReadByEngine(server, {path}), QStringList{});
    waitForTask(player.dispose());
}

// A live stream whose segments no demuxer reads fails after its attempts; then its playlist is read no
// more, where each reading came a target duration (1 s) after the one before.
void TestMpvPlayerController::failedStreamStopsReadingItsPlaylist()
{
    HttpTestServer server;
    const QString path = QStringLiteral("/live.m3u8");
    server.serveBytes(path,
                      "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\npage1.ts\n#EXTINF:1.0,\npage2.ts\n");
    server.serveFallback({.body = "<!DOCTYPE html><html><body>Please sign in.</body></html>\n"});
    TestPlayer player(quick());
    waitForTask(player.open(live(server.url(path))));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::error, 4 * eventTimeout);

    const qsizetype readings = requestsFor(server, path);
    QTest::qWait(2500);
    QCOMPARE(requestsFor(server, path), readings);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::playlistWithoutItsExtension_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fixture"); // in the HLS set; "large" for a master past the limit
    QTest::addColumn<PlayerStatus>("end");
    QTest::addColumn<std::optional<PlayerFailureReason>>("reason");

    QTest::newRow("a master") << "/hls/live"
                              << "master.m3u8" << PlayerStatus::playing
                              << std::optional<PlayerFailureReason>();
    QTest::newRow("a media playlist")
        << "/hls/v720/live"
        << "v720/index.m3u8" << PlayerStatus::playing << std::optional<PlayerFailureReason>();
    QTest::newRow("a master past the limit")
        << "/hls/live"
        << "large" << PlayerStatus::error << std::optional(PlayerFailureReason::playlistTooLarge);
}

// An address that does not say it is a playlist is opened as it is; when it answers with HLS, the
// engine leaves it and we read it, as any playlist: within the limit, and for the engine's copies.
void TestMpvPlayerController::playlistWithoutItsExtension()
{
    QFETCH(QString, path);
    QFETCH(QString, fixture);
    QFETCH(PlayerStatus, end);
    QFETCH(std::optional<PlayerFailureReason>, reason);

    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    QTemporaryDir folder;
    server.serveFile(path, fixture == QLatin1String("large")
                               ? writeLargeMaster(folder.filePath(QStringLiteral("large.m3u8")), 48 << 20)
                               : fixtures_.hlsFolder() + QLatin1Char('/') + fixture);
    TestPlayer player(quick());
    waitForTask(player.engineVersions());
    HeldGrowth growth(player);
    waitForTask(player.open(live(server.url(path))));

    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, end, eventTimeout);
    QCOMPARE(player.snapshot().failureReason, reason);
    const qint64 most = growth.most();
    QVERIFY2(most < (64 << 20), qPrintable(QStringLiteral("%1 MB more").arg(most >> 20)));
    // The engine looks at the address itself (and may ask for it twice as it probes), then reads
    // only segments.
    if (end == PlayerStatus::playing) {
        const QStringList read = playlistsReadByEngine(server, {path});
        QVERIFY(!read.isEmpty());
        QCOMPARE(QSet<QString>(read.begin(), read.end()), QSet<QString>{path});
    }
    waitForTask(player.dispose());
}

void TestMpvPlayerController::reducedMasterIsPrivateAndGoesWithItsStream_data()
{
    QTest::addColumn<QString>("ending");

    QTest::newRow("stopped") << "stop";
    QTest::newRow("replaced by another stream") << "another stream";
    QTest::newRow("disposed") << "dispose";
    QTest::newRow("destroyed") << "destroy";
}

// The reduced master holds the stream's address with its token: another user may neither read it nor
// make the player write it through a link of theirs, and it is gone once its stream is.
void TestMpvPlayerController::reducedMasterIsPrivateAndGoesWithItsStream()
{
    QFETCH(QString, ending);

    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    const QString master = QStringLiteral("/hls/master.m3u8");
    const QString variant = QStringLiteral("/hls/v1080/index.m3u8");
    const QString url = server.url(master);
    // The folder is there already, open to all, with a link where the master's file once was.
    const CacheHome home;
    const QString folder = CacheHome::playerFolder();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                              QFile::ExeOther));
    QTemporaryDir victim;
    const QString victimFile = victim.filePath(QStringLiteral("notes.txt"));
    QFile notes(victimFile);
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine\n") == 5);
    notes.close();
    QVERIFY(QFile::link(victimFile, folder + QLatin1Char('/') + foreseeableName(url)));

    auto player = std::make_unique<TestPlayer>(silent());
    Recorder recorder(*player);
    waitForTask(player->open(onDemand(url)));
    QTRY_COMPARE_WITH_TIMEOUT(player->snapshot().status, PlayerStatus::playing, eventTimeout);
    QCOMPARE(contentsOf(victimFile), QByteArray("mine\n"));
    QCOMPARE(rightsOf(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The reduced master and our copies of the variant's and the rendition's playlists.
    const QStringList written = filesIn(folder);
    QCOMPARE(written.size(), 3);
    for (const QString& name : written) {
        QCOMPARE(rightsOf(folder + QLatin1Char('/') + name), QFile::ReadOwner | QFile::WriteOwner);
    }

    // Playing it again reads the playlists again into new files; the master is not fetched again.
    const qsizetype variantReads = requestsFor(server, variant);
    waitForTask(player->retry());
    QTRY_COMPARE_WITH_TIMEOUT(player->snapshot().status, PlayerStatus::playing, eventTimeout);
    QVERIFY(requestsFor(server, variant) > variantReads);
    QCOMPARE(requestsFor(server, master), 1);
    QVERIFY(!recorder.statuses().contains(PlayerStatus::reconnecting));
    QCOMPARE(filesIn(folder).size(), 3);

    if (ending == QLatin1String("stop")) {
        waitForTask(player->stop());
    } else if (ending == QLatin1String("another stream")) {
        waitForTask(player->open(onDemand(fixtures_.mp4WithTracks())));
    } else if (ending == QLatin1String("dispose")) {
        waitForTask(player->dispose());
    } else {
        player.reset();
    }
    QCOMPARE(filesIn(folder), QStringList{});
    QCOMPARE(contentsOf(victimFile), QByteArray("mine\n"));
    if (player) {
        waitForTask(player->dispose());
    }
}

// The address a master resolved to is kept for the run, its files only for the stream: opening the
// stream again writes new ones rather than handing the engine the removed ones.
void TestMpvPlayerController::sameStreamAgainGetsANewMaster()
{
    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures_.hlsFolder());
    const QString master = QStringLiteral("/hls/master.m3u8");
    const CacheHome home;
    const QString folder = CacheHome::playerFolder();
    TestPlayer player(silent());
    QCOMPARE(rightsOf(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Recorder recorder(player);
    waitForTask(player.open(onDemand(server.url(master))));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QCOMPARE(filesIn(folder).size(), 3);
    waitForTask(player.stop());
    QCOMPARE(filesIn(folder), QStringList{});

    const qsizetype published = recorder.snapshots.size();
    waitForTask(player.open(onDemand(server.url(master))));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    for (qsizetype i = published; i < recorder.snapshots.size(); ++i) {
        QCOMPARE_NE(recorder.snapshots[i].status, PlayerStatus::reconnecting);
    }
    QCOMPARE(requestsFor(server, master), 1);
    const QStringList second = filesIn(folder);
    QCOMPARE(second.size(), 3);
    for (const QString& name : second) {
        QCOMPARE(rightsOf(folder + QLatin1Char('/') + name), QFile::ReadOwner | QFile::WriteOwner);
    }
    waitForTask(player.dispose());
    QCOMPARE(filesIn(folder), QStringList{});
}

// What a stopped run left goes at the next start: its playlist files a day old. Fresh ones may be a
// running player's, and the engine's cache files are its own.
void TestMpvPlayerController::staleFilesOfEarlierRunsAreRemoved()
{
    QTemporaryDir folder;
    const QDateTime now = QDateTime::currentDateTime();
    const QList<std::pair<QString, QDateTime>> files{{"hls-a1b2c3d4e5f6.m3u8", now.addDays(-2)},
                                                     {"hls-f6e5d4c3b2a1.m3u8", now.addSecs(-60)},
                                                     {"cache-old", now.addDays(-2)}};
    for (const auto& [name, written] : files) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("#EXTM3U\n") > 0 && file.flush());
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    removeStalePlaylistFiles(folder.path(), now);
    QCOMPARE(filesIn(folder.path()), (QStringList{"cache-old", "hls-f6e5d4c3b2a1.m3u8"}));
}

void TestMpvPlayerController::timeShift()
{
    HttpTestServer server;
    server.serveFile(QStringLiteral("/live.ts"), fixtures_.longTs());
    TestPlayer player(silent());
    waitForTask(player.open(live(server.url(QStringLiteral("/live.ts")))));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QVERIFY(player.snapshot().atLiveEdge());

    waitForTask(player.pause());
    QVERIFY(player.snapshot().pausedAt);
    QCOMPARE(player.snapshot().status, PlayerStatus::playing);
    QTest::qWait(2500);
    waitForTask(player.resume());
    const auto behind = player.snapshot().behindLive;
    QVERIFY2(behind >= 2500ms, qPrintable(QString::number(behind.count())));
    QVERIFY(!player.snapshot().pausedAt);
    QVERIFY(!player.snapshot().atLiveEdge());

    // Going back adds to the delay; going forward less than the delay takes from it.
    waitForTask(player.seekBy(-2s));
    QCOMPARE(player.snapshot().behindLive, behind + 2s);
    waitForTask(player.seekBy(1s));
    QCOMPARE(player.snapshot().behindLive, behind + 1s);

    // Going forward past the live edge reopens the stream at the edge.
    const qsizetype requests = requestsFor(server, QStringLiteral("/live.ts"));
    waitForTask(player.seekBy(10s));
    QCOMPARE(player.snapshot().behindLive, 0ms);
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    QVERIFY(requestsFor(server, QStringLiteral("/live.ts")) > requests);
    QVERIFY(player.snapshot().atLiveEdge());
    waitForTask(player.dispose());
}

void TestMpvPlayerController::stopPublishesInitialSnapshot()
{
    TestPlayer player(silent());
    Recorder recorder(player);
    waitForTask(player.open(onDemand(fixtures_.mp4WithTracks())));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);

    waitForTask(player.stop());
    QCOMPARE(player.snapshot(), PlayerSnapshot{});
    const qsizetype published = recorder.snapshots.size();
    QTest::qWait(500);
    // Whatever the engine still reports about the stopped stream changes nothing.
    for (qsizetype i = published; i < recorder.snapshots.size(); ++i) {
        QCOMPARE(recorder.snapshots[i].status, PlayerStatus::idle);
    }
    waitForTask(player.dispose());
}

// The stop's answer comes after the next stream was opened: the player tells of that stream, not of
// the stop.
void TestMpvPlayerController::openWhileStoppingPlays()
{
    TestPlayer player(silent());
    waitForTask(player.open(onDemand(fixtures_.mp4WithTracks())));
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    auto stopping = player.stop();
    waitForTask(player.open(onDemand(fixtures_.mkvWithSubtitle())));
    waitForTask(std::move(stopping));
    QCOMPARE_NE(player.snapshot().status, PlayerStatus::idle);
    QTRY_COMPARE_WITH_TIMEOUT(player.snapshot().status, PlayerStatus::playing, eventTimeout);
    waitForTask(player.dispose());
}

void TestMpvPlayerController::reportsEngineVersions()
{
    TestPlayer player(silent());
    const EngineVersions versions = waitForTask(player.engineVersions());
    QVERIFY(versions.mpv && versions.mpv->startsWith(QLatin1String("mpv ")));
    QVERIFY(versions.ffmpeg && !versions.ffmpeg->isEmpty());
    waitForTask(player.dispose());
}

// Gives the tests an event loop, which the sockets, timers and signals need, without a GUI
// application. The moc include below is required because the class with Q_OBJECT is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TestMpvPlayerController)
#include "tst_mpv_player_controller.moc"
