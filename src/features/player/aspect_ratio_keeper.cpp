/*
 * Answers each resize of a window with a size that fits the wanted ratio. The event filter passes
 * the old size to fit(), keepAspect() computes the new one without touching the window, and fit()
 * applies it.
 */
#include "features/player/aspect_ratio_keeper.h"

#include <cmath>
#include <QResizeEvent>

QSize keepAspect(QSize previous, QSize size, double ratio, QSize minimum)
{
    // A ratio of 0 switches the lock off, and an empty size is returned before it can cause a
    // division by zero.
    if (ratio <= 0 || size.isEmpty()) {
        return size;
    }
    // Within a pixel of the ratio already (rounding makes most ratios inexact): left as it is.
    if (std::abs(size.width() - size.height() * ratio) <= 1 && size.width() >= minimum.width() &&
        size.height() >= minimum.height()) {
        return size;
    }
    // An unknown previous size counts as a full change in width and none in height, so the width
    // leads.
    const double widthChange =
        previous.width() > 0 ? std::abs(size.width() - previous.width()) / double(previous.width()) : 1;
    const double heightChange =
        previous.height() > 0 ? std::abs(size.height() - previous.height()) / double(previous.height()) : 0;
    double width = size.width();
    double height = size.height();
    // Going from 1280x720 to 1280x900 at 16:9, the width changed by 0 and the height by 0.25, so
    // the height leads and the width becomes 1600.
    if (widthChange >= heightChange) {
        height = width / ratio;
    } else {
        width = height * ratio;
    }
    // Grown as a whole up to the minimum, so the ratio holds there too.
    const double grow = std::max({1.0, minimum.width() / width, minimum.height() / height});
    return {int(std::lround(width * grow)), int(std::lround(height * grow))};
}

AspectRatioKeeper::AspectRatioKeeper(QWindow* window, QObject* parent)
    : QObject(parent)
    , window_(window)
{
    if (window) {
        window->installEventFilter(this);
    }
}

void AspectRatioKeeper::setAspectRatio(double ratio)
{
    ratio_ = ratio;
    if (window_) {
        // Passing the current size as the previous one makes both changes 0, so the width leads:
        // 1000x1000 at ratio 2 becomes 1000x500.
        fit(window_->size());
    }
}

bool AspectRatioKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Resize) {
        fit(static_cast<QResizeEvent*>(event)->oldSize());
    }
    // False lets the window go on to handle the event itself.
    return false;
}

void AspectRatioKeeper::fit(QSize previous)
{
    const QSize size = window_->size();
    const QSize kept = keepAspect(previous, size, ratio_, window_->minimumSize());
    // Resizing the window leads to another resize event, and an unchanged size ends that chain.
    if (kept != size) {
        window_->resize(kept);
    }
}
