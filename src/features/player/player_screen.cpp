/*
 * Turns key presses, zapping, dropped files and player notifications into the state a whole-window
 * video page binds to. A key goes through screenKey to one action in pressKey. Zapping puts a
 * candidate into pending_, and shown() prefers it to the playing channel, so the channel getters
 * describe the candidate until openPending hands it to the player. Two single-shot timers drive
 * the rest: hideTimer_ ends the on-screen display unless held_ is set, and zapTimer_ delays the
 * opening.
 */
#include "features/player/player_screen.h"

#include "app/channel_commands.h"
#include "core/local_path.h"
#include "core/subtitles.h"
#include "features/player/subtitle_file.h"
#include "l10n/bidi.h"

#include <algorithm>

// Works in two stages: the first switch holds the bindings of both modes, the second those of the
// full-screen player alone.
ScreenKey screenKey(int key, bool mini)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        return ScreenKey::previousChannel;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        return ScreenKey::nextChannel;
    case Qt::Key_Escape:
        return ScreenKey::exit;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return ScreenKey::volumeUp;
    case Qt::Key_Minus:
        return ScreenKey::volumeDown;
    default:
        break;
    }
    // In mini mode the remaining keys end as none, so pressKey returns false for them and leaves
    // them to other handlers.
    if (mini) {
        return ScreenKey::none;
    }
    switch (key) {
    case Qt::Key_ChannelUp:
        return ScreenKey::previousChannel;
    case Qt::Key_ChannelDown:
        return ScreenKey::nextChannel;
    case Qt::Key_Left:
        return ScreenKey::back;
    case Qt::Key_Right:
        return ScreenKey::forward;
    case Qt::Key_Back:
        return ScreenKey::exit;
    case Qt::Key_Backspace:
        return ScreenKey::playPrevious;
    case Qt::Key_VolumeMute:
        return ScreenKey::mute;
    case Qt::Key_VolumeUp:
        return ScreenKey::volumeUp;
    case Qt::Key_VolumeDown:
        return ScreenKey::volumeDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        return ScreenKey::showDisplay;
    default:
        return ScreenKey::none;
    }
}

PlayerScreen::PlayerScreen(QObject* parent)
    : QObject(parent)
{
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(hideDelay);
    // If the display is held when the time runs out, it stays visible. The timer does not fire
    // again by itself, so setHeld has to start it anew on release.
    connect(&hideTimer_, &QTimer::timeout, this, [this] { setOsdVisible(held_); });
    zapTimer_.setSingleShot(true);
    // The zap delay is part of what a person waits for; a coarse timer would add to it.
    zapTimer_.setTimerType(Qt::PreciseTimer);
    zapTimer_.setInterval(zapDelay);
    connect(&zapTimer_, &QTimer::timeout, this, &PlayerScreen::openPending);
    showOsd();
}

// The constructor has already started the hide countdown, so a running one is restarted to last
// the new length in full.
void PlayerScreen::setDelays(std::chrono::milliseconds hide, std::chrono::milliseconds zap)
{
    hideTimer_.setInterval(hide);
    zapTimer_.setInterval(zap);
    if (hideTimer_.isActive()) {
        hideTimer_.start();
    }
}

void PlayerScreen::setState(AppState* state)
{
    state_ = state;
    listen();
}

void PlayerScreen::setPlayer(PlayerState* player)
{
    player_ = player;
    listen();
}

// Both setters end here and the connections are built from whichever objects are set, so the
// setters may come in either order. Both signals go out because the getters read from the state as
// well as from the player.
void PlayerScreen::listen()
{
    connections_.clear();
    if (state_) {
        connections_.append(
            connect(&state_->favorites(), &Favorites::keysChanged, this, &PlayerScreen::channelChanged));
        connections_.append(
            connect(&state_->favorites(), &Favorites::listChanged, this, &PlayerScreen::channelChanged));
    }
    if (player_) {
        connections_.append(connect(&player_->nowPlaying(), &NowPlayingNotifier::nowPlayingChanged, this,
                                    &PlayerScreen::channelChanged));
    }
    emit stateChanged();
    emit channelChanged();
}

std::optional<Channel> PlayerScreen::playing() const
{
    if (!player_ || !player_->nowPlaying().nowPlaying()) {
        return std::nullopt;
    }
    return player_->nowPlaying().nowPlaying()->channel;
}

std::optional<Channel> PlayerScreen::shown() const
{
    return pending_ ? pending_ : playing();
}

qint64 PlayerScreen::channelId() const
{
    const std::optional<Channel> channel = shown();
    return channel ? channel->id : 0;
}

qint64 PlayerScreen::sourceId() const
{
    const std::optional<Channel> channel = shown();
    return channel ? channel->sourceId : 0;
}

QString PlayerScreen::name() const
{
    const std::optional<Channel> channel = shown();
    return channel ? neutralizeDirection(channel->name) : QString();
}

QString PlayerScreen::logoUrl() const
{
    const std::optional<Channel> channel = shown();
    return channel ? channel->logo.value_or(QString()) : QString();
}

QString PlayerScreen::groupName() const
{
    const std::optional<Channel> channel = shown();
    return channel ? neutralizeDirection(channel->groupName.value_or(QString())) : QString();
}

bool PlayerScreen::favorite() const
{
    const std::optional<Channel> channel = shown();
    return state_ && channel && isFavorite(state_->favorites().keys(), *channel);
}

// The leading :: reaches the free function, which this member of the same name would otherwise
// hide. No channel, no state and no number all give 0.
int PlayerScreen::favoriteNumber() const
{
    const std::optional<Channel> channel = shown();
    return state_ && channel ? ::favoriteNumber(state_->favorites().numbers(), *channel).value_or(0) : 0;
}

qint64 PlayerScreen::number() const
{
    const std::optional<Channel> channel = shown();
    return channel ? channel->number.value_or(0) : 0;
}

// Each call restarts the full pause: with the default 4000 ms, activity 3 seconds after the
// display appeared keeps it until second 7.
void PlayerScreen::showOsd()
{
    setOsdVisible(true);
    hideTimer_.start();
}

// Taking hold and letting go both show the display and restart the timer. After a release this
// gives the display one more full pause before it hides.
void PlayerScreen::setHeld(bool held)
{
    if (held == held_) {
        return;
    }
    held_ = held;
    emit heldChanged();
    showOsd();
}

void PlayerScreen::setOsdVisible(bool visible)
{
    if (osdVisible_ != visible) {
        osdVisible_ = visible;
        emit osdVisibleChanged();
    }
}

// The result tells whether the key is bound, not whether the action had any effect: playPrevious
// without a player still returns true.
bool PlayerScreen::pressKey(int key)
{
    switch (screenKey(key, mini_)) {
    case ScreenKey::none:
        return false;
    case ScreenKey::previousChannel:
        zap(-1);
        break;
    case ScreenKey::nextChannel:
        zap(1);
        break;
    case ScreenKey::back:
        seek(-10);
        break;
    case ScreenKey::forward:
        seek(10);
        break;
    case ScreenKey::exit:
        emit exitRequested();
        break;
    case ScreenKey::playPrevious:
        if (player_) {
            player_->nowPlaying().playPrevious();
        }
        break;
    case ScreenKey::mute:
        toggleMute();
        break;
    case ScreenKey::volumeUp:
        stepVolume(5);
        break;
    case ScreenKey::volumeDown:
        stepVolume(-5);
        break;
    case ScreenKey::showDisplay:
        showOsd();
        break;
    }
    return true;
}

void PlayerScreen::zap(int delta)
{
    if (!player_ || !player_->nowPlaying().nowPlaying()) {
        return;
    }
    // The step starts from the channel shown, not the one playing, so quick presses add up: two
    // presses of +1 lead two places on, and only the last target is opened. Without a neighbour,
    // an earlier candidate and its running timer stay untouched.
    const std::optional<Channel> target = player_->nowPlaying().neighbour(delta, shown());
    if (!target) {
        return;
    }
    showOsd();
    pending_ = target;
    // openPending takes its target from pending_, so that must be set even when there is no delay.
    // It also emits channelChanged.
    if (mini_) {
        openPending();
        return;
    }
    emit channelChanged();
    // Starting again postpones the opening: with 400 ms, presses at 0 and 300 ms open the channel
    // at 700 ms.
    zapTimer_.start();
}

void PlayerScreen::openPending()
{
    // The candidate is cleared before play is called, so whatever reads shown() from then on gets
    // the playing channel.
    const std::optional<Channel> target = std::exchange(pending_, std::nullopt);
    if (target && player_) {
        // The new channel is played with the current channelIds, so later zaps keep moving through
        // the same list. If nothing plays any more, the candidate is dropped, and the signal below
        // lets the page show that.
        if (const auto& current = player_->nowPlaying().nowPlaying()) {
            player_->nowPlaying().play(*target, current->channelIds);
        }
    }
    emit channelChanged();
}

void PlayerScreen::seek(int seconds)
{
    if (player_) {
        player_->player().seekBy(std::chrono::seconds(seconds));
    }
    showOsd();
}

void PlayerScreen::stepVolume(int delta)
{
    if (player_) {
        player_->volume().step(delta);
    }
    showOsd();
}

void PlayerScreen::toggleMute()
{
    if (player_) {
        player_->volume().toggleMute();
    }
    showOsd();
}

// Acts on the channel shown, which during zapping is the candidate and not yet the one playing.
void PlayerScreen::toggleFavorite()
{
    if (const std::optional<Channel> channel = shown(); state_ && channel) {
        ::toggleFavorite(*state_, *channel);
    }
}

void PlayerScreen::drop(const QStringList& items)
{
    const auto subtitle = std::find_if(items.cbegin(), items.cend(),
                                       [](const QString& item) { return isSubtitleFile(localPathOf(item)); });
    // load dereferences player_ without a check of its own, so this guard must come before it.
    if (subtitle == items.cend() || !player_ || !player_->nowPlaying().nowPlaying()) {
        return;
    }
    load(localPathOf(*subtitle));
}

// The path is taken by value so that the coroutine keeps its own copy while suspended; a reference
// to the caller's temporary would dangle.
QCoro::Task<> PlayerScreen::load(QString path)
{
    // The page may be destroyed while the file loads. The guarded pointer turns null then, and no
    // signal is emitted on a dead object.
    const QPointer<PlayerScreen> self(this);
    const bool loaded = co_await loadSubtitleFile(player_->player(), path);
    if (self && loaded) {
        emit subtitlesLoaded();
    }
}
