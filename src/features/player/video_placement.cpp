/*
 * Scales the picture by one of the two side ratios and centres it in the area. VideoPlacementView
 * stores no result: it computes the placement at each read from its two sizes and the shared
 * aspect mode.
 */
#include "features/player/video_placement.h"

#include "features/player/aspect_mode_provider.h"

#include <algorithm>

namespace {

QRectF centred(QSizeF size, QSizeF area)
{
    return QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size);
}

} // namespace

VideoPlacement placeVideo(AspectMode mode, QSizeF area, QSizeF picture)
{
    if (picture.isEmpty() || area.isEmpty()) {
        // Also keeps the divisions below from meeting a zero side.
        return {.drawn = QRectF(QPointF(), area)};
    }
    const qreal widthRatio = area.width() / picture.width();
    const qreal heightRatio = area.height() / picture.height();
    if (mode == AspectMode::fill) {
        // A 400×300 picture in a 1600×900 area has ratios 4 and 3: fill draws 1600×1200 at y =
        // -150, fit draws 1200×900 at x = 200.
        return {.drawn = centred(picture * std::max(widthRatio, heightRatio), area)};
    }
    const QRectF inside = centred(picture * std::min(widthRatio, heightRatio), area);
    if (mode == AspectMode::stretch) {
        // In that example x is scaled by 1600 / 1200, about 1.33, and y by 1.
        return {.drawn = inside,
                .xScale = area.width() / inside.width(),
                .yScale = area.height() / inside.height()};
    }
    return {.drawn = inside};
}

VideoPlacementView::VideoPlacementView(QObject* parent)
    : QObject(parent)
{
    connect(&AspectModeProvider::instance(), &AspectModeProvider::modeChanged, this,
            &VideoPlacementView::changed);
}

VideoPlacement VideoPlacementView::placement() const
{
    return placeVideo(AspectModeProvider::instance().mode(), area_, picture_);
}
