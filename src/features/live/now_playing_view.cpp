/*
 * Presents the playing channel as plain values, read from the player on each call instead of being
 * stored. The state is needed only for favourites. Both setters go through listen, which ties
 * changes of either object to the one signal changed. While nothing plays, the values are 0, empty
 * or false.
 */
#include "features/live/now_playing_view.h"

#include "app/app_state.h"
#include "app/channel_commands.h"
#include "app/player_state.h"
#include "core/text.h"
#include "l10n/bidi.h"

void NowPlayingView::setState(AppState* state)
{
    state_ = state;
    listen();
}

void NowPlayingView::setPlayer(PlayerState* player)
{
    player_ = player;
    listen();
}

void NowPlayingView::listen()
{
    // Both sets of connections are made anew, so the setters may come in either order and the
    // object that stayed is not connected twice.
    connections_.clear();
    if (state_) {
        connections_.append(
            connect(&state_->favorites(), &Favorites::keysChanged, this, &NowPlayingView::changed));
    }
    if (player_) {
        connections_.append(connect(&player_->nowPlaying(), &NowPlayingNotifier::nowPlayingChanged, this,
                                    &NowPlayingView::changed));
    }
    // Also sent when an object was set to null, so that readers drop the old values.
    emit changed();
}

std::optional<Channel> NowPlayingView::channel() const
{
    if (!player_ || !player_->nowPlaying().nowPlaying()) {
        return std::nullopt;
    }
    return player_->nowPlaying().nowPlaying()->channel;
}

qint64 NowPlayingView::channelId() const
{
    // channel() is empty while nothing plays, so playing() must be asked before it is
    // dereferenced.
    return playing() ? channel()->id : 0;
}

qint64 NowPlayingView::sourceId() const
{
    return playing() ? channel()->sourceId : 0;
}

QString NowPlayingView::name() const
{
    return playing() ? neutralizeDirection(channel()->name) : QString();
}

QString NowPlayingView::logoUrl() const
{
    return playing() ? channel()->logo.value_or(QString()) : QString();
}

QString NowPlayingView::title() const
{
    const std::optional<Channel> playingChannel = channel();
    if (!playingChannel) {
        return {};
    }
    const QString name = neutralizeDirection(playingChannel->name);
    if (!playingChannel->number) {
        return name;
    }
    // Channel 7 named News gives "7  ·  News"; only the name is isolated, not the number.
    return QString::number(*playingChannel->number) + QStringLiteral("  \u00B7  ") + isolate(name);
}

QString NowPlayingView::groupName() const
{
    return playing() ? neutralizeDirection(channel()->groupName.value_or(QString())) : QString();
}

bool NowPlayingView::live() const
{
    return playing() && !isVodUrl(channel()->url);
}

bool NowPlayingView::favorite() const
{
    return state_ && playing() && isFavorite(state_->favorites().keys(), *channel());
}

void NowPlayingView::toggleFavorite()
{
    // The global function does the work, and its leading :: keeps the call from meaning this
    // method. changed follows from the favourites' keysChanged.
    if (state_ && playing()) {
        ::toggleFavorite(*state_, *channel());
    }
}
