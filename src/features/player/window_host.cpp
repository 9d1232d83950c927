/*
 * Passes the calls of WindowHost on to a QWindow, the shape to an AspectRatioKeeper and the search
 * for a work area to the screens. The window is held weakly: once it is gone, state queries give
 * false or an empty rectangle and the window setters do nothing.
 */
#include "features/player/window_host.h"

#include "features/player/work_area.h"

QuickWindowHost::QuickWindowHost(QWindow* window)
    : window_(window)
    , aspect_(window)
{}

bool QuickWindowHost::fullScreen() const
{
    return window_ && window_->visibility() == QWindow::FullScreen;
}

void QuickWindowHost::leaveFullScreen()
{
    if (window_) {
        // Ends in the normal state even if the window was maximized before it went full screen.
        window_->showNormal();
    }
}

bool QuickWindowHost::maximized() const
{
    return window_ && window_->visibility() == QWindow::Maximized;
}

void QuickWindowHost::maximize()
{
    if (window_) {
        window_->showMaximized();
    }
}

void QuickWindowHost::unmaximize()
{
    if (window_) {
        window_->showNormal();
    }
}

QRect QuickWindowHost::bounds() const
{
    // The geometry leaves out the window frame, as setGeometry() does, so bounds read here can be
    // given back to setBounds() unchanged.
    return window_ ? window_->geometry() : QRect();
}

void QuickWindowHost::setBounds(const QRect& bounds)
{
    if (window_) {
        window_->setGeometry(bounds);
    }
}

void QuickWindowHost::setMinimumSize(QSize size)
{
    if (window_) {
        window_->setMinimumSize(size);
    }
}

void QuickWindowHost::setAlwaysOnTop(bool onTop)
{
    if (window_) {
        window_->setFlag(Qt::WindowStaysOnTopHint, onTop);
    }
}

void QuickWindowHost::setAspectRatio(double ratio)
{
    aspect_.setAspectRatio(ratio);
}

QRect QuickWindowHost::workArea(QPoint point) const
{
    return workAreaOf(point);
}
