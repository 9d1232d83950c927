/*
 * Builds the holders around the player and keeps the playing channel in step with the store. A
 * finished import, or an edit of the playing channel, leads to a relink. Starting from the list
 * takes row 0 together with the ids of the whole list, and waits when that list is still being
 * read.
 */
#include "app/player_state.h"

#include "app/app_state.h"

PlayerState::PlayerState(AppState& state, PlayerController& player, QObject* parent)
    : QObject(parent)
    , state_(state)
    , player_(player)
    , playbackPositions_(state.database(), positionsVersion_)
    , volume_(state.database(), state.writer(), player_)
    , subtitlePrefs_(state.database(), state.writer(), player_, state.locale().locale())
    , nowPlaying_(state, player_, positionsVersion_, resumeNotice_)
{
    // Failed and cancelled imports emit this too, so a relink does not mean that new rows were
    // stored.
    connect(&state.sourceActions(), &SourceActions::refreshed, &nowPlaying_, &NowPlayingNotifier::relink);
    connect(&state, &AppState::channelEdited, this, &PlayerState::relinkIfPlaying);
}

void PlayerState::relinkIfPlaying(qint64 sourceId, const QString& ckey)
{
    const std::optional<NowPlaying>& playing = nowPlaying_.nowPlaying();
    // Source and ckey must both match, so an edit of any other row causes no relink.
    if (playing && playing->channel.sourceId == sourceId && playing->channel.ckey == ckey) {
        nowPlaying_.relink(sourceId);
    }
}

void PlayerState::playFirstListed()
{
    ChannelListModel& list = state_.channelList();
    if (!list.reading()) {
        playFirstOfList();
        return;
    }
    // While the list is read, the next change of the flag is the end of the read.
    connect(
        &list, &ChannelListModel::readingChanged, this,
        [this] {
            if (!nowPlaying_.nowPlaying()) {
                playFirstOfList();
            }
        },
        Qt::SingleShotConnection);
}

void PlayerState::playFirstOfList()
{
    const ChannelListModel& list = state_.channelList();
    if (const std::optional<Channel> first = list.channelAt(0)) {
        nowPlaying_.play(*first, list.ids());
    }
}

void PlayerState::seekToStart()
{
    player_.seek(std::chrono::milliseconds(0));
}
