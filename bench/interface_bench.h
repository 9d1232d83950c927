#pragma once

#include <functional>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <stdexcept>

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
