#pragma once

#include "infrastructure/player/mpv_video_item.h"

#include <QQmlEngine>

// The engine's video surface as the player views place it.
struct MpvVideoItemForeign {
    Q_GADGET
    QML_FOREIGN(MpvVideoItem)
    QML_NAMED_ELEMENT(MpvVideoItem)
};
