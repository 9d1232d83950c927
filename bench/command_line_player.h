#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <string>

// The mpv command-line player on one input, the baseline of the playback benchmarks, watched over its
// JSON IPC socket: the time from starting the process to the socket answering and to the first
// positive time-pos, then zaps with loadfile, property reads and the end of the file. It gets the
// options our engine sets that change what happens, so that both do the same work. Every wait runs
// the event loop, so that a loopback server in this thread keeps serving; a wait that runs out
// throws, as does a process that ends before what is waited for.
class CommandLinePlayer {
public:
    enum class Video {
        none,    // --vid=no: no video decoded
        discard, // decoded to --vo=null
        // Drawn by the GPU output over the whole screen of this process's X display; a software
        // renderer is accepted, as under Xvfb.
        screen,
    };

    // The user agent our program sends by default; the baseline sends it too.
    static inline const QString userAgent = QStringLiteral("Corvina/0.1");

    CommandLinePlayer(const QString& url, Video video);
    ~CommandLinePlayer();
    CommandLinePlayer(const CommandLinePlayer&) = delete;
    CommandLinePlayer& operator=(const CommandLinePlayer&) = delete;

    double ipcMs() const { return *ipcMs_; }
    double firstPositionMs() const { return *positionMs_; }
    // Milliseconds from asking mpv to load `url` to its first positive time-pos.
    double zap(const QString& url);
    // A numeric property, or none when mpv has no value for it.
    std::optional<double> property(const QString& name);
    // Waits until the file playing has reached its end (mpv keeps it open, paused).
    void waitForEnd(std::chrono::milliseconds limit);
    // User and system time the process has used so far.
    double cpuSeconds() const;
    void quit();

private:
    void connectSocket();
    void readMessages();
    void onPropertyChange(int id, const QJsonValue& value);
    // requestId 0 asks for no reply.
    void send(const QJsonArray& command, int requestId = 0);
    void waitFor(const std::function<bool()>& done, const std::string& what, std::chrono::milliseconds limit);
    void waitForPosition(const QString& url);

    QTemporaryDir dir_;
    QString socketPath_;
    QProcess process_;
    QLocalSocket socket_;
    QEventLoop loop_;
    QElapsedTimer timer_;
    std::optional<double> ipcMs_;
    std::optional<double> positionMs_;
    // time-pos counts once the file asked for has started: before, it belongs to the one left.
    bool fileStarted_ = true;
    bool ended_ = false;
    bool exited_ = false;
    // The property read waiting for its reply, and the reply.
    int requestId_ = 0;
    std::optional<QJsonObject> reply_;
};
