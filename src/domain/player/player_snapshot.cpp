/*
 * Derives new player snapshots from old ones and works out how far playback lags behind the live
 * edge; the snapshot it is called on stays unchanged.
 */
#include "domain/player/player_snapshot.h"

using namespace std::chrono_literals;

PlayerSnapshot PlayerSnapshot::copyWith(const SnapshotChange& change) const
{
    PlayerSnapshot next = *this;
    // An absent value means "keep", so this step can never empty an optional field; that is what
    // the clear flags are for. They are applied afterwards, which lets them win.
    const auto take = [](auto& field, const auto& given) {
        if (given) {
            field = *given;
        }
    };
    take(next.status, change.status);
    take(next.errorKind, change.errorKind);
    take(next.failureReason, change.failureReason);
    take(next.reconnectAttempt, change.reconnectAttempt);
    take(next.width, change.width);
    take(next.height, change.height);
    take(next.audioTracks, change.audioTracks);
    take(next.subtitleTracks, change.subtitleTracks);
    take(next.audioTrackId, change.audioTrackId);
    take(next.subtitleTrackId, change.subtitleTrackId);
    take(next.pausedAt, change.pausedAt);
    take(next.behindLive, change.behindLive);
    take(next.duration, change.duration);
    take(next.subtitleDelay, change.subtitleDelay);
    if (change.clearError) {
        next.errorKind.reset();
    }
    if (change.clearFailureReason) {
        next.failureReason.reset();
    }
    if (change.clearPaused) {
        next.pausedAt.reset();
    }
    if (change.clearSubtitle) {
        next.subtitleTrackId.reset();
    }
    return next;
}

std::chrono::milliseconds PlayerSnapshot::delayAt(const QDateTime& now) const
{
    // The pause in progress is added here because behindLive leaves it out: 5 s behind and paused
    // 10 s ago gives 15 s.
    const auto paused = pausedAt ? std::chrono::milliseconds(pausedAt->msecsTo(now)) : 0ms;
    return behindLive + paused;
}

bool PlayerSnapshot::atLiveEdge() const
{
    return live && status == PlayerStatus::playing && !pausedAt && behindLive < 2s;
}
