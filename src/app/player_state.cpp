#include "app/player_state.h"

#include "app/app_state.h"

PlayerState::PlayerState(AppState& state, MpvPlayerSettings settings, QObject* parent)
    : QObject(parent)
    , player_(std::move(settings))
    , playbackPositions_(state.database(), positionsVersion_)
    , volume_(state.database(), player_)
    , subtitlePrefs_(state.database(), player_, state.locale().locale())
    , nowPlaying_(state, player_, positionsVersion_, resumeNotice_)
{
    connect(&state.sourceActions(), &SourceActions::refreshed, &nowPlaying_, &NowPlayingNotifier::relink);
    connect(&state, &AppState::channelEdited, this, &PlayerState::relinkIfPlaying);
}

void PlayerState::relinkIfPlaying(qint64 sourceId, const QString& ckey)
{
    const std::optional<NowPlaying>& playing = nowPlaying_.nowPlaying();
    if (playing && playing->channel.sourceId == sourceId && playing->channel.ckey == ckey) {
        nowPlaying_.relink(sourceId);
    }
}
