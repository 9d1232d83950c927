/*
 * Stateless helpers that turn player data into menu text and into the decision behind the subtitle
 * switch. Track names and the switch both pass languages through normalizeLanguage() before
 * looking them up or comparing them.
 */
#include "features/player/subtitle_text.h"

#include "core/subtitles.h"

#include <algorithm>
#include <cstdlib>
#include <QStringList>
#include <QVariantMap>

QString trackName(const TrackInfo& track)
{
    QStringList parts;
    if (track.title && !track.title->isEmpty()) {
        parts << *track.title;
    }
    if (const std::optional<QString> code = normalizeLanguage(track.language)) {
        const QString name = nativeLanguageName(*code);
        // A language we have no name for appears as the stream wrote it, not in its normalized
        // form.
        parts << (name.isEmpty() ? *track.language : name);
    }
    return parts.join(QStringLiteral(" · "));
}

QVariantList trackEntries(const QList<TrackInfo>& tracks, const std::optional<QString>& selected)
{
    QVariantList entries;
    for (const TrackInfo& track : tracks) {
        // With no selected id the comparison is false for each track, so none is marked.
        entries.append(QVariantMap{{QStringLiteral("id"), track.id},
                                   {QStringLiteral("name"), trackName(track)},
                                   {QStringLiteral("selected"), selected == track.id}});
    }
    return entries;
}

QString subtitleDelayText(std::chrono::milliseconds delay)
{
    // Rounds to the nearest tenth: 1249 ms gives 1299 / 100 = 12, "+1.2s"; -1250 ms gives 13,
    // "−1.3s". A delay of 40 ms gives 0 and therefore no sign.
    const qint64 tenths = (std::abs(delay.count()) + 50) / 100;
    const QString sign = delay.count() > 0 && tenths > 0   ? QStringLiteral("+")
                         : delay.count() < 0 && tenths > 0 ? QStringLiteral("\u2212")
                                                           : QString();
    return sign + QStringLiteral("%1.%2s").arg(tenths / 10).arg(tenths % 10);
}

SubtitleToggle subtitleToggle(const PlayerSnapshot& snapshot, const std::optional<QString>& preferred)
{
    if (snapshot.subtitleTrackId) {
        return {true, std::nullopt};
    }
    const QList<TrackInfo>& tracks = snapshot.subtitleTracks;
    if (tracks.isEmpty()) {
        return {};
    }
    const auto inPreferred = std::find_if(tracks.cbegin(), tracks.cend(), [&](const TrackInfo& track) {
        // Only the track's side is normalized, so the preferred code must already be in that form.
        // Without a preference nothing matches and the first track is taken.
        return preferred && normalizeLanguage(track.language) == preferred;
    });
    return {true, inPreferred != tracks.cend() ? *inPreferred : tracks.first()};
}
