#pragma once

#include "infrastructure/player/mpv_core.h"
#include "infrastructure/player/mpv_video_output.h"

#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <unordered_map>
#include <utility>

// A thin layer over one libmpv core for the UI thread. Every call that could wait for the core is
// asynchronous: its reply arrives as an event, and events are drained on the UI thread after libmpv's
// wakeup callback has posted a queued call. Nothing here blocks.
class MpvEngine : public QObject {
    Q_OBJECT

public:
    // An option set before the core starts; formerName is what older libmpv versions call it.
    struct Option {
        const char* name;
        QByteArray value;
        const char* formerName = nullptr;
    };
    using Header = std::pair<QString, QString>;
    using Observer = std::function<void(const mpv_event_property&)>;
    // What an observed property belongs to. Changes of a file's properties that arrive after a new
    // load was asked for still describe the old file, and are dropped until the new file starts.
    enum class Scope { engine, file };

    // Creates the core with "vid" "no", applies the options and initialises it; log messages are
    // requested from `logLevel` upward. Throws AppError when libmpv cannot start.
    MpvEngine(const QList<Option>& options, const char* logLevel, QObject* parent = nullptr);
    ~MpvEngine() override;

    MpvVideoOutput* video() const { return video_; }

    // Each completes with 0 or libmpv's error code.
    QCoro::Task<int> setProperty(const char* name, QString value);
    QCoro::Task<int> command(QStringList args);
    // None when reading fails.
    QCoro::Task<std::optional<QString>> property(const char* name);
    // The callback runs on the UI thread for every change, until shutdown.
    void observe(const char* name, mpv_format format, Observer callback, Scope scope = Scope::engine);

    // An option that holds for one file only, in place of the engine's own value.
    using FileOption = std::pair<const char*, QByteArray>;

    // Replaces what plays and starts at once. While a view wants video and has no render context yet,
    // the load waits for it (only the latest load waits).
    QCoro::Task<int> loadFile(const QString& url, const QList<Header>& headers,
                              std::optional<double> startSeconds, QList<FileOption> options = {});
    QCoro::Task<int> play();
    QCoro::Task<int> pause();
    QCoro::Task<int> stop();
    QCoro::Task<int> seekTo(double seconds);
    QCoro::Task<int> setVolume(int percent);
    QCoro::Task<int> selectAudio(const QString& id);

    // Stops playback, drops the observers and the callbacks, and lets go of the core (a video
    // renderer may hold it a little longer). Every call after this completes at once with an error.
    void shutdown();

signals:
    void logMessage(const QString& prefix, const QString& level, const QString& text);

private:
    struct Reply {
        int error = 0;
        std::optional<QString> value{};
    };
    struct Waiter {
        std::coroutine_handle<> handle;
        Reply* reply;
    };
    class ReplyAwaiter;
    struct Observation {
        Observer callback;
        Scope scope;
    };
    struct PendingLoad {
        QString url;
        QList<Header> headers;
        std::optional<double> startSeconds;
        QList<FileOption> options;
    };

    ReplyAwaiter await(uint64_t id, int callError);
    QCoro::Task<int> runLoad(PendingLoad load);
    void onVideoAttached(bool attached);
    void drain();
    void handle(const mpv_event& event);
    void finish(uint64_t id, Reply reply);
    mpv_handle* mpv() const { return core_ ? core_->handle() : nullptr; }

    std::shared_ptr<MpvCore> core_;
    MpvVideoOutput* video_;
    std::atomic<bool> drainQueued_ = false;
    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, Waiter> waiters_;
    std::unordered_map<uint64_t, Observation> observers_;
    // Reports about a file are passed on once the newest file asked for has started. The engine
    // starts only the last of several loads that come before it gets to start one, so the start
    // that counts is the first after the newest load was answered.
    uint64_t newestLoad_ = 0; // its request id; 0 while it waits for the renderer
    bool newestLoadAnswered_ = false;
    bool fileStarted_ = true;
    std::optional<PendingLoad> pendingLoad_;
};
