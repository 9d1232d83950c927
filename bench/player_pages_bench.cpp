// The full-screen player page as a user runs it: the real program in this process with its real
// window, full screen on a 1920x1080 display. First the zap: from the channel key to the next channel
// playing, between loopback MPEG-TS streams. Then the rendering: a 1080p 30 fps file played to its
// end, with the frames the engine dropped or showed late, the CPU time and the memory of the process.
// The mpv command-line player does the same with its GPU output full screen on the same display as the
// baseline; under Xvfb the pictures are drawn by a software rasteriser, so the absolute figures say
// little and the ratios to the baseline are the figures to watch.
// Prints one "name value unit" line per figure; progress goes to stderr. Run it under
// xvfb-run -a -s "-screen 0 1920x1080x24".

#include "app/player_state.h"
#include "bench_support.h"
#include "command_line_player.h"
#include "corvina_app.h"
#include "features/player/player_screen.h"
#include "http_test_server.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "interface_test_main.h"
#include "media_fixtures.h"
#include "quick_items.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr int zaps = 5;
const QStringList channelNames{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
// The rendering file lasts 20 s: its end comes well before this.
constexpr std::chrono::milliseconds fileLimit = 60s;

double elapsedMs(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// Runs the event loop until `done` holds, looking every 10 ms. The loop sleeps in between, so the
// wait adds no CPU time of its own to what is measured.
void waitUntil(const std::function<bool()>& done, const std::string& what,
               std::chrono::milliseconds limit = 20s)
{
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || timer.elapsed() > limit.count()) {
            loop.quit();
        }
    });
    poll.start(10ms);
    if (!done()) {
        loop.exec();
    }
    if (!done()) {
        throw std::runtime_error(what + " took longer than " + std::to_string(limit.count()) + " ms");
    }
}

// User and system time of this process, every thread.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

FrameStatistics operator-(const FrameStatistics& end, const FrameStatistics& start)
{
    return {.droppedByOutput = end.droppedByOutput - start.droppedByOutput,
            .droppedByDecoder = end.droppedByDecoder - start.droppedByDecoder,
            .delayed = end.delayed - start.delayed,
            .mistimed = end.mistimed - start.mistimed};
}

// What the engine counted and the CPU time spent over the file, from its first position to its end.
struct Rendering {
    FrameStatistics frames;
    double cpuSeconds = 0;
};

// The same counts from the mpv command-line player; one it does not report is 0, as with our engine.
FrameStatistics mpvFrameStatistics(CommandLinePlayer& player)
{
    const auto count = [&](const char* name) { return qint64(player.property(name).value_or(0)); };
    return {.droppedByOutput = count("frame-drop-count"),
            .droppedByDecoder = count("decoder-frame-drop-count"),
            .delayed = count("vo-delayed-frame-count"),
            .mistimed = count("mistimed-frame-count")};
}

// Counts compared with one added to each, so that none against none is 1 and none divides nothing.
double countRatio(qint64 ours, qint64 theirs)
{
    return double(ours + 1) / double(theirs + 1);
}

// The program, its window showing the full-screen page, and what a user does there.
class Program {
public:
    explicit Program(const QString& playlist);

    void playChannel(const QString& name);
    void openFullScreenPage();
    // Milliseconds from the channel key to the first positive position of the channel it opens, less
    // the page's zap delay, which waits for the keys to rest.
    double zapByKey();
    // Plays the file in the page from its start to its end.
    Rendering playFile(const QString& path);
    // The resident memory halfway through the last file played.
    double residentMb() const { return residentMb_; }

private:
    QString playingName() const;
    PlayerController& player() const { return app_->playerState()->player(); }
    QQuickItem* waitForShown(const char* objectName);

    std::unique_ptr<CorvinaApp> app_;
    QQuickView* view_ = nullptr;
    MpvPlayerController* engine_ = nullptr;
    double residentMb_ = 0;
};

Program::Program(const QString& playlist)
    : app_(std::make_unique<CorvinaApp>(MpvPlayerSettings{.audioOutput = "null"}))
{
    if (!waitForTask(app_->start({QStringLiteral("--add-source=") + playlist}))) {
        throw std::runtime_error("the program did not start");
    }
    view_ = app_->window();
    engine_ = qobject_cast<MpvPlayerController*>(&player());
    if (!engine_) {
        throw std::runtime_error("the program plays with another player than libmpv");
    }
    waitUntil([this] { return view_->isExposed(); }, "showing the window");
    waitForShown("channelRows");
}

QString Program::playingName() const
{
    const auto& playing = app_->playerState()->nowPlaying().nowPlaying();
    return playing ? playing->channel.name : QString();
}

QQuickItem* Program::waitForShown(const char* objectName)
{
    QQuickItem* item = nullptr;
    waitUntil([&] { return (item = findShown(*view_, QString::fromLatin1(objectName))) != nullptr; },
              std::string("showing ") + objectName);
    return item;
}

void Program::playChannel(const QString& name)
{
    QQuickItem* list = waitForShown("channelRows");
    QQuickItem* row = nullptr;
    waitUntil(
        [&] {
            for (QQuickItem* candidate : findItems(*list, QStringLiteral("channelRow"))) {
                if (candidate->isVisible() && candidate->property("name").toString() == name) {
                    row = candidate;
                }
            }
            return row != nullptr;
        },
        "listing " + name.toStdString());
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(row));
    waitUntil([&] { return playingName() == name && player().position() > 0ms; },
              "playing " + name.toStdString());
}

void Program::openFullScreenPage()
{
    QTest::mouseMove(view_, centreOf(waitForShown("previewPlayer")));
    QTest::mouseClick(view_, Qt::LeftButton, {}, centreOf(waitForShown("previewFullscreenButton")));
    waitForShown("fullscreenPlayer");
    // The page's key for full-screen mode; the window then covers the screen.
    if (!keepActive(*view_)) {
        throw std::runtime_error("the window could not be made active");
    }
    QTest::keyClick(view_, Qt::Key_F);
    waitUntil([&] { return view_->visibility() == QWindow::FullScreen; }, "going full screen");
    // Xvfb has no window manager to make a full-screen window cover the screen: it is done here.
    const QRect screen = view_->screen()->geometry();
    view_->setGeometry(screen);
    waitUntil([&] { return view_->geometry() == screen && view_->rootObject()->width() == screen.width(); },
              "filling the screen");
    std::fprintf(stderr, "the page fills the %dx%d screen\n", screen.width(), screen.height());
}

double Program::zapByKey()
{
    const QString before = playingName();
    QElapsedTimer timer;
    bool opened = false;
    std::optional<double> playingMs;
    QObject watch;
    // open publishes loading before anything else, once the channel playing is the new one; positions
    // of the channel left are no longer reported from then on.
    QObject::connect(&player(), &PlayerController::snapshots, &watch, [&](const PlayerSnapshot& snapshot) {
        opened = opened || (snapshot.status == PlayerStatus::loading && playingName() != before);
    });
    QObject::connect(&player(), &PlayerController::positions, &watch,
                     [&](std::chrono::milliseconds position) {
                         if (opened && position > 0ms && !playingMs) {
                             playingMs = elapsedMs(timer);
                         }
                     });
    if (!keepActive(*view_)) {
        throw std::runtime_error("the window could not be made active");
    }
    timer.start();
    QTest::keyClick(view_, Qt::Key_Down);
    waitUntil([&] { return playingMs.has_value(); }, "zapping from " + before.toStdString());
    const double ms = *playingMs - double(PlayerScreen::zapDelay.count());
    std::fprintf(stderr, "zapped from %s to %s: %.1f ms\n", qPrintable(before), qPrintable(playingName()),
                 ms);
    return ms;
}

Rendering Program::playFile(const QString& path)
{
    bool opened = false;
    bool started = false;
    bool halfway = false;
    bool ended = false;
    QObject watch;
    QObject::connect(&player(), &PlayerController::snapshots, &watch, [&](const PlayerSnapshot& snapshot) {
        opened = opened || snapshot.status == PlayerStatus::loading;
        ended = ended || (opened && snapshot.status == PlayerStatus::ended);
    });
    QObject::connect(&player(), &PlayerController::positions, &watch,
                     [&](std::chrono::milliseconds position) {
                         started = started || (opened && position > 0ms);
                         halfway = halfway || (started && position >= 10s);
                     });
    app_->playerState()->nowPlaying().playFile(path);
    waitUntil([&] { return started; }, "playing " + path.toStdString());
    const FrameStatistics startFrames = waitForTask(engine_->frameStatistics());
    const double startCpu = cpuSeconds();
    waitUntil([&] { return halfway; }, "playing half of " + path.toStdString());
    residentMb_ = statusMb("VmRSS");
    waitUntil([&] { return ended; }, "playing to the end of " + path.toStdString(), fileLimit);
    const double endCpu = cpuSeconds();
    if (!findShown(*view_, QStringLiteral("fullscreenPlayer")) ||
        view_->visibility() != QWindow::FullScreen) {
        throw std::runtime_error("the full-screen page was left while the file played");
    }
    return {.frames = waitForTask(engine_->frameStatistics()) - startFrames, .cpuSeconds = endCpu - startCpu};
}

// The same for the mpv command-line player: the file played full screen from its first position to
// its end.
Rendering playWithMpv(const QString& path)
{
    CommandLinePlayer mpv(path, CommandLinePlayer::Video::screen);
    const FrameStatistics startFrames = mpvFrameStatistics(mpv);
    const double startCpu = mpv.cpuSeconds();
    mpv.waitForEnd(fileLimit);
    const Rendering rendering{.frames = mpvFrameStatistics(mpv) - startFrames,
                              .cpuSeconds = mpv.cpuSeconds() - startCpu};
    mpv.quit();
    return rendering;
}

void printRendering(const Rendering& ours, const Rendering& mpv)
{
    const auto print = [](const QByteArray& name, qint64 ours, qint64 theirs) {
        printFigure("player_pages_render_" + name, double(ours), "frames", 0);
        printFigure("player_pages_render_" + name + "_mpv", double(theirs), "frames", 0);
        printFigure("player_pages_render_" + name + "_vs_mpv", countRatio(ours, theirs), "ratio", 2);
    };
    print("dropped_by_output", ours.frames.droppedByOutput, mpv.frames.droppedByOutput);
    print("dropped_by_decoder", ours.frames.droppedByDecoder, mpv.frames.droppedByDecoder);
    print("delayed", ours.frames.delayed, mpv.frames.delayed);
    print("mistimed", ours.frames.mistimed, mpv.frames.mistimed);
    printFigure("player_pages_render_cpu_s", ours.cpuSeconds, "s", 2);
    printFigure("player_pages_render_cpu_mpv_s", mpv.cpuSeconds, "s", 2);
    printFigure("player_pages_render_cpu_vs_mpv", ours.cpuSeconds / mpv.cpuSeconds, "ratio", 2);
}

QString writePlaylist(const QTemporaryDir& folder, const QStringList& urls)
{
    QFile playlist(folder.filePath(QStringLiteral("live.m3u")));
    QByteArray text = "#EXTM3U\n";
    for (int i = 0; i < urls.size(); ++i) {
        text +=
            "#EXTINF:-1 group-title=\"Live\"," + channelNames[i].toUtf8() + '\n' + urls[i].toUtf8() + '\n';
    }
    if (!playlist.open(QIODevice::WriteOnly) || playlist.write(text) != text.size()) {
        throw std::runtime_error("cannot write the playlist");
    }
    return playlist.fileName();
}

void run()
{
    std::fprintf(stderr, "making the test media\n");
    MediaFixtures fixtures;
    const QString film = fixtures.fullHdMp4();
    HttpTestServer server;
    QStringList urls;
    for (const QString& name : channelNames) {
        const QString path = QLatin1Char('/') + name.toLower() + QStringLiteral(".ts");
        server.serveFile(path, fixtures.longTs());
        urls.append(server.url(path));
    }
    QTemporaryDir folder;
    const QString playlist = writePlaylist(folder, urls);

    std::vector<double> ourZaps;
    Rendering ourRendering;
    double residentMb = 0;
    {
        std::fprintf(stderr, "starting the program\n");
        Program program(playlist);
        program.playChannel(channelNames.first());
        program.openFullScreenPage();
        for (int i = 0; i < zaps; ++i) {
            // Each zap leaves a channel that has been playing a while.
            QTest::qWait(1000);
            ourZaps.push_back(program.zapByKey());
        }
        std::fprintf(stderr, "playing the 1080p file in the page\n");
        ourRendering = program.playFile(film);
        residentMb = program.residentMb();
    }

    std::fprintf(stderr, "zapping with mpv\n");
    std::vector<double> mpvZaps;
    {
        CommandLinePlayer mpv(urls.first(), CommandLinePlayer::Video::screen);
        for (int i = 0; i < zaps; ++i) {
            const qsizetype next = (i + 1) % urls.size();
            QTest::qWait(1000);
            mpvZaps.push_back(mpv.zap(urls[next]));
            std::fprintf(stderr, "mpv zapped to %s: %.1f ms\n", qPrintable(channelNames[next]),
                         mpvZaps.back());
        }
        mpv.quit();
    }
    std::fprintf(stderr, "playing the 1080p file with mpv\n");
    const Rendering mpvRendering = playWithMpv(film);

    printFigure("player_pages_zap_key_to_playing_ms", median(ourZaps), "ms");
    printFigure("player_pages_zap_mpv_fs_video_ms", median(mpvZaps), "ms");
    printFigure("player_pages_zap_vs_mpv_fs_video", median(ourZaps) / median(mpvZaps), "ratio", 2);
    printRendering(ourRendering, mpvRendering);
    printFigure("player_pages_resident_mb", residentMb, "MB");
}

} // namespace

int main(int argc, char* argv[])
{
    return runInterface(argc, argv, [] {
        try {
            run();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "player_pages_bench: %s\n", error.what());
            return 1;
        }
        return 0;
    });
}
