#pragma once

#include "domain/player/player_snapshot.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Where a video view lies in its area. The view always has the picture's shape, so that the engine
// draws no bars of its own, and is then scaled around its centre: only stretch scales, unevenly.
struct VideoPlacement {
    QRectF drawn;
    qreal xScale = 1;
    qreal yScale = 1;

    bool operator==(const VideoPlacement&) const = default;
};

// fit: the whole picture inside the area; fill: the area covered, the picture cropped; stretch: the
// picture distorted to the area. Without a known picture size the view fills the area.
VideoPlacement placeVideo(AspectMode mode, QSizeF area, QSizeF picture);

// A video view's placement for QML: give it the area and the picture size; it follows the aspect
// mode of the run.
class VideoPlacementView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF area MEMBER area_ NOTIFY changed)
    Q_PROPERTY(QSizeF picture MEMBER picture_ NOTIFY changed)
    Q_PROPERTY(QRectF drawn READ drawn NOTIFY changed)
    Q_PROPERTY(qreal xScale READ xScale NOTIFY changed)
    Q_PROPERTY(qreal yScale READ yScale NOTIFY changed)

public:
    explicit VideoPlacementView(QObject* parent = nullptr);

    QRectF drawn() const { return placement().drawn; }
    qreal xScale() const { return placement().xScale; }
    qreal yScale() const { return placement().yScale; }

signals:
    void changed();

private:
    VideoPlacement placement() const;

    QSizeF area_;
    QSizeF picture_;
};
