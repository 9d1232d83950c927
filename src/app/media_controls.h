#pragma once

#include "domain/player/player_snapshot.h"
#include "infrastructure/desktop/mpris_service.h"

#include <chrono>
#include <functional>
#include <optional>
#include <QElapsedTimer>
#include <QObject>

class GuideState;
class PlayerState;

// The keyboard's media keys and the desktop's media controls: what they show of the player (the
// channel or video, the programme on now, its logo, volume, what can be done) and what they ask,
// carried out as the player screens do. Next and Previous zap through the list the channel was
// chosen from, passing over hidden and failed channels as the full-screen keys do. Play after a stop
// plays again what was stopped.
class MediaControls : public QObject {
    Q_OBJECT

public:
    // raise: brings the window to the front. open: opens a local file or a web address as the
    // command line opens its arguments.
    MediaControls(PlayerState& player, GuideState& guide, std::function<void()> raise,
                  std::function<void(const QString&)> open, QObject* parent = nullptr);

private:
    MprisState current() const;
    void update();
    void onNowPlaying();
    void onSnapshot(const PlayerSnapshot& snapshot);
    // Jumps are told from playing on by where the last report and the time since put the position.
    void onPosition(std::chrono::milliseconds position);
    std::chrono::milliseconds expectedPosition() const;

    void play();
    void pause();
    void playPause();
    void stop();
    void zap(int delta);
    void seekBy(std::chrono::microseconds offset);
    void seekTo(const QString& trackId, std::chrono::microseconds position);
    void setVolume(double volume);
    void open(const QUrl& uri);

    PlayerState& player_;
    GuideState& guide_;
    std::function<void(const QString&)> open_;
    MprisService service_;
    // A new id whenever another channel or video plays, as clients tell items apart by it.
    std::optional<QString> item_;
    bool onDemand_ = false;
    QString trackId_;
    quint64 tracksPlayed_ = 0;
    std::optional<std::chrono::milliseconds> lastPosition_;
    QElapsedTimer sinceLastPosition_;
    bool advancing_ = false;
};
