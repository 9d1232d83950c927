#pragma once

#include "domain/player/player_controller.h"

#include <QStringList>

// A player that only writes down what it is asked, one line per call ("setVolume 40",
// "setSubtitleTrack off"), for testing the holders that drive the player.
class RecordingPlayer : public PlayerController {
    Q_OBJECT

public:
    using PlayerController::PlayerController;

    // Grows in call order and is not cleared by any method here, dispose() included, so a test
    // that wants a fresh start clears it itself.
    QStringList calls;

    // The getters are not recorded, so reading state does not disturb a comparison of the
    // commands.
    PlayerSnapshot snapshot() const override { return {}; }
    std::chrono::milliseconds position() const override { return {}; }
    // There is no picture to show, so callers must cope with null.
    QObject* video() const override { return nullptr; }

    QCoro::Task<> open(StreamRequest request) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> resume() override;
    QCoro::Task<> seek(std::chrono::milliseconds position) override;
    QCoro::Task<> seekBy(std::chrono::milliseconds delta) override;
    QCoro::Task<> goLive() override;
    QCoro::Task<> retry() override;
    QCoro::Task<> setVolume(int level) override;
    QCoro::Task<> setAudioTrack(QString id) override;
    QCoro::Task<> setSubtitleTrack(std::optional<QString> id) override;
    QCoro::Task<> addSubtitleFile(QString path) override;
    QCoro::Task<> setSubtitleDelay(std::chrono::milliseconds delay) override;
    QCoro::Task<> setSubtitleStyle(int position, double scale) override;
    QCoro::Task<> setSubtitlePreference(std::optional<QString> language) override;
    QCoro::Task<EngineVersions> engineVersions() override;
    QCoro::Task<> dispose() override;

private:
    QCoro::Task<> record(QString call);
};
