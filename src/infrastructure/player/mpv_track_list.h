#pragma once

#include "domain/player/player_snapshot.h"

#include <mpv/client.h>
#include <optional>
#include <QList>
#include <QString>

// A value of an mpv node map: text (numbers written in decimal) or a number; none when absent.
std::optional<QString> nodeText(const mpv_node& map, const char* key);
std::optional<qint64> nodeNumber(const mpv_node& map, const char* key);

struct TrackLists {
    QList<TrackInfo> audio;
    QList<TrackInfo> subtitles;
};

// The selectable tracks of libmpv's track-list, in its order. Closed captions and picture subtitles
// are left out: the video view cannot show them.
TrackLists trackLists(const mpv_node& tracks);
