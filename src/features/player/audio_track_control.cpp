/*
 * Mirrors the player's latest snapshot so that QML can list the audio tracks, and hands a choice
 * back to the player. A choice is not recorded here: the selected entry moves when a later
 * snapshot carries the new track id.
 */
#include "features/player/audio_track_control.h"

#include "core/log.h"
#include "features/player/subtitle_text.h"

#include <exception>

void AudioTrackControl::setState(PlayerState* state)
{
    connections_.clear();
    state_ = state;
    if (state) {
        connections_ = {
            connect(&state->player(), &PlayerController::snapshots, this, &AudioTrackControl::take)};
        snapshot_ = state->player().snapshot();
    } else {
        snapshot_ = {};
    }
    emit stateChanged();
    emit tracksChanged();
}

QVariantList AudioTrackControl::tracks() const
{
    return trackEntries(snapshot_.audioTracks, snapshot_.audioTrackId);
}

void AudioTrackControl::choose(const QString& id)
{
    if (state_) {
        select(id);
    }
}

void AudioTrackControl::take(const PlayerSnapshot& snapshot)
{
    // Compared before snapshot_ is overwritten; a snapshot that differs only in other fields does
    // not make QML rebuild the list.
    const bool changed =
        snapshot.audioTracks != snapshot_.audioTracks || snapshot.audioTrackId != snapshot_.audioTrackId;
    snapshot_ = snapshot;
    if (changed) {
        emit tracksChanged();
    }
}

// Takes the id by value, because the coroutine may outlive the caller's reference once it
// suspends.
QCoro::Task<> AudioTrackControl::select(QString id)
{
    try {
        co_await state_->player().setAudioTrack(id);
    } catch (const std::exception& error) {
        logLine(QStringLiteral("audio track not chosen: ") + QString::fromUtf8(error.what()));
    }
}
