#pragma once

#include <memory>
#include <QObject>

class IdleInhibition;
class PlayerController;
struct PlayerSnapshot;

// Keeps the screen saver and idle sleep away while a video plays: not paused, not stopped, not
// ended, and with a picture (audio alone lets the screen blank as it would). Given back on pause,
// stop, end and exit.
class ScreenSaverInhibitor : public QObject {
    Q_OBJECT

public:
    ScreenSaverInhibitor(PlayerController& player, std::unique_ptr<IdleInhibition> inhibition,
                         QObject* parent = nullptr);
    ~ScreenSaverInhibitor() override;

    // Whether a player in this state keeps the screen on.
    static bool keepsTheScreenOn(const PlayerSnapshot& snapshot);

private:
    void follow(const PlayerSnapshot& snapshot);

    std::unique_ptr<IdleInhibition> inhibition_;
    bool holding_ = false;
};
