/*
 * Switches the window between its normal and mini geometry through a WindowHost. shrinkNow records
 * the state that close gives back, and closing_ is never reset, so a delayed shrink that fires
 * after close does nothing.
 */
#include "features/player/mini_window.h"

#include <QTimer>

MiniWindow::MiniWindow(QObject* parent)
    : QObject(parent)
{}

MiniWindow::~MiniWindow() = default;

void MiniWindow::setWindow(QWindow* window)
{
    if (window == window_) {
        return;
    }
    window_ = window;
    setHost(window ? std::make_unique<QuickWindowHost>(window) : nullptr);
    emit windowChanged();
}

void MiniWindow::setHost(std::unique_ptr<WindowHost> host)
{
    host_ = std::move(host);
}

void MiniWindow::shrink()
{
    if (!host_ || closing_) {
        return;
    }
    if (!host_->fullScreen()) {
        shrinkNow();
        return;
    }
    host_->leaveFullScreen();
    QTimer::singleShot(fullScreenExit, this, &MiniWindow::shrinkNow);
}

void MiniWindow::shrinkNow()
{
    if (!host_ || closing_) {
        return;
    }
    // The flag is read before unmaximize() and the bounds after it, so that close() can restore
    // those bounds first and maximize on top of them.
    maximized_ = host_->maximized();
    if (maximized_) {
        host_->unmaximize();
    }
    const QRect bounds = host_->bounds();
    bounds_ = bounds;
    const QRect area = host_->workArea(bounds.center());
    host_->setMinimumSize(minimumSize);
    host_->setAlwaysOnTop(true);
    // With a work area of 1920x1040 at 0,0 the window lands at x = 1920 - 24 - 480 = 1416, y =
    // 1040 - 24 - 270 = 746.
    host_->setBounds(QRect(area.x() + area.width() - margin - size.width(),
                           area.y() + area.height() - margin - size.height(), size.width(), size.height()));
    host_->setAspectRatio(aspectRatio);
}

void MiniWindow::close(bool stop)
{
    if (closing_) {
        return;
    }
    closing_ = true;
    if (stop && player_) {
        player_->nowPlaying().stop();
    }
    if (host_) {
        host_->setAspectRatio(0);
        host_->setAlwaysOnTop(false);
        host_->setMinimumSize(normalMinimumSize);
        // Empty when close() came before shrinkNow(); the window then stays where it is.
        if (bounds_) {
            host_->setBounds(*bounds_);
        }
        if (maximized_) {
            host_->maximize();
        }
    }
    emit closed();
}
