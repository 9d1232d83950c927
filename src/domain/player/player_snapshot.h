#pragma once

#include "domain/player/player_failure_reason.h"

#include <chrono>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

enum class PlayerStatus { idle, loading, playing, buffering, reconnecting, error, ended };

enum class PlayerErrorKind { auth, notFound, other };

// How the picture fills the view.
enum class AspectMode { fit, fill, stretch };

// One audio or subtitle track as offered to the user.
struct TrackInfo {
    QString id; // the engine's id, as used to select it
    std::optional<QString> title{};
    std::optional<QString> language{}; // as the stream gives it

    bool operator==(const TrackInfo&) const = default;
};

struct SnapshotChange;

// Everything the player reports. An immutable value: a change is a new snapshot.
struct PlayerSnapshot {
    PlayerStatus status = PlayerStatus::idle;
    std::optional<PlayerErrorKind> errorKind{};
    // Why the last attempt failed: shown while the next one waits and with the error.
    std::optional<PlayerFailureReason> failureReason{};
    int reconnectAttempt = 0; // the attempt now waiting, 1 to 6; 0 when none
    std::optional<int> width{};
    std::optional<int> height{};
    QList<TrackInfo> audioTracks{};
    QList<TrackInfo> subtitleTracks{};
    std::optional<QString> audioTrackId{};
    std::optional<QString> subtitleTrackId{}; // none: subtitles off
    std::optional<QDateTime> pausedAt{};      // local time of the pause; none: not paused
    std::chrono::milliseconds behindLive{0};  // not counting a pause in progress
    bool live = true;
    std::optional<std::chrono::milliseconds> duration{}; // on-demand only
    std::chrono::milliseconds subtitleDelay{0};          // positive: subtitles later

    bool operator==(const PlayerSnapshot&) const = default;

    // Given fields replace, absent ones are kept; a clear flag wins over a value for its field.
    PlayerSnapshot copyWith(const SnapshotChange& change) const;

    // Distance behind the live edge, counting a pause in progress up to now.
    std::chrono::milliseconds delayAt(const QDateTime& now) const;

    // At the live edge: live, playing, not paused and less than 2 seconds behind.
    bool atLiveEdge() const;
};

// The named arguments of PlayerSnapshot::copyWith; `live` cannot be changed, and width, height,
// duration and audioTrackId can only be replaced.
struct SnapshotChange {
    std::optional<PlayerStatus> status{};
    std::optional<PlayerErrorKind> errorKind{};
    std::optional<PlayerFailureReason> failureReason{};
    std::optional<int> reconnectAttempt{};
    std::optional<int> width{};
    std::optional<int> height{};
    std::optional<QList<TrackInfo>> audioTracks{};
    std::optional<QList<TrackInfo>> subtitleTracks{};
    std::optional<QString> audioTrackId{};
    std::optional<QString> subtitleTrackId{};
    std::optional<QDateTime> pausedAt{};
    std::optional<std::chrono::milliseconds> behindLive{};
    std::optional<std::chrono::milliseconds> duration{};
    std::optional<std::chrono::milliseconds> subtitleDelay{};
    bool clearError = false;
    bool clearFailureReason = false;
    bool clearPaused = false;
    bool clearSubtitle = false;
};

Q_DECLARE_METATYPE(PlayerSnapshot)
