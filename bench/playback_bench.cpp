// Times how soon playback starts: from `open` to the first positive position (the status playing) of
// a local MP4, a loopback HLS set and a loopback MPEG-TS stream, and the same for the mpv command-line
// player on the same input as the baseline; then the zap, `open` of the next stream while one plays.
// No video view exists here, so the engine decodes no video (vid=no, vo=null). The baseline gets
// --vid=no as well, so that both do the same work, and the figures say "novideo"; mpv decoding the
// video to vo=null is printed beside them for reference.
// Then what playing a channel whose HLS playlist is huge costs in resident memory: a master far past
// what the player reads, at an address that says it is a playlist and at one that does not; a variant
// playlist as large behind a small master; and a master just within the limit, which the player reads
// and reduces.
// Prints one "name value unit" line per figure; progress goes to stderr.

#include "bench_support.h"
#include "command_line_player.h"
#include "hls_fixtures.h"
#include "http_test_server.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "media_fixtures.h"
#include "test_player.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int runs = 5;
constexpr std::chrono::milliseconds waitLimit = 20s;
const QString userAgent = CommandLinePlayer::userAgent;

struct Input {
    QByteArray label;
    StreamRequest request;
};

double elapsedMs(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Runs the event loop until `done` holds; the handlers that change what it checks quit the loop.
void runUntil(QEventLoop& loop, const std::function<bool()>& done, const std::string& what)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(waitLimit);
    while (!done() && deadline.isActive()) {
        loop.exec();
    }
    if (!done()) {
        throw std::runtime_error(what + " took longer than 20 s");
    }
}

// No sound card here; the null output still plays in real time.
MpvPlayerSettings silent()
{
    return {.audioOutput = "null"};
}

// Milliseconds from `open` to the first positive position of the stream it opens. Waits as well for
// the status playing that this position brings, and throws when the stream fails instead.
double timeOpen(MpvPlayerController& player, const StreamRequest& request)
{
    QEventLoop loop;
    QElapsedTimer timer;
    std::optional<double> firstPositionMs;
    bool playing = false;
    bool failed = false;
    // Positions of the stream being left are no longer reported once open is called.
    QObject::connect(&player, &PlayerController::positions, &loop, [&](std::chrono::milliseconds position) {
        if (position > 0ms && !firstPositionMs) {
            firstPositionMs = elapsedMs(timer);
            loop.quit();
        }
    });
    // open publishes loading before anything else, so a playing status seen here is the new stream's.
    QObject::connect(&player, &PlayerController::snapshots, &loop, [&](const PlayerSnapshot& snapshot) {
        playing = playing || snapshot.status == PlayerStatus::playing;
        failed = snapshot.status == PlayerStatus::error;
        loop.quit();
    });
    timer.start();
    waitForTask(player.open(request));
    runUntil(
        loop, [&] { return failed || (firstPositionMs && playing); }, "playing " + request.url.toStdString());
    if (failed) {
        throw std::runtime_error("the player could not play " + request.url.toStdString());
    }
    return *firstPositionMs;
}

struct FirstOpen {
    double readyMs = 0; // construction until the engine answers
    double openMs = 0;
};

// A player made for this one open, as when the first channel is tuned: it is ready (its engine has
// answered a question) before the time of `open` starts.
FirstOpen timeFirstOpen(const StreamRequest& request)
{
    QElapsedTimer timer;
    timer.start();
    TestPlayer player(silent());
    waitForTask(player.engineVersions());
    FirstOpen result;
    result.readyMs = elapsedMs(timer);
    result.openMs = timeOpen(player, request);
    waitForTask(player.dispose());
    return result;
}

// Our player and the baseline take turns, so that load from elsewhere on the machine hits both alike.
void timeFirstPlayback(const Input& input, std::vector<double>& engineReadyMs, std::vector<double>& mpvIpcMs)
{
    std::fprintf(stderr, "playing the %s input\n", input.label.constData());
    std::vector<double> ours;
    std::vector<double> mpv;
    std::vector<double> mpvAfterIpc;
    std::vector<double> mpvWithVideo;
    for (int run = 0; run < runs; ++run) {
        const FirstOpen open = timeFirstOpen(input.request);
        engineReadyMs.push_back(open.readyMs);
        ours.push_back(open.openMs);

        CommandLinePlayer baseline(input.request.url, CommandLinePlayer::Video::none);
        mpv.push_back(baseline.firstPositionMs());
        mpvAfterIpc.push_back(baseline.firstPositionMs() - baseline.ipcMs());
        mpvIpcMs.push_back(baseline.ipcMs());
        baseline.quit();

        CommandLinePlayer withVideo(input.request.url, CommandLinePlayer::Video::discard);
        mpvWithVideo.push_back(withVideo.firstPositionMs());
        withVideo.quit();
    }
    const QByteArray name = "playback_" + input.label;
    printFigure(name + "_novideo_ms", median(ours), "ms");
    // mpv's own figure counts its process start-up; after_ipc counts from its IPC socket answering.
    printFigure(name + "_novideo_mpv_ms", median(mpv), "ms");
    printFigure(name + "_novideo_mpv_after_ipc_ms", median(mpvAfterIpc), "ms");
    printFigure(name + "_novideo_vs_mpv", median(ours) / median(mpv), "ratio", 2);
    printFigure(name + "_novideo_vs_mpv_after_ipc", median(ours) / median(mpvAfterIpc), "ratio", 2);
    printFigure(name + "_video_mpv_ms", median(mpvWithVideo), "ms");
}

// Zaps back and forth between two streams on one player, as the channel keys do.
void timeZaps(const Input& from, const Input& to)
{
    std::fprintf(stderr, "zapping between the %s and %s inputs\n", from.label.constData(),
                 to.label.constData());
    std::vector<double> oursThere;
    std::vector<double> oursBack;
    {
        TestPlayer player(silent());
        waitForTask(player.engineVersions());
        timeOpen(player, from.request);
        for (int run = 0; run < runs; ++run) {
            oursThere.push_back(timeOpen(player, to.request));
            oursBack.push_back(timeOpen(player, from.request));
        }
        waitForTask(player.dispose());
    }
    std::vector<double> mpvThere;
    std::vector<double> mpvBack;
    CommandLinePlayer baseline(from.request.url, CommandLinePlayer::Video::none);
    for (int run = 0; run < runs; ++run) {
        mpvThere.push_back(baseline.zap(to.request.url));
        mpvBack.push_back(baseline.zap(from.request.url));
    }
    baseline.quit();

    const auto print = [](const QByteArray& name, const std::vector<double>& ours,
                          const std::vector<double>& mpv) {
        printFigure(name + "_novideo_ms", median(ours), "ms");
        printFigure(name + "_novideo_mpv_ms", median(mpv), "ms");
        printFigure(name + "_novideo_vs_mpv", median(ours) / median(mpv), "ratio", 2);
    };
    print("playback_zap_" + from.label + "_to_" + to.label, oursThere, mpvThere);
    print("playback_zap_" + to.label + "_to_" + from.label, oursBack, mpvBack);
}

// Where the huge playlist is: the master at an address ending in .m3u8 or at one without it, or the
// variant playlist a small master names.
enum class LargePlaylist { master, bareMaster, variant };

// The resident growth while a channel with a playlist of this many megabytes opens, until the player
// has done with it: it failed, or its variant (which the server lacks) failed to open.
void measureLargePlaylist(HttpTestServer& server, const QTemporaryDir& folder, int megabytes,
                          LargePlaylist kind)
{
    const QByteArray size = QByteArray::number(megabytes) + "mb";
    const QByteArray label = kind == LargePlaylist::master       ? "master_" + size
                             : kind == LargePlaylist::bareMaster ? "bare_master_" + size
                                                                 : "variant_" + size;
    std::fprintf(stderr, "opening a channel with a %s playlist\n", label.constData());
    const QString file =
        writeLargeMaster(folder.filePath(QString::fromLatin1(label + ".m3u8")), qint64(megabytes) << 20);
    if (file.isEmpty()) {
        throw std::runtime_error("cannot write the large playlist");
    }
    QString path = QStringLiteral("/") + QString::fromLatin1(label);
    if (kind == LargePlaylist::variant) {
        server.serveFile(QStringLiteral("/large-variant.m3u8"), file);
        server.serveBytes(path + QStringLiteral(".m3u8"),
                          "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000\nlarge-variant.m3u8\n");
        path += QStringLiteral(".m3u8");
    } else {
        if (kind == LargePlaylist::master) {
            path += QStringLiteral(".m3u8");
        }
        server.serveFile(path, file);
    }
    TestPlayer player(silent());
    waitForTask(player.engineVersions());
    const MeasuredRun run = measureRun([&] {
        QEventLoop loop;
        QObject::connect(&player, &PlayerController::snapshots, &loop, &QEventLoop::quit);
        waitForTask(player.open({.url = server.url(path), .userAgent = userAgent}));
        runUntil(
            loop,
            [&] {
                const PlayerStatus status = player.snapshot().status;
                return status == PlayerStatus::error || status == PlayerStatus::reconnecting;
            },
            "opening the large playlist");
    });
    const double after = statusMb("VmRSS");
    waitForTask(player.dispose());
    const QByteArray name = "playback_hls_" + label;
    printFigure(name + "_peak_growth_mb", run.peakMb - run.residentBeforeMb, "MB");
    printFigure(name + "_growth_mb", after - run.residentBeforeMb, "MB");
    printFigure(name + "_ms", run.ms, "ms");
}

void run()
{
    std::fprintf(stderr, "making the test media\n");
    MediaFixtures fixtures;
    HttpTestServer server;
    server.serveFolder(QStringLiteral("/hls"), fixtures.hlsFolder());
    server.serveFile(QStringLiteral("/live.ts"), fixtures.longTs());
    const Input mp4{"mp4", {.url = fixtures.mp4WithTracks(), .userAgent = userAgent, .live = false}};
    const Input hls{"hls", {.url = server.url(QStringLiteral("/hls/master.m3u8")), .userAgent = userAgent}};
    const Input ts{"ts", {.url = server.url(QStringLiteral("/live.ts")), .userAgent = userAgent}};

    std::vector<double> engineReadyMs;
    std::vector<double> mpvIpcMs;
    for (const Input* input : {&mp4, &hls, &ts}) {
        timeFirstPlayback(*input, engineReadyMs, mpvIpcMs);
    }
    // What each side spends before it can be asked to play: our engine made and answering, the mpv
    // process started and its IPC socket answering.
    printFigure("playback_engine_ready_ms", median(engineReadyMs), "ms");
    printFigure("playback_mpv_ipc_ready_ms", median(mpvIpcMs), "ms");

    timeZaps(ts, hls);

    QTemporaryDir folder;
    measureLargePlaylist(server, folder, 100, LargePlaylist::master);
    measureLargePlaylist(server, folder, 100, LargePlaylist::bareMaster);
    measureLargePlaylist(server, folder, 100, LargePlaylist::variant);
    measureLargePlaylist(server, folder, 15, LargePlaylist::master);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    try {
        run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "playback_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
