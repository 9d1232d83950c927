#pragma once

#include "bench_support.h"

#include <algorithm>
#include <functional>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <stdexcept>
#include <vector>

// Waiting on the running interface, for the benchmarks that drive its real window.

// Runs the event loop until `done` holds; throws after `timeoutMs`.
inline void waitUntil(const std::function<bool()>& done, int timeoutMs = 60'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            throw std::runtime_error("timed out");
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The item of that name that is shown, once the window has laid it out.
inline QQuickItem* shownItem(QQuickView& view, const char* objectName)
{
    QQuickItem* shown = nullptr;
    waitUntil([&] {
        for (QQuickItem* item :
             view.rootObject()->findChildren<QQuickItem*>(QString::fromLatin1(objectName))) {
            if (item->isVisible() && item->width() > 0) {
                shown = item;
            }
        }
        return shown != nullptr;
    });
    return shown;
}

// The intervals between the window's frames while `move` runs, in ms; throws when none was drawn.
inline std::vector<double> frameIntervals(QQuickView& view, const std::function<void()>& move)
{
    std::vector<double> intervals;
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    const auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0) {
            intervals.push_back((now - last) / 1e6);
        }
        last = now;
    });
    move();
    QObject::disconnect(frames);
    if (intervals.empty()) {
        throw std::runtime_error("no frames drawn");
    }
    return intervals;
}

// The count, median and worst of those intervals as <name>_frames, _frame_median_ms and _frame_worst_ms.
inline void printFrames(const QByteArray& name, const std::vector<double>& intervals)
{
    printFigure(name + "_frames", double(intervals.size()), "frames", 0);
    printFigure(name + "_frame_median_ms", median(intervals), "ms");
    printFigure(name + "_frame_worst_ms", *std::max_element(intervals.begin(), intervals.end()), "ms");
}
