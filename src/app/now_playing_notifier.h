#pragma once

#include "app/playback_positions.h"
#include "domain/channel.h"
#include "domain/player/player_snapshot.h"

#include <chrono>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QObject>

class AppState;
class PlayerController;

// The channel playing and the list it was chosen from, in display order; zapping moves within it.
// The list is held as channel ids, as the channel list model holds it: half a million rows would
// not fit the UI thread's budget, and zapping needs only the few rows around the channel.
struct NowPlaying {
    Channel channel;
    QList<qint64> channelIds;
};

// The bridge between the channel lists and the player: turns a channel into a stream request, keeps
// history, resume positions and failure marks, and steps to neighbouring channels.
class NowPlayingNotifier : public QObject {
    Q_OBJECT
    // Whether a channel or video has been asked for and not stopped since.
    Q_PROPERTY(bool active READ active NOTIFY nowPlayingChanged)

public:
    static constexpr std::chrono::milliseconds minimumPosition{15'000};
    static constexpr std::chrono::milliseconds saveInterval{5'000};
    static constexpr std::chrono::milliseconds endMargin{30'000};

    NowPlayingNotifier(AppState& state, PlayerController& player, PositionsVersion& positionsVersion,
                       ResumeNotice& resumeNotice, QObject* parent = nullptr);

    const std::optional<NowPlaying>& nowPlaying() const { return state_; }
    bool active() const { return state_.has_value(); }

    void play(const Channel& channel, QList<qint64> channelIds);
    Q_INVOKABLE void playFile(const QString& path);
    // False when there is no favourite with that number.
    bool playFavorite(int number);
    void playPrevious();
    // The channel `delta` steps away in the list, skipping hidden and recently failed channels.
    std::optional<Channel> neighbour(int delta, const std::optional<Channel>& from = std::nullopt) const;
    // After the source was read again: the playing channel's new row, without restarting playback.
    void relink(qint64 sourceId);
    Q_INVOKABLE void stop();
    // What the last stop ended, kept until something plays again.
    const std::optional<NowPlaying>& stopped() const { return stopped_; }
    // Plays again what the last stop ended, its channel read afresh; false when nothing was stopped
    // since the last play, or the channel is gone from the store.
    bool playStopped();

signals:
    void nowPlayingChanged();

private:
    void setState(std::optional<NowPlaying> state);
    bool playingOnDemand() const;
    void saveNow();
    // showInLists: the positions version moves once the position is stored.
    void savePosition(std::chrono::milliseconds position, bool showInLists);
    std::optional<std::chrono::milliseconds> resumeAt(const QString& url) const;
    void onPosition(std::chrono::milliseconds position);
    void onSnapshot(const PlayerSnapshot& snapshot);

    AppState& app_;
    PlayerController& player_;
    PositionsVersion& positionsVersion_;
    ResumeNotice& resumeNotice_;
    std::optional<NowPlaying> state_;
    QDateTime lastSave_;
    std::optional<NowPlaying> previous_;
    std::optional<NowPlaying> stopped_;
    std::optional<PlayerStatus> lastStatus_;
};

// Pauses a playing stream, resumes a paused one.
void togglePause(PlayerController& player);
