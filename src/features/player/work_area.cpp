/*
 * Splits the search in two: workAreaOf() gathers the screens' rectangles from Qt, and workArea()
 * searches plain rectangles, so it runs without real screens.
 */
#include "features/player/work_area.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QRect visibleArea(const QScreen* screen)
{
    const QRect available = screen->availableGeometry();
    return available.isEmpty() ? screen->geometry() : available;
}

} // namespace

QRect workArea(QPoint point, const QList<QRect>& screens, const QRect& primary)
{
    for (const QRect& screen : screens) {
        if (screen.contains(point)) {
            return screen;
        }
    }
    // Reached also for a point under a taskbar, which lies outside its own screen's visible area.
    return primary;
}

QRect workAreaOf(QPoint point)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        screens.append(visibleArea(screen));
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen the fallback is an empty rectangle.
    return workArea(point, screens, primary ? visibleArea(primary) : QRect());
}
