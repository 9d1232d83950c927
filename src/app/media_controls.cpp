#include "app/media_controls.h"

#include "app/guide_state.h"
#include "app/player_state.h"
#include "core/text.h"

#include <algorithm>
#include <QDateTime>
#include <QDir>
#include <QUrl>

using namespace std::chrono_literals;

namespace {

// Position reports that stray further than this from where playing on would have taken them are seeks.
constexpr std::chrono::milliseconds seekTolerance = 1500ms;

bool running(PlayerStatus status)
{
    return status == PlayerStatus::loading || status == PlayerStatus::playing ||
           status == PlayerStatus::buffering || status == PlayerStatus::reconnecting;
}

// Desktop shells fetch the art themselves, so it goes to them as an address: a web logo as it is,
// a local one (a playlist of one's own may point at image files) as a file address. A relative path
// or any other kind of address would mean nothing to them.
std::optional<QString> artAddress(const std::optional<QString>& logo)
{
    if (!logo) {
        return std::nullopt;
    }
    const QUrl url(*logo);
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        (url.isLocalFile() && QDir::isAbsolutePath(url.toLocalFile()))) {
        return logo;
    }
    if (scheme.isEmpty() && QDir::isAbsolutePath(*logo)) {
        return QUrl::fromLocalFile(*logo).toString(QUrl::FullyEncoded);
    }
    return std::nullopt;
}

} // namespace

MediaControls::MediaControls(PlayerState& player, GuideState& guide, std::function<void()> raise,
                             std::function<void(const QString&)> open, QObject* parent)
    : QObject(parent)
    , player_(player)
    , guide_(guide)
    , open_(std::move(open))
{
    PlayerController& engine = player.player();
    connect(&engine, &PlayerController::snapshots, this, &MediaControls::onSnapshot);
    connect(&engine, &PlayerController::positions, this, &MediaControls::onPosition);
    connect(&player.nowPlaying(), &NowPlayingNotifier::nowPlayingChanged, this, &MediaControls::onNowPlaying);
    connect(&player.volume(), &VolumeNotifier::stateChanged, this, &MediaControls::update);
    connect(&guide, &GuideState::nowNextChanged, this, &MediaControls::update);

    connect(&service_, &MprisService::raiseRequested, this, std::move(raise));
    connect(&service_, &MprisService::playRequested, this, &MediaControls::play);
    connect(&service_, &MprisService::pauseRequested, this, &MediaControls::pause);
    connect(&service_, &MprisService::playPauseRequested, this, &MediaControls::playPause);
    connect(&service_, &MprisService::stopRequested, this, &MediaControls::stop);
    connect(&service_, &MprisService::zapRequested, this, &MediaControls::zap);
    connect(&service_, &MprisService::seekRequested, this, &MediaControls::seekBy);
    connect(&service_, &MprisService::positionRequested, this, &MediaControls::seekTo);
    connect(&service_, &MprisService::volumeRequested, this, &MediaControls::setVolume);
    connect(&service_, &MprisService::openRequested, this, &MediaControls::open);
    onNowPlaying();
}

MprisState MediaControls::current() const
{
    MprisState state;
    const VolumeNotifier& volume = player_.volume();
    state.volume = volume.muted() ? 0.0 : volume.level() / 100.0;
    const NowPlayingNotifier& nowPlaying = player_.nowPlaying();
    const std::optional<NowPlaying>& playing = nowPlaying.nowPlaying();
    if (!playing) {
        state.canPlay = nowPlaying.stopped().has_value();
        return state;
    }
    const Channel& channel = playing->channel;
    const PlayerSnapshot snapshot = player_.player().snapshot();
    const bool paused = snapshot.pausedAt.has_value();
    state.status = paused                     ? MprisStatus::paused
                   : running(snapshot.status) ? MprisStatus::playing
                                              : MprisStatus::stopped;

    MprisTrack track{.id = trackId_, .title = channel.name, .artUrl = artAddress(channel.logo)};
    const std::optional<Programme> programme = guide_.nowNextFor(channel).first;
    if (programme && programme->isOnAt(QDateTime::currentDateTime())) {
        track.programme = programme->title;
    }
    if (onDemand_ && snapshot.duration) {
        track.length = std::chrono::duration_cast<std::chrono::microseconds>(*snapshot.duration);
    }
    state.track = track;

    state.canGoNext = state.canGoPrevious = playing->channelIds.size() > 1;
    // What the item allows, whatever it is doing now: clients grey their buttons out by these, and
    // would blink at every opening and reconnection. Play resumes a pause and tries again after an
    // error or the end; live streams pause as videos do, but only videos have places to seek to.
    state.canPlay = true;
    state.canPause = true;
    state.canSeek = onDemand_;
    return state;
}

void MediaControls::update()
{
    service_.publish(current());
}

void MediaControls::onNowPlaying()
{
    const std::optional<NowPlaying>& playing = player_.nowPlaying().nowPlaying();
    // Keyed as user data is: a source read again gives the playing channel a new row, not a new item.
    const std::optional<QString> item =
        playing ? std::optional(favoriteId(playing->channel.sourceId, playing->channel.ckey)) : std::nullopt;
    if (item != item_) {
        item_ = item;
        onDemand_ = playing && isVodUrl(playing->channel.url);
        trackId_ = QStringLiteral("/org/corvina/Corvina/track/%1").arg(++tracksPlayed_);
        lastPosition_.reset();
        service_.setPosition(0us);
    }
    update();
}

void MediaControls::onPosition(std::chrono::milliseconds position)
{
    // A live stream's position is no place in a programme the desktop could show.
    if (!onDemand_) {
        return;
    }
    const auto reported = std::chrono::duration_cast<std::chrono::microseconds>(position);
    if (lastPosition_ && std::chrono::abs(position - expectedPosition()) > seekTolerance) {
        service_.announceSeek(reported);
    }
    service_.setPosition(reported);
    lastPosition_ = position;
    sinceLastPosition_.start();
}

void MediaControls::onSnapshot(const PlayerSnapshot& snapshot)
{
    const bool advancing = snapshot.status == PlayerStatus::playing && !snapshot.pausedAt;
    if (advancing != advancing_) {
        // Measured from here on at the new pace.
        if (lastPosition_) {
            lastPosition_ = expectedPosition();
            sinceLastPosition_.start();
        }
        advancing_ = advancing;
    }
    update();
}

std::chrono::milliseconds MediaControls::expectedPosition() const
{
    return *lastPosition_ + (advancing_ ? std::chrono::milliseconds(sinceLastPosition_.elapsed()) : 0ms);
}

void MediaControls::play()
{
    NowPlayingNotifier& nowPlaying = player_.nowPlaying();
    if (!nowPlaying.nowPlaying()) {
        // A stopped channel gone from the store since leaves nothing to play.
        if (!nowPlaying.playStopped()) {
            update();
        }
        return;
    }
    PlayerController& engine = player_.player();
    const PlayerSnapshot snapshot = engine.snapshot();
    if (snapshot.pausedAt) {
        engine.resume();
    } else if (snapshot.status == PlayerStatus::error || snapshot.status == PlayerStatus::ended) {
        engine.retry();
    }
}

void MediaControls::pause()
{
    // Asked while a stream opens, it does nothing, as on the player screens.
    if (!player_.player().snapshot().pausedAt) {
        player_.player().pause();
    }
}

void MediaControls::playPause()
{
    if (service_.state().status == MprisStatus::playing) {
        pause();
    } else {
        play();
    }
}

void MediaControls::stop()
{
    if (player_.nowPlaying().nowPlaying()) {
        player_.nowPlaying().stop();
    }
}

void MediaControls::zap(int delta)
{
    NowPlayingNotifier& nowPlaying = player_.nowPlaying();
    const std::optional<NowPlaying>& playing = nowPlaying.nowPlaying();
    // Alone in its list, a channel has nowhere to go.
    if (!playing || playing->channelIds.size() < 2) {
        return;
    }
    if (const std::optional<Channel> target = nowPlaying.neighbour(delta)) {
        nowPlaying.play(*target, playing->channelIds);
    }
}

void MediaControls::seekBy(std::chrono::microseconds offset)
{
    const MprisState& state = service_.state();
    if (!state.canSeek) {
        return;
    }
    const auto from = std::chrono::duration_cast<std::chrono::microseconds>(player_.player().position());
    const auto target = std::max(from + offset, 0us);
    // Past the end is where the next item begins. Before the length is known the player keeps the
    // position within the video.
    if (state.track->length && target >= *state.track->length) {
        zap(1);
        return;
    }
    player_.player().seek(std::chrono::duration_cast<std::chrono::milliseconds>(target));
}

void MediaControls::seekTo(const QString& trackId, std::chrono::microseconds position)
{
    const MprisState& state = service_.state();
    // A request meant for an item that is no longer playing is stale, and ignored; so is one before
    // the length it must lie within is known.
    if (!state.canSeek || trackId != state.track->id || !state.track->length || position < 0us ||
        position > *state.track->length) {
        return;
    }
    player_.player().seek(std::chrono::duration_cast<std::chrono::milliseconds>(position));
}

void MediaControls::setVolume(double volume)
{
    player_.volume().setLevel(std::clamp(volume, 0.0, 1.0) * 100.0);
}

void MediaControls::open(const QUrl& uri)
{
    // As the command line takes them: a local file by its path, a web address as written.
    open_(uri.isLocalFile() ? uri.toLocalFile() : uri.toString(QUrl::FullyEncoded));
}
