#pragma once

#include "domain/player/player_snapshot.h"

#include <chrono>
#include <optional>
#include <QString>
#include <QVariantList>

// What an audio or subtitle track is called in the menus: its title and its language (by the language's own
// name when it is one of ours), joined with " · ". Empty when the track has neither; the view then
// names it by its id.
QString trackName(const TrackInfo& track);

// The tracks of a menu as {id, name, selected}, the one with the selected id marked.
QVariantList trackEntries(const QList<TrackInfo>& tracks, const std::optional<QString>& selected);

// A subtitle delay as the players write it, always left to right: "+0.2s", "0.0s", "−1.2s".
QString subtitleDelayText(std::chrono::milliseconds delay);

// What the one-key subtitle switch does: while a track is shown, switch them off; otherwise show the
// first track in the preferred language, or the first track when none is in it. Without tracks it
// does nothing.
struct SubtitleToggle {
    bool acts = false;
    std::optional<TrackInfo> track; // none: off

    bool operator==(const SubtitleToggle&) const = default;
};
SubtitleToggle subtitleToggle(const PlayerSnapshot& snapshot, const std::optional<QString>& preferred);
