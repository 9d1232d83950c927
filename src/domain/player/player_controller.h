#pragma once

#include "domain/player/player_snapshot.h"
#include "domain/player/stream_request.h"

#include <chrono>
#include <optional>
#include <QCoroTask>
#include <QObject>
#include <QString>

// Versions of the playback engine and of its decoder library, when known.
struct EngineVersions {
    std::optional<QString> mpv{};
    std::optional<QString> ffmpeg{};
};

// What the rest of the program may ask of the player. Every operation is called on the UI thread and
// none reports failure: the outcome shows in the published snapshots.
class PlayerController : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The last published snapshot and the last reported position (zero after open).
    virtual PlayerSnapshot snapshot() const = 0;
    virtual std::chrono::milliseconds position() const = 0;
    // What a video view renders.
    virtual QObject* video() const = 0;

    // Completes once the engine has been asked to load the stream.
    virtual QCoro::Task<> open(StreamRequest request) = 0;
    virtual QCoro::Task<> stop() = 0;
    virtual QCoro::Task<> pause() = 0;
    virtual QCoro::Task<> resume() = 0;
    virtual QCoro::Task<> seek(std::chrono::milliseconds position) = 0;
    // Relative seek; on live streams this is time-shift.
    virtual QCoro::Task<> seekBy(std::chrono::milliseconds delta) = 0;
    virtual QCoro::Task<> goLive() = 0;
    // Tries again after an error, or plays again after the end.
    virtual QCoro::Task<> retry() = 0;
    virtual QCoro::Task<> setVolume(int level) = 0;
    virtual QCoro::Task<> setAudioTrack(QString id) = 0;
    // None switches subtitles off.
    virtual QCoro::Task<> setSubtitleTrack(std::optional<QString> id) = 0;
    virtual QCoro::Task<> addSubtitleFile(QString path) = 0;
    virtual QCoro::Task<> setSubtitleDelay(std::chrono::milliseconds delay) = 0;
    virtual QCoro::Task<> setSubtitleStyle(int position, double scale) = 0;
    virtual QCoro::Task<> setSubtitlePreference(std::optional<QString> language) = 0;
    virtual QCoro::Task<EngineVersions> engineVersions() = 0;
    virtual QCoro::Task<> dispose() = 0;

signals:
    // Every published snapshot and every position the engine reports.
    void snapshots(const PlayerSnapshot& snapshot);
    void positions(std::chrono::milliseconds position);
};
