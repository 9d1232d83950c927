/*
 * Reloads the whole position map on every bump of the version, whether or not the stored positions
 * differ, and signals once the new map is in place.
 */
#include "app/playback_positions.h"

#include "core/guarded.h"

void PositionsVersion::bump()
{
    ++value_;
    emit changed();
}

PlaybackPositions::PlaybackPositions(AppDatabase& db, PositionsVersion& version, QObject* parent)
    : QObject(parent)
    , db_(db)
    , positions_(db.playbackPositions())
{
    connect(&version, &PositionsVersion::changed, this, &PlaybackPositions::read);
}

void PlaybackPositions::read()
{
    positions_ = guarded("resume positions", positions_, [this] { return db_.playbackPositions(); });
    emit positionsChanged();
}

void ResumeNotice::set(std::chrono::milliseconds position)
{
    take(position);
}

void ResumeNotice::clear()
{
    take(std::nullopt);
}

void ResumeNotice::take(std::optional<std::chrono::milliseconds> value)
{
    // Setting the same position twice, or clearing an empty notice, emits nothing.
    if (value != value_) {
        value_ = value;
        emit changed();
    }
}
