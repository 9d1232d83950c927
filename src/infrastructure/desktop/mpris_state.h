#pragma once

#include <chrono>
#include <optional>
#include <QString>

// What the desktop's media controls show of the player, as MPRIS 2 names it.
enum class MprisStatus { playing, paused, stopped };

// The playing item.
struct MprisTrack {
    QString id; // a D-Bus object path, new for every item played
    QString title;
    std::optional<QString> programme{}; // what the guide says runs now
    std::optional<QString> artUrl{};
    std::optional<std::chrono::microseconds> length{}; // on-demand media only

    bool operator==(const MprisTrack&) const = default;
};

struct MprisState {
    MprisStatus status = MprisStatus::stopped;
    std::optional<MprisTrack> track;
    double volume = 1.0; // 0 to 1
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canPlay = false;
    bool canPause = false;
    bool canSeek = false;

    bool operator==(const MprisState&) const = default;
};
