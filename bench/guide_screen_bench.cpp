// The programme guide screen over a large user's store, in this process with the real root and
// window: 5,000 channels listed (all sources), 3,000 of them with a 14-day guide of half-hour
// programmes. Times the guide from the button to its first complete frame, the frames while its rows
// are flung up and down and its time line sideways, the programmes read per rebuild, and the memory
// of the running program with the guide open.
// Prints one "name value unit" line per figure; run it under xvfb-run.

#include "bench_support.h"
#include "corvina_app.h"
#include "data/db/app_database.h"
#include "data/db/sqlite_connection.h"
#include "data/db/sqlite_transaction.h"
#include "features/epg/guide_grid.h"
#include "generated_store.h"
#include "interface_bench.h"
#include "interface_test_main.h"
#include "quick_items.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <QDir>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <stdexcept>
#include <vector>

namespace {

constexpr qint64 listedChannels = 5000;
constexpr int guideChannels = 3000;
constexpr int guideDays = 14;
constexpr int programmeMinutes = 30;

// Gives the first `guideChannels` channels of the store a guide id and a guide of half-hour
// programmes from a week back to a week ahead; all sources are listed.
void addGuide(const QString& path)
{
    const std::unique_ptr<AppDatabase> db = AppDatabase::open(path);
    db->setSetting(QStringLiteral("active_source"), QStringLiteral("0"));
    // The generated addresses lead nowhere: no refresh while the benchmark runs.
    db->setSetting(QStringLiteral("auto_refresh_hours"), QStringLiteral("0"));

    SqliteConnection writer = SqliteConnection::open(path);
    SqliteTransaction transaction(writer);
    auto channels = writer.prepare(QStringLiteral("SELECT id, name FROM channels ORDER BY id LIMIT ?"));
    channels.bind(1, guideChannels);
    auto tvgId = writer.prepare(QStringLiteral("UPDATE channels SET tvg_id = ? WHERE id = ?"));
    auto guideChannel =
        writer.prepare(QStringLiteral("INSERT INTO epg_channels(epg_id, names) VALUES(?, ?)"));
    auto programme = writer.prepare(QStringLiteral(
        "INSERT INTO epg_programmes(epg_id, start, stop, title, descr) VALUES(?, ?, ?, ?, ?)"));
    const qint64 step = qint64(programmeMinutes) * 60'000;
    const qint64 first =
        (QDateTime::currentMSecsSinceEpoch() / step - guideDays * 24 * 60 / programmeMinutes / 2) * step;
    const int perChannel = guideDays * 24 * 60 / programmeMinutes;
    int count = 0;
    while (channels.step()) {
        const qint64 id = channels.int64(0);
        const QString epgId = QStringLiteral("g%1.tv").arg(id);
        tvgId.bind(1, epgId);
        tvgId.bind(2, id);
        tvgId.run();
        tvgId.reset();
        guideChannel.bind(1, epgId);
        guideChannel.bind(2, channels.text(1));
        guideChannel.run();
        guideChannel.reset();
        for (int slot = 0; slot < perChannel; ++slot) {
            programme.bind(1, epgId);
            programme.bind(2, first + slot * step);
            programme.bind(3, first + (slot + 1) * step);
            programme.bind(4, QStringLiteral("Programme %1 of %2").arg(slot).arg(channels.text(1)));
            programme.bind(5, QStringLiteral("What happens in programme %1.").arg(slot));
            programme.run();
            programme.reset();
        }
        ++count;
    }
    transaction.commit();
    std::fprintf(stderr, "guide of %d channels, %d programmes each\n", count, perChannel);
}

int run()
{
    const QString folder = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Corvina"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/iptv.db");
    generateStore(path, listedChannels);
    addGuide(path);

    CorvinaApp corvina;
    if (!waitForTask(corvina.start({}))) {
        throw std::runtime_error("the program did not start");
    }
    QQuickView& view = *corvina.window();
    view.resize(1600, 900);
    QQuickItem* list = shownItem(view, "channelRows");
    waitUntil([&] { return list->property("count").toInt() > 0; });
    waitUntil([&] { return !corvina.state()->guide().guideChannels().isEmpty(); });
    printFigure("guide_listed_channels", list->property("count").toInt(), "channels", 0);
    QTest::qWait(500);
    const double residentBefore = statusMb("VmRSS");

    std::fprintf(stderr, "opening the guide\n");
    QQuickItem* button = shownItem(view, "guideButton");
    GuideGrid* grid = nullptr;
    // Complete: the rows are read and the programme blocks of the view are made.
    bool complete = false;
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        complete = complete || (grid && grid->ready() && grid->count() > 0 &&
                                findItem(view, QStringLiteral("programmeBlock")));
    });
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(&view, Qt::LeftButton, {},
                      button->mapToScene(button->boundingRect().center()).toPoint());
    double readMs = -1;
    waitUntil([&] {
        if (!grid) {
            grid = view.rootObject()->findChild<GuideGrid*>(QStringLiteral("guideGrid"));
        }
        if (grid && readMs < 0 && grid->ready()) {
            readMs = timer.nsecsElapsed() / 1e6;
        }
        return complete;
    });
    printFigure("guide_open_to_first_frame_ms", timer.nsecsElapsed() / 1e6, "ms");
    // Of which the read on the worker: the rows, their guide ids and the programmes of the window.
    printFigure("guide_open_to_read_ms", readMs, "ms");
    QObject::disconnect(frames);
    printFigure("guide_rows", grid->count(), "rows", 0);
    printFigure("guide_programmes_per_rebuild", double(grid->programmesRead()), "programmes", 0);
    QTest::qWait(500);

    std::fprintf(stderr, "flinging the rows\n");
    QQuickItem* rows = shownItem(view, "guideChannels");
    printFrames("guide_vertical", frameIntervals(view, [&] {
                    for (int i = 0; i < 6; ++i) {
                        QMetaObject::invokeMethod(rows, "flick", Q_ARG(qreal, 0),
                                                  Q_ARG(qreal, i % 2 ? 5000 : -5000));
                        QTest::qWait(700);
                    }
                }));
    std::fprintf(stderr, "flinging the time line\n");
    QQuickItem* area = shownItem(view, "guideProgrammeArea");
    printFrames("guide_sideways", frameIntervals(view, [&] {
                    for (int i = 0; i < 6; ++i) {
                        QMetaObject::invokeMethod(area, "flick", Q_ARG(qreal, i % 2 ? 5000 : -5000),
                                                  Q_ARG(qreal, 0));
                        QTest::qWait(700);
                    }
                }));
    printFigure("guide_resident_before_mb", residentBefore, "MB");
    printFigure("guide_resident_open_mb", statusMb("VmRSS"), "MB");
    printFigure("guide_peak_resident_mb", statusMb("VmHWM"), "MB");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QSG_RENDER_LOOP", "basic");
    return runInterface(argc, argv, [] {
        try {
            return run();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "guide_screen_bench: %s\n", error.what());
            return 1;
        }
    });
}
