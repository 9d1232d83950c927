#pragma once

#include "domain/player/play_address.h"
#include "domain/player/player_controller.h"
#include "infrastructure/player/hls_playlist_copy.h"
#include "infrastructure/player/mpv_player_settings.h"

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTimer>
#include <variant>
#include <vector>

class MpvEngine;
class QTemporaryFile;
struct mpv_node;

// Playback statistics: the engine's running counts of video frames that were not shown as planned.
// Two readings give the counts over the playback between them. A count the engine does not keep (no
// video, or no display sync) is 0.
struct FrameStatistics {
    qint64 droppedByOutput = 0;  // dropped by the video output, as it fell behind
    qint64 droppedByDecoder = 0; // dropped by the decoder, as video fell behind audio
    qint64 delayed = 0;          // shown later than planned, display sync only
    qint64 mistimed = 0;         // not timed correctly, display sync only
};

// The player: one libmpv engine for the whole run, its video output, and the monitoring that retries
// dropped streams before it gives up. Each attempt opens what the play-address step answers for the
// request; web HLS playlists reach the engine only as our own copies.
class MpvPlayerController : public PlayerController {
    Q_OBJECT

public:
    // The step outlives the player.
    MpvPlayerController(MpvPlayerSettings settings, PlayAddress& playAddress, QObject* parent = nullptr);
    ~MpvPlayerController() override;

    PlayerSnapshot snapshot() const override { return snapshot_; }
    std::chrono::milliseconds position() const override { return position_; }
    QObject* video() const override;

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

    // The counts as they stand. Never throws.
    QCoro::Task<FrameStatistics> frameStatistics();

private:
    // Setting up and carrying out commands.
    void emitSnapshot(const PlayerSnapshot& snapshot);
    QCoro::Task<> set(const char* name, QString value);
    // Completes once the engine options are in place.
    QCoro::Task<> waitUntilReady();
    QCoro::Task<> configure();
    QCoro::Task<> applySubtitlePreference();
    QCoro::Task<> start();
    // The file the engine opens for a web playlist, or why there is none.
    QCoro::Task<std::variant<QString, PlaylistFailure>> copyPlaylists(PlayTarget target,
                                                                      StreamRequest request);
    void failToResolve(const PlaylistFailure& failure);
    bool localFile() const;
    bool paused() const { return snapshot_.pausedAt.has_value(); }

    // Monitoring.
    void subscribe();
    void onPosition(double seconds);
    void onBuffering(bool buffering);
    void onLogLine(const QString& prefix, const QString& level, const QString& text);
    void learn(PlayerFailureReason reason);
    void onErrorMessage(const QString& message);
    void onEndOfFile();
    void onDuration(double seconds);
    void onVideoParams(const mpv_node& params);
    void onTrackList(const mpv_node& tracks);
    void onCurrentAudio(qint64 id);
    void updateBuffering();
    void cancelTimers();
    void scheduleReconnect();
    void fail(PlayerErrorKind kind);
    // Carries the reason learnt from the attempt that just failed into the next snapshot.
    SnapshotChange withFailureReason(SnapshotChange change) const;

    // The engine gives up opening a silent server after this long, and says nothing more than that
    // the open failed.
    static constexpr std::chrono::seconds networkTimeout{10};

    PlayAddress& playAddress_;
    MonitoringDurations durations_;
    std::unique_ptr<MpvEngine> player_;
    QNetworkAccessManager http_;
    bool ready_ = false;
    std::vector<std::coroutine_handle<>> readyWaiters_; // resumed directly, never through the event loop
    PlayerSnapshot snapshot_;
    std::chrono::milliseconds position_{0};
    std::optional<StreamRequest> request_;
    int generation_ = 0;
    int attempt_ = 0;
    bool started_ = false;
    std::optional<PlayerErrorKind> errorHint_;
    // The first cause of failure learnt since the last start, from the engine or from our timers.
    std::optional<PlayerFailureReason> failureReason_;
    // Runs from the moment the engine was asked to load the current attempt.
    QElapsedTimer attemptClock_;
    QTimer stallTimer_;
    QTimer openTimer_;
    QTimer reconnectTimer_;
    int timerGeneration_ = 0; // the start the open and reconnect timers belong to
    // The current attempt opened a web address as it is, not a playlist we read.
    bool openedDirectly_ = false;
    // Every demuxer's name but HLS, as the engine lists them: what an address opened directly may use.
    QByteArray formatsButHls_;
    // The current attempt's copies of its playlists and its reduced master, removed when the attempt
    // ends or is replaced.
    std::vector<std::unique_ptr<HlsPlaylistCopy>> copies_;
    std::unique_ptr<QTemporaryFile> master_;
    std::optional<QString> subtitleLanguage_;
    bool disposed_ = false;
    // Between open and the load request, reports still describe the previous stream.
    bool opening_ = false;

    // What the engine last said about waiting for data.
    bool pausedForCache_ = false;
    bool coreIdle_ = false;
    bool enginePaused_ = true;
    bool buffering_ = false;
};
