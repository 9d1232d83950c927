// The watchful half of the player: engine notifications become snapshots, and streams that never
// start, stall or fail are retried with a fixed back-off before the player gives up.
#include "core/log.h"
#include "infrastructure/player/engine_failure_reason.h"
#include "infrastructure/player/mpv_engine.h"
#include "infrastructure/player/mpv_names.h"
#include "infrastructure/player/mpv_player_controller.h"
#include "infrastructure/player/mpv_track_list.h"

using namespace std::chrono_literals;

namespace {

// The format decides what data points to, so it is checked before the cast. A property without a
// value comes with another format and gives nothing. T must be the type libmpv uses for the
// format: double, int for a flag, int64_t.
template <typename T>
std::optional<T> valueOf(const mpv_event_property& property, mpv_format format)
{
    if (property.format != format) {
        return std::nullopt;
    }
    return *static_cast<const T*>(property.data);
}

bool isErrorMessage(const QString& prefix, const QString& level, const QString& text)
{
    // A computer without a sound device plays the picture alone; the stream itself is fine.
    if (text.startsWith(QLatin1String("Could not open/initialize audio device"))) {
        return false;
    }
    static const QStringList errorPrefixes{QStringLiteral("file"), QStringLiteral("stream"),
                                           QStringLiteral("cplayer"), QStringLiteral("vd"),
                                           QStringLiteral("ad")};
    // Errors count only from the listed parts of the engine. Lines from ffmpeg count only when
    // they start with "tcp:", but then at whatever level they were logged.
    return (level == QLatin1String("error") && errorPrefixes.contains(prefix)) ||
           (prefix == QLatin1String("ffmpeg") && text.startsWith(QLatin1String("tcp:")));
}

} // namespace

void MpvPlayerController::subscribe()
{
    constexpr auto file = MpvEngine::Scope::file;
    // Reports about a stream that is being replaced are not about the new one.
    const auto ofStream = [this](auto handler) {
        // opening_ is tested when a report arrives, not when the observer is registered, so one
        // registration serves all the streams of a run.
        return [this, handler](const mpv_event_property& property) {
            if (!opening_) {
                handler(property);
            }
        };
    };
    player_->observe(mpv::timePos, MPV_FORMAT_DOUBLE, ofStream([this](const mpv_event_property& property) {
                         if (const auto seconds = valueOf<double>(property, MPV_FORMAT_DOUBLE)) {
                             onPosition(*seconds);
                         }
                     }),
                     file);
    // Makes a handler that writes to the given member, which lives as long as the player. These
    // flags are not wrapped in ofStream: they describe the engine rather than a stream, and a
    // change missed while opening would leave a stale value behind.
    const auto flag = [this](bool& field) {
        return [this, &field](const mpv_event_property& property) {
            if (const auto value = valueOf<int>(property, MPV_FORMAT_FLAG)) {
                field = *value != 0;
                updateBuffering();
            }
        };
    };
    player_->observe(mpv::pausedForCache, MPV_FORMAT_FLAG, flag(pausedForCache_));
    player_->observe(mpv::coreIdle, MPV_FORMAT_FLAG, flag(coreIdle_));
    player_->observe(mpv::pause, MPV_FORMAT_FLAG, flag(enginePaused_));
    connect(player_.get(), &MpvEngine::logMessage, this, &MpvPlayerController::onLogLine);
    player_->observe(mpv::eofReached, MPV_FORMAT_FLAG, ofStream([this](const mpv_event_property& property) {
                         // The flag turning false, or having no value, is no event; only true
                         // marks an end.
                         if (valueOf<int>(property, MPV_FORMAT_FLAG).value_or(0) != 0) {
                             onEndOfFile();
                         }
                     }),
                     file);
    player_->observe(mpv::duration, MPV_FORMAT_DOUBLE, ofStream([this](const mpv_event_property& property) {
                         if (const auto seconds = valueOf<double>(property, MPV_FORMAT_DOUBLE)) {
                             onDuration(*seconds);
                         }
                     }),
                     file);
    player_->observe(mpv::videoParams, MPV_FORMAT_NODE, ofStream([this](const mpv_event_property& property) {
                         if (property.format == MPV_FORMAT_NODE) {
                             onVideoParams(*static_cast<const mpv_node*>(property.data));
                         }
                     }),
                     file);
    player_->observe(mpv::trackList, MPV_FORMAT_NODE, ofStream([this](const mpv_event_property& property) {
                         if (property.format == MPV_FORMAT_NODE) {
                             onTrackList(*static_cast<const mpv_node*>(property.data));
                         }
                     }),
                     file);
    player_->observe(mpv::currentAudioId, MPV_FORMAT_INT64,
                     ofStream([this](const mpv_event_property& property) {
                         if (const auto id = valueOf<int64_t>(property, MPV_FORMAT_INT64)) {
                             onCurrentAudio(*id);
                         }
                     }),
                     file);

    connect(&openTimer_, &QTimer::timeout, this, [this] {
        // A time-out counts only for the start that set the timer, and only if no position above
        // zero has arrived since.
        if (timerGeneration_ == generation_ && !started_) {
            learn(PlayerFailureReason::timedOut);
            scheduleReconnect();
        }
    });
    connect(&stallTimer_, &QTimer::timeout, this, [this] {
        // Needs no generation check: start, stop and fail all stop this timer through
        // cancelTimers.
        learn(PlayerFailureReason::timedOut);
        scheduleReconnect();
    });
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        // The wait is void if a newer start, a stop or a failure came in between.
        if (timerGeneration_ == generation_) {
            start();
        }
    });
}

void MpvPlayerController::onPosition(double seconds)
{
    if (!request_) {
        return;
    }
    // Fractions of a millisecond are cut off: 12.3456 s becomes 12345 ms.
    position_ = std::chrono::milliseconds(static_cast<qint64>(seconds * 1000.0));
    if (!disposed_) {
        emit positions(position_);
    }
    // Zero is reported before anything has played, so only a position above it proves that the
    // stream runs.
    if (position_ <= 0ms) {
        return;
    }
    // The first progress ends the open limit and gives back the full series of reconnects, so that
    // a later drop does not inherit the attempts already used.
    if (!started_) {
        started_ = true;
        openTimer_.stop();
        attempt_ = 0;
    }
    // Positions come often, and a snapshot is due only when the status changes. While the engine
    // waits for data, the status is left to onBuffering.
    if (snapshot_.status == PlayerStatus::playing || buffering_) {
        return;
    }
    stallTimer_.stop();
    emitSnapshot(snapshot_.copyWith({.status = PlayerStatus::playing,
                                     .reconnectAttempt = 0,
                                     .clearError = true,
                                     .clearFailureReason = true}));
}

// The engine waits for data when its cache ran dry, or when it is idle without being paused.
void MpvPlayerController::updateBuffering()
{
    const bool buffering = pausedForCache_ || (coreIdle_ && !enginePaused_);
    // The three flags arrive one by one, so only a change of the combined result is passed on.
    if (buffering != buffering_) {
        buffering_ = buffering;
        onBuffering(buffering);
    }
}

void MpvPlayerController::onBuffering(bool buffering)
{
    // Before the start the open timer keeps watch, and during a pause waiting is expected, so
    // neither may start the stall timer.
    if (!request_ || !started_ || paused()) {
        return;
    }
    if (localFile() && !request_->live) {
        return;
    }
    if (buffering) {
        if (snapshot_.status == PlayerStatus::playing) {
            emitSnapshot(snapshot_.copyWith({.status = PlayerStatus::buffering}));
        }
        // Runs even when the status is not playing and stays unchanged. If the waiting outlasts
        // it, the stream is treated as dropped.
        stallTimer_.start(durations_.stall);
        return;
    }
    stallTimer_.stop();
    if (snapshot_.status == PlayerStatus::buffering) {
        emitSnapshot(snapshot_.copyWith({.status = PlayerStatus::playing}));
    }
}

void MpvPlayerController::onLogLine(const QString& prefix, const QString& level, const QString& text)
{
    // The cause comes in the engine's lines before the error that ends the attempt.
    if (const auto reason = engineFailureReason(text)) {
        learn(*reason);
    }
    if (isErrorMessage(prefix, level, text)) {
        onErrorMessage(text);
    }
}

void MpvPlayerController::learn(PlayerFailureReason reason)
{
    // What failed first explains what follows: a server that sends nothing is timed out before the
    // demuxer finds no format in the nothing it got.
    if (!failureReason_) {
        failureReason_ = reason;
    }
    // Unlike the reason above, the hint follows the latest of these answers. A refused login stops
    // further attempts; not found only names the error once the attempts are used up.
    if (reason == PlayerFailureReason::httpUnauthorized || reason == PlayerFailureReason::httpForbidden) {
        errorHint_ = PlayerErrorKind::auth;
    } else if (reason == PlayerFailureReason::httpNotFound) {
        errorHint_ = PlayerErrorKind::notFound;
    }
}

void MpvPlayerController::onErrorMessage(const QString& message)
{
    if (!request_) {
        return;
    }
    logLine(QStringLiteral("player error: ") + maskUrl(message));
    // A web address opened as it is that no demuxer but HLS reads is a playlist, which we read first
    // from now on: at once, as part of the same attempt.
    if (openedDirectly_ && engineFailureReason(message) == PlayerFailureReason::notMedia) {
        openedDirectly_ = false;
        // Stays with the request, so later attempts read the playlist first as well, until start
        // clears it when the address does not resolve.
        request_->hlsPlaylist = true;
        start();
        return;
    }
    // The engine's own time-out ends an open without naming the cause.
    if (!started_ && attemptClock_.isValid() &&
        attemptClock_.hasExpired(std::chrono::milliseconds(networkTimeout).count())) {
        // With the limit of 10 s, an error 10.2 s after the load counts as timed out and one after
        // 3 s does not. A cause learnt earlier is kept.
        learn(PlayerFailureReason::timedOut);
    }
    // A refused login and a local file that cannot be read would fail the same way again, so
    // neither is retried.
    if (errorHint_ == PlayerErrorKind::auth) {
        fail(PlayerErrorKind::auth);
    } else if (localFile()) {
        fail(PlayerErrorKind::notFound);
    } else {
        scheduleReconnect();
    }
}

void MpvPlayerController::onEndOfFile()
{
    if (!request_ || !started_) {
        return;
    }
    // A live stream has no end of its own, so reaching one means that the connection was lost.
    if (request_->live) {
        scheduleReconnect();
        return;
    }
    // Without this a stall timer still running could reconnect a stream that has properly ended.
    cancelTimers();
    emitSnapshot(snapshot_.copyWith({.status = PlayerStatus::ended, .clearPaused = true}));
}

void MpvPlayerController::onDuration(double seconds)
{
    // A live stream's duration is left out of the snapshot. For other streams it becomes the upper
    // bound that seek uses.
    if (request_ && !request_->live && seconds > 0) {
        emitSnapshot(snapshot_.copyWith(
            {.duration = std::chrono::milliseconds(static_cast<qint64>(seconds * 1000.0))}));
    }
}

void MpvPlayerController::onVideoParams(const mpv_node& params)
{
    // The display size; a picture turned on its side swaps width and height.
    const qint64 rotate = nodeNumber(params, "rotate").value_or(0);
    // With dw 1920, dh 1080 and a rotation of 90 the snapshot gets 1080 by 1920; a rotation of 180
    // leaves the sides as they are.
    const bool turned = rotate == 90 || rotate == 270;
    const std::optional<qint64> width = nodeNumber(params, turned ? "dh" : "dw");
    const std::optional<qint64> height = nodeNumber(params, turned ? "dw" : "dh");
    // Each side is taken over on its own: one that is not reported keeps its last value.
    if (width) {
        emitSnapshot(snapshot_.copyWith({.width = static_cast<int>(*width)}));
    }
    if (height) {
        emitSnapshot(snapshot_.copyWith({.height = static_cast<int>(*height)}));
    }
}

void MpvPlayerController::onTrackList(const mpv_node& tracks)
{
    const TrackLists lists = trackLists(tracks);
    // Both lists are replaced as a whole. setAudioTrack accepts only ids from the list stored
    // here.
    emitSnapshot(snapshot_.copyWith({.audioTracks = lists.audio, .subtitleTracks = lists.subtitles}));
}

void MpvPlayerController::onCurrentAudio(qint64 id)
{
    emitSnapshot(snapshot_.copyWith({.audioTrackId = QString::number(id)}));
}

void MpvPlayerController::cancelTimers()
{
    stallTimer_.stop();
    openTimer_.stop();
    reconnectTimer_.stop();
}

void MpvPlayerController::scheduleReconnect()
{
    // After a failure, late errors must not set the stream going again; that takes an explicit
    // command.
    if (!request_ || snapshot_.status == PlayerStatus::error) {
        return;
    }
    // One failure often brings several error lines. The first one sets the timer and the rest are
    // dropped, so together they use up one step of the back-off.
    if (snapshot_.status == PlayerStatus::reconnecting && reconnectTimer_.isActive()) {
        return;
    }
    cancelTimers();
    if (errorHint_ == PlayerErrorKind::auth) {
        fail(PlayerErrorKind::auth);
        return;
    }
    // With three waits in backOff, failures at attempt_ 0, 1 and 2 use them in turn and are shown
    // as attempts 1, 2 and 3; the next failure gives up. Progress in onPosition sets the count
    // back to 0.
    if (attempt_ < static_cast<int>(durations_.backOff.size())) {
        const auto wait = durations_.backOff[static_cast<size_t>(attempt_)];
        ++attempt_;
        // Ties the timer to the current start, so that its handler can tell whether anything newer
        // has happened.
        timerGeneration_ = generation_;
        emitSnapshot(snapshot_.copyWith(
            withFailureReason({.status = PlayerStatus::reconnecting, .reconnectAttempt = attempt_})));
        reconnectTimer_.start(wait);
        return;
    }
    fail(errorHint_.value_or(PlayerErrorKind::other));
}

void MpvPlayerController::fail(PlayerErrorKind kind)
{
    cancelTimers();
    // Makes a start still waiting for its address or playlists give up. request_ is kept, so retry
    // can try the same stream again.
    ++generation_;
    player_->stop();
    // A failed stream's playlists are read no more.
    for (const auto& copy : copies_) {
        // Stopped but not destroyed: this method may be running inside the unfit signal of one of
        // these copies, and deleting the sender there would pull it away under its own call.
        copy->stop();
    }
    emitSnapshot(snapshot_.copyWith(withFailureReason({.status = PlayerStatus::error, .errorKind = kind})));
}

SnapshotChange MpvPlayerController::withFailureReason(SnapshotChange change) const
{
    // Exactly one of the two takes effect: a known reason is set, and with none the reason from an
    // earlier attempt is cleared.
    change.failureReason = failureReason_;
    change.clearFailureReason = !failureReason_;
    return change;
}
