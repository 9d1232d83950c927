/*
 * Mirrors the player for QML: it keeps a copy of the latest snapshot and position, turns enum
 * values into strings, and passes commands on to the player. setState connects to the player's
 * signals and then feeds the current values through take and takePosition, the same path later
 * updates follow. Since the delay depends on the clock, a one-second timer re-announces it while
 * it is counting, even when no new snapshot arrives.
 */
#include "features/player/player_view.h"

#include "app/now_playing_notifier.h"
#include "app/player_state.h"
#include "infrastructure/player/monitoring_durations.h"

namespace {

// There is no default label, so a compiler that warns about unhandled enumerators can point out a
// new status. The last return covers values outside the enum.
QString statusName(PlayerStatus status)
{
    switch (status) {
    case PlayerStatus::idle:
        return QStringLiteral("idle");
    case PlayerStatus::loading:
        return QStringLiteral("loading");
    case PlayerStatus::playing:
        return QStringLiteral("playing");
    case PlayerStatus::buffering:
        return QStringLiteral("buffering");
    case PlayerStatus::reconnecting:
        return QStringLiteral("reconnecting");
    case PlayerStatus::error:
        return QStringLiteral("error");
    case PlayerStatus::ended:
        return QStringLiteral("ended");
    }
    return QStringLiteral("idle");
}

// The strings are what QML sees and differ from the enumerator names in places, such as "refused"
// for connectionRefused.
QString reasonName(PlayerFailureReason reason)
{
    switch (reason) {
    case PlayerFailureReason::connectionRefused:
        return QStringLiteral("refused");
    case PlayerFailureReason::hostNotFound:
        return QStringLiteral("hostNotFound");
    case PlayerFailureReason::httpNotFound:
        return QStringLiteral("notFound");
    case PlayerFailureReason::httpForbidden:
        return QStringLiteral("forbidden");
    case PlayerFailureReason::httpUnauthorized:
        return QStringLiteral("unauthorized");
    case PlayerFailureReason::timedOut:
        return QStringLiteral("timedOut");
    case PlayerFailureReason::notMedia:
        return QStringLiteral("notMedia");
    case PlayerFailureReason::playlistTooLarge:
        return QStringLiteral("playlistTooLarge");
    }
    return QString();
}

} // namespace

// A pause shows only in the playing status; a paused stream that is buffering gets the spinner.
// Idle with something chosen shows nothing, because the hint is for an empty player.
QString surfaceOverlay(PlayerStatus status, bool paused, bool somethingPlaying)
{
    switch (status) {
    case PlayerStatus::idle:
        return somethingPlaying ? QString() : QStringLiteral("hint");
    case PlayerStatus::loading:
    case PlayerStatus::buffering:
        return QStringLiteral("spinner");
    case PlayerStatus::playing:
        return paused ? QStringLiteral("paused") : QString();
    case PlayerStatus::reconnecting:
        return QStringLiteral("reconnecting");
    case PlayerStatus::error:
        return QStringLiteral("error");
    case PlayerStatus::ended:
        return QStringLiteral("ended");
    }
    return QString();
}

// The count comes from the type of backOff at compile time, so it follows when entries are added
// to or removed from that table.
int PlayerView::reconnectAttempts()
{
    return int(std::tuple_size_v<decltype(MonitoringDurations::backOff)>);
}

PlayerView::PlayerView(QObject* parent)
    : QObject(parent)
{
    // A coarse timer may fire early and show the same second twice.
    delayTicks_.setTimerType(Qt::PreciseTimer);
    delayTicks_.setInterval(1000);
    connect(&delayTicks_, &QTimer::timeout, this, &PlayerView::delayChanged);
    // The overlay is computed from both the snapshot and playing(), so a change in either has to
    // announce it.
    connect(this, &PlayerView::snapshotChanged, this, &PlayerView::overlayChanged);
    connect(this, &PlayerView::playingChanged, this, &PlayerView::overlayChanged);
}

// state_ is set before take runs, because the signals sent there make bindings read playing(),
// which looks at state_.
void PlayerView::setState(PlayerState* state)
{
    connections_.clear();
    state_ = state;
    if (state) {
        PlayerController& player = state->player();
        connections_ = {
            connect(&player, &PlayerController::snapshots, this, &PlayerView::take),
            connect(&player, &PlayerController::positions, this, &PlayerView::takePosition),
            connect(&state->nowPlaying(), &NowPlayingNotifier::nowPlayingChanged, this,
                    &PlayerView::playingChanged),
        };
        // Reading the current values here spares the view from waiting for the next signal of a
        // player that is already running.
        take(player.snapshot());
        takePosition(player.position());
    }
    emit stateChanged();
    emit playingChanged();
}

bool PlayerView::playing() const
{
    return state_ && state_->nowPlaying().nowPlaying().has_value();
}

QString PlayerView::status() const
{
    return statusName(snapshot_.status);
}

QString PlayerView::failureReason() const
{
    return snapshot_.failureReason ? reasonName(*snapshot_.failureReason) : QString();
}

bool PlayerView::active() const
{
    return snapshot_.status == PlayerStatus::playing || snapshot_.status == PlayerStatus::buffering;
}

// Computed against the present time at each read and not stored, so the value can grow between two
// snapshots.
qint64 PlayerView::delayMs() const
{
    return snapshot_.delayAt(QDateTime::currentDateTime()).count();
}

QObject* PlayerView::video() const
{
    return state_ ? state_->player().video() : nullptr;
}

// The leading :: picks the free function over this member. Like the commands below, it does
// nothing without a state.
void PlayerView::togglePause()
{
    if (state_) {
        ::togglePause(state_->player());
    }
}

void PlayerView::seek(qint64 positionMs)
{
    if (state_) {
        state_->player().seek(std::chrono::milliseconds(positionMs));
    }
}

void PlayerView::seekBy(qint64 deltaMs)
{
    if (state_) {
        state_->player().seekBy(std::chrono::milliseconds(deltaMs));
    }
}

void PlayerView::goLive()
{
    if (state_) {
        state_->player().goLive();
    }
}

void PlayerView::retry()
{
    if (state_) {
        state_->player().retry();
    }
}

void PlayerView::take(const PlayerSnapshot& snapshot)
{
    // The copy comes first because paused() and behind() read snapshot_.
    snapshot_ = snapshot;
    const bool counting = paused() || behind();
    // The timer is touched only when the need for it changes. Restarting it for each snapshot
    // would put off the tick, and snapshots arriving less than 1000 ms apart would keep it from
    // ever firing.
    if (counting != delayTicks_.isActive()) {
        counting ? delayTicks_.start() : delayTicks_.stop();
    }
    emit snapshotChanged();
    emit delayChanged();
}

// Position has its own signal, so a moving position does not make QML read all the snapshot
// properties again.
void PlayerView::takePosition(std::chrono::milliseconds position)
{
    position_ = position;
    emit positionChanged();
}
