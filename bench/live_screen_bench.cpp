// The live screen over a large user's store (500k channels by default), in this process with the
// real root and window: how long a search keystroke takes to reach the screen, how steady the frames
// are while the channel list is flung, how much memory the running program holds, and the frames
// while a 175 MB guide downloads and is imported.
// Prints one "name value unit" line per figure; run it under xvfb-run.

#include "app/app_state.h"
#include "app/guide_state.h"
#include "bench_support.h"
#include "core/local_time_zone.h"
#include "corvina_app.h"
#include "data/db/app_database.h"
#include "generated_store.h"
#include "http_test_server.h"
#include "infrastructure/player/mpv_video_item.h"
#include "interface_bench.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <vector>

namespace {

constexpr int searchRuns = 5;

// From the keystroke to the first frame drawn with the list at its new length. The basic render loop
// draws on this thread, so a frame sees every change made before it.
double searchKeystroke(QQuickView& view, QQuickItem* field, QQuickItem* list, char key)
{
    const int before = list->property("count").toInt();
    bool drawn = false;
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, &view,
                                         [&] { drawn = drawn || list->property("count").toInt() != before; });
    QElapsedTimer timer;
    timer.start();
    field->forceActiveFocus();
    QTest::keyClick(&view, key);
    double listed = -1;
    waitUntil([&] {
        if (listed < 0 && list->property("count").toInt() != before) {
            listed = timer.nsecsElapsed() / 1e6;
        }
        return drawn;
    });
    std::fprintf(stderr, "listed at %.1f\n", listed);
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(frames);
    return ms;
}

// The items of that name under `item` in the visual tree: list delegates are not QObject children of
// their list.
void collectNamed(QQuickItem* item, QLatin1String name, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name) {
            found.append(child);
        }
        collectNamed(child, name, found);
    }
}

// The topmost row shown.
QQuickItem* firstRow(QQuickItem* list)
{
    QList<QQuickItem*> rows;
    collectNamed(list, QLatin1String("channelRow"), rows);
    const qreal top = list->mapToScene(QPointF()).y();
    QQuickItem* first = nullptr;
    for (QQuickItem* row : rows) {
        const qreal y = row->mapToScene(QPointF()).y();
        if (row->isVisible() && y >= top && (!first || y < first->mapToScene(QPointF()).y())) {
            first = row;
        }
    }
    if (!first) {
        throw std::runtime_error("no row shown");
    }
    return first;
}

struct FavoriteToggle {
    double ms;     // from the click on the star to the first frame that shows it changed
    int listReads; // how often the list of every channel was read again for it
};

FavoriteToggle toggleFavorite(QQuickView& view, QQuickItem* list, ChannelListModel& model)
{
    QQuickItem* row = firstRow(list);
    QList<QQuickItem*> stars;
    collectNamed(row, QLatin1String("favoriteButton"), stars);
    QQuickItem* star = stars.value(0);
    if (!star) {
        throw std::runtime_error("no star on the row");
    }
    const bool before = row->property("favorite").toBool();
    int listReads = 0;
    const auto reset = QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++listReads; });
    const auto changed = QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++listReads; });
    bool drawn = false;
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        drawn = drawn || row->property("favorite").toBool() != before;
    });
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      star->mapToScene(QPointF(star->width() / 2, star->height() / 2)).toPoint());
    waitUntil([&] { return drawn; });
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(frames);
    // A read of the whole list that the change started lands within this, even at 500k channels.
    QTest::qWait(2500);
    QObject::disconnect(reset);
    QObject::disconnect(changed);
    return {ms, listReads};
}

// A guide of 3,000 channels over 7 days from six hours ago, half-hour programmes: about 175 MB.
void writeGuide(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write the guide");
    }
    const QDateTime first = QDateTime::currentDateTimeUtc().addSecs(-6 * 3600);
    const auto stamp = [](const QDateTime& time) {
        return time.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + " +0000";
    };
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv>\n";
    constexpr int guideChannels = 3'000;
    constexpr int halfHours = 7 * 48;
    for (int channel = 0; channel < guideChannels; ++channel) {
        text += "<channel id=\"ch" + QByteArray::number(channel) + "\"><display-name>Channel " +
                QByteArray::number(channel) + "</display-name></channel>\n";
    }
    for (int channel = 0; channel < guideChannels; ++channel) {
        for (int slot = 0; slot < halfHours; ++slot) {
            const QDateTime start = first.addSecs(slot * 1800);
            text += "<programme start=\"" + stamp(start) + "\" stop=\"" + stamp(start.addSecs(1800)) +
                    "\" channel=\"ch" + QByteArray::number(channel) + "\"><title>Programme " +
                    QByteArray::number(slot) +
                    "</title><desc>An episode of the evening magazine, with "
                    "the week's news and guests.</desc></programme>\n";
        }
        if (text.size() > (4 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    text += "</tv>\n";
    if (file.write(text) < 0 || !file.flush()) {
        throw std::runtime_error("cannot write the guide");
    }
}

// Frames while the guide downloads from loopback and is imported. The channel list is flung all
// the while, so that a frame is always due and a stalled UI thread shows as a long gap.
void measureGuideImport(CorvinaApp& corvina, QQuickView& view, QQuickItem* list, const QString& folder)
{
    const QString guide = folder + QStringLiteral("/guide.xml");
    writeGuide(guide);
    printFigure("live_guide_xml_mb", QFileInfo(guide).size() / (1024.0 * 1024.0), "MB");
    // The server answers from a thread of its own: a remote one costs the program's UI thread nothing.
    QThread serverThread;
    QObject serverSide;
    serverSide.moveToThread(&serverThread);
    serverThread.start();
    std::unique_ptr<HttpTestServer> server;
    const auto onServerThread = [&](const std::function<void()>& call) {
        QMetaObject::invokeMethod(&serverSide, call, Qt::BlockingQueuedConnection);
    };
    onServerThread([&] {
        server = std::make_unique<HttpTestServer>();
        server->serveFile(QStringLiteral("/guide.xml"), guide);
    });
    const auto stopServer = qScopeGuard([&] {
        onServerThread([&] { server.reset(); });
        serverThread.quit();
        serverThread.wait();
    });
    GuideState& state = corvina.state()->guide();
    state.epgUrls().add(server->url(QStringLiteral("/guide.xml")));

    bool down = false;
    QTimer flinger;
    const auto fling = [&] {
        down = !down;
        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, down ? -6000 : 6000));
    };
    QObject::connect(&flinger, &QTimer::timeout, list, fling);
    std::fprintf(stderr, "importing a guide while flinging the channel list\n");
    QElapsedTimer timer;
    timer.start();
    // The list is moving before the first interval is taken and never comes to rest: each fling is
    // reversed long before it would end.
    fling();
    flinger.start(700);
    printFrames("live_guide_import",
                frameIntervals(view, [&] { waitForTask(state.epgController().refresh()); }));
    flinger.stop();
    printFigure("live_guide_import_ms", timer.nsecsElapsed() / 1e6, "ms");
    printFigure("live_guide_import_peak_resident_mb", statusMb("VmHWM"), "MB");
}

void run(qint64 channels)
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toLocal8Bit());
    const QString folder = home.filePath(QStringLiteral("data/Corvina"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/iptv.db");
    generateStore(path, channels);
    // The generated addresses lead nowhere: no refresh while the benchmark runs.
    AppDatabase::open(path)->setSetting(QStringLiteral("auto_refresh_hours"), QStringLiteral("0"));

    CorvinaApp corvina;
    if (!waitForTask(corvina.start({}))) {
        throw std::runtime_error("the program did not start");
    }
    QQuickView& view = *corvina.window();
    QQuickItem* list = shownItem(view, "channelRows");
    waitUntil([&] { return list->property("count").toInt() > 0; });
    printFigure("live_list_rows", list->property("count").toInt(), "rows", 0);
    QTest::qWait(500);

    // "news 1", timed at its 1st, 2nd, 3rd and 6th character: each of those changes the list's length.
    std::fprintf(stderr, "typing into the channel search, %d runs\n", searchRuns);
    QQuickItem* field = shownItem(view, "channelSearch");
    const int all = list->property("count").toInt();
    std::vector<double> oneChar;
    std::vector<double> twoChars;
    std::vector<double> threeChars;
    std::vector<double> sixChars;
    for (int i = 0; i < searchRuns; ++i) {
        oneChar.push_back(searchKeystroke(view, field, list, 'n'));
        twoChars.push_back(searchKeystroke(view, field, list, 'e'));
        threeChars.push_back(searchKeystroke(view, field, list, 'w'));
        QTest::keyClick(&view, 's');
        QTest::keyClick(&view, ' ');
        QTest::qWait(1500);
        sixChars.push_back(searchKeystroke(view, field, list, '1'));
        for (int key = 0; key < 6; ++key) {
            QTest::keyClick(&view, Qt::Key_Backspace);
        }
        waitUntil([&] { return list->property("count").toInt() == all; });
        QTest::qWait(300);
    }
    printFigure("live_search_1_char_to_frame_ms", median(oneChar), "ms");
    printFigure("live_search_2_chars_to_frame_ms", median(twoChars), "ms");
    printFigure("live_search_3_chars_to_frame_ms", median(threeChars), "ms");
    printFigure("live_search_6_chars_to_frame_ms", median(sixChars), "ms");

    std::fprintf(stderr, "toggling a favourite, %d runs\n", searchRuns * 2);
    std::vector<double> toggles;
    int listReads = 0;
    for (int i = 0; i < searchRuns * 2; ++i) {
        const FavoriteToggle toggle = toggleFavorite(view, list, corvina.state()->channelList());
        toggles.push_back(toggle.ms);
        listReads += toggle.listReads;
    }
    printFigure("live_favorite_toggle_to_frame_ms", median(toggles), "ms");
    printFigure("live_favorite_toggle_list_reads", listReads, "reads", 0);

    std::fprintf(stderr, "flinging the channel list\n");
    printFrames("live_fling", frameIntervals(view, [&] {
                    for (int i = 0; i < 6; ++i) {
                        const double velocity = i % 2 ? 6000 : -6000;
                        QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, velocity));
                        QTest::qWait(700);
                    }
                }));
    printFigure("live_resident_mb", statusMb("VmRSS"), "MB");
    printFigure("live_peak_resident_mb", statusMb("VmHWM"), "MB");

    measureGuideImport(corvina, view, list, folder);
}

} // namespace

int main(int argc, char* argv[])
{
    // As the program does.
    pinLocalTimeZone();
    qputenv("QSG_RENDER_LOOP", "basic");
    useOpenGlSceneGraph();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Corvina"));
    const std::optional<qint64> channels =
        channelsFromCommandLine(app, QStringLiteral("Times the live screen over a generated store."));
    if (!channels) {
        return 2;
    }
    try {
        run(*channels);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "live_screen_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
