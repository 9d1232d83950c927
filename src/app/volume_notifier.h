#pragma once

#include <QObject>

class AppDatabase;
class StoreWriter;
class PlayerController;

// The playback volume in percent and the mute switch.
struct VolumeState {
    double level = 100; // 0 to 100, not rounded
    bool muted = false;

    bool operator==(const VolumeState&) const = default;
};

// Keeps the volume, applies it to the player and remembers it in the settings "volume" and "muted".
// The stored volume reaches the player as soon as the holder exists.
class VolumeNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(double level READ level NOTIFY stateChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY stateChanged)

public:
    VolumeNotifier(AppDatabase& db, StoreWriter& writer, PlayerController& player, QObject* parent = nullptr);

    VolumeState state() const { return state_; }
    double level() const { return state_.level; }
    bool muted() const { return state_.muted; }

    // Changes the level by delta, within 0 to 100.
    Q_INVOKABLE void step(double delta);
    // Any level above zero also unmutes.
    Q_INVOKABLE void setLevel(double level);
    Q_INVOKABLE void toggleMute();

signals:
    void stateChanged();

private:
    void apply(VolumeState state);
    void push();

    StoreWriter& writer_;
    PlayerController& player_;
    VolumeState state_;
};
