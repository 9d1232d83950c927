/*
 * Starts mpv as a child process, talks to it in JSON lines over a local socket and times it.
 * Commands go out through send; the signal handlers on the process and the socket record what
 * comes back in the member fields and quit the shared event loop. waitFor runs that loop until its
 * condition holds, mpv ends or the time is up. All of it happens in one thread, so the fields need
 * no lock. timer_ is started at launch and again at every zap, and positionMs_ counts from the
 * latest of these.
 */
#include "command_line_player.h"

#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <stdexcept>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The limit for a first position, a property reply and quitting; waitForEnd takes its limit from
// the caller.
constexpr std::chrono::milliseconds waitLimit = 20s;
// Numbers chosen here: mpv repeats them in the "id" of each property-change event, which is how
// onPropertyChange tells the two properties apart.
constexpr int timePosId = 1;
constexpr int eofReachedId = 2;

double elapsedMs(const QElapsedTimer& timer)
{
    // Nanoseconds keep the fraction of a millisecond: 1,500,000 ns gives 1.5.
    return timer.nsecsElapsed() / 1e6;
}

// How our engine draws: the scalers it picks and the work it leaves out.
QStringList renderingOptions()
{
    return {QStringLiteral("--scale=bilinear"),
            QStringLiteral("--dscale=bilinear"),
            QStringLiteral("--dither=no"),
            QStringLiteral("--correct-downscaling=no"),
            QStringLiteral("--linear-downscaling=no"),
            QStringLiteral("--sigmoid-upscaling=no"),
            QStringLiteral("--hdr-compute-peak=no"),
            QStringLiteral("--hwdec=auto-safe")};
}

QStringList videoOptions(CommandLinePlayer::Video video)
{
    switch (video) {
    case CommandLinePlayer::Video::none:
        return {QStringLiteral("--vo=null"), QStringLiteral("--vid=no")};
    case CommandLinePlayer::Video::discard:
        return {QStringLiteral("--vo=null")};
    case CommandLinePlayer::Video::screen:
        // mpv refuses a software renderer unless told otherwise.
        return QStringList{QStringLiteral("--vo=gpu"), QStringLiteral("--gpu-sw=yes"),
                           QStringLiteral("--fs")} +
               renderingOptions();
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return {};
}

} // namespace

// Returns only once mpv has reported a positive position, so both time getters have a value
// afterwards. If it throws, the destructor below does not run, and QProcess's own destructor ends
// the child.
CommandLinePlayer::CommandLinePlayer(const QString& url, Video video)
    : socketPath_(dir_.filePath(QStringLiteral("mpv.sock")))
{
    // findExecutable searches PATH and gives an empty string when it finds nothing.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (!dir_.isValid() || program.isEmpty()) {
        throw std::runtime_error("the baseline needs the mpv command-line player and a temporary folder");
    }
    // Beside the input and the outputs, the options our engine sets that change what happens at start
    // and at the end.
    QStringList arguments{QStringLiteral("--no-config"),
                          QStringLiteral("--really-quiet"),
                          QStringLiteral("--ao=null"),
                          QStringLiteral("--ytdl=no"),
                          QStringLiteral("--osc=no"),
                          QStringLiteral("--keep-open=yes"),
                          QStringLiteral("--user-agent=") + userAgent,
                          QStringLiteral("--input-ipc-server=") + socketPath_};
    // The "--" ends the options, so an input that begins with a dash is still taken as a file.
    arguments << videoOptions(video) << QStringLiteral("--") << url;

    // loop_ is the context of the handlers. It is declared after process_ and socket_ and so
    // destroyed before them, which disconnects the handlers before those two shut down.
    QObject::connect(&process_, &QProcess::finished, &loop_, [this] {
        exited_ = true;
        loop_.quit();
    });
    // A program that cannot be started never emits finished, so this case has to end the wait
    // itself. A crash does emit finished.
    QObject::connect(&process_, &QProcess::errorOccurred, &loop_, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            exited_ = true;
            loop_.quit();
        }
    });
    QObject::connect(&socket_, &QLocalSocket::connected, &loop_, [this] {
        ipcMs_ = elapsedMs(timer_);
        send({QStringLiteral("observe_property"), timePosId, QStringLiteral("time-pos")});
        send({QStringLiteral("observe_property"), eofReachedId, QStringLiteral("eof-reached")});
    });
    // The socket appears a little after the process starts: ask again until it answers.
    QObject::connect(&socket_, &QLocalSocket::errorOccurred, &loop_, [this] {
        // Once connected, an error such as mpv closing its end at quit needs no new attempt, nor
        // does one after the process has ended.
        if (!ipcMs_ && !exited_) {
            QTimer::singleShot(1ms, &socket_, [this] { connectSocket(); });
        }
    });
    QObject::connect(&socket_, &QLocalSocket::readyRead, &loop_, [this] { readMessages(); });

    // The child's standard output is dropped, while its error messages still reach this program's
    // stderr.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started before the process, so that the launch itself is part of both times.
    timer_.start();
    process_.start(program, arguments);
    connectSocket();
    waitForPosition(url);
}

// Does nothing after a completed quit(). Otherwise it waits for the killed process, so that mpv is
// gone before dir_, the first member and so the last destroyed, removes the folder with the
// socket.
CommandLinePlayer::~CommandLinePlayer()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

void CommandLinePlayer::connectSocket()
{
    socket_.connectToServer(socketPath_);
}

void CommandLinePlayer::readMessages()
{
    // mpv sends one JSON object per line; a line that has only partly arrived stays in the buffer
    // until the next readyRead.
    while (socket_.canReadLine()) {
        const QJsonObject message = QJsonDocument::fromJson(socket_.readLine()).object();
        const QString event = message.value(QLatin1String("event")).toString();
        // A message without a request_id reads as 0, so it can never pass for the reply to a
        // property read.
        if (requestId_ != 0 && message.value(QLatin1String("request_id")).toInt() == requestId_) {
            reply_ = message;
            loop_.quit();
        } else if (event == QLatin1String("start-file")) {
            // No wait depends on these two alone, so the loop keeps running. Clearing ended_ drops
            // the end of the file played before.
            fileStarted_ = true;
            ended_ = false;
        } else if (event == QLatin1String("property-change")) {
            onPropertyChange(message.value(QLatin1String("id")).toInt(),
                             message.value(QLatin1String("data")));
        }
    }
}

void CommandLinePlayer::onPropertyChange(int id, const QJsonValue& value)
{
    if (id == timePosId && fileStarted_ && !positionMs_ && value.toDouble() > 0) {
        positionMs_ = elapsedMs(timer_);
        loop_.quit();
    } else if (id == eofReachedId && value.toBool()) {
        ended_ = true;
        loop_.quit();
    }
}

void CommandLinePlayer::send(const QJsonArray& command, int requestId)
{
    QJsonObject message{{QStringLiteral("command"), command}};
    if (requestId != 0) {
        message.insert(QStringLiteral("request_id"), requestId);
    }
    // Compact JSON holds no line breaks, so the added newline is the only one and ends the
    // command.
    socket_.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    socket_.flush();
}

// The handlers that change what `done` checks quit the loop.
void CommandLinePlayer::waitFor(const std::function<bool()>& done, const std::string& what,
                                std::chrono::milliseconds limit)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop_, &QEventLoop::quit);
    deadline.start(limit);
    // The loop is also quit for things this wait did not ask about, so the condition is tested
    // again each time. A single-shot timer stops being active once it fires.
    while (!done() && !exited_ && deadline.isActive()) {
        loop_.exec();
    }
    // Tested before exited_, because for quit() the end of the process is the success.
    if (done()) {
        return;
    }
    if (exited_) {
        throw std::runtime_error("mpv ended before " + what);
    }
    throw std::runtime_error("mpv took longer than " + std::to_string(limit.count()) + " ms " + what);
}

void CommandLinePlayer::waitForPosition(const QString& url)
{
    waitFor([this] { return positionMs_.has_value(); }, "playing " + url.toStdString(), waitLimit);
}

double CommandLinePlayer::zap(const QString& url)
{
    // Cleared before the command goes out: mpv may still report positions of the old file, and
    // these must not count until start-file arrives.
    positionMs_.reset();
    fileStarted_ = false;
    timer_.start();
    send({QStringLiteral("loadfile"), url, QStringLiteral("replace")});
    waitForPosition(url);
    return *positionMs_;
}

std::optional<double> CommandLinePlayer::property(const QString& name)
{
    // A new number for each read, so that a late reply to an earlier one is passed over.
    ++requestId_;
    reply_.reset();
    send({QStringLiteral("get_property"), name}, requestId_);
    waitFor([this] { return reply_.has_value(); }, "reading " + name.toStdString(), waitLimit);
    if (reply_->value(QLatin1String("error")).toString() != QLatin1String("success")) {
        return std::nullopt;
    }
    return reply_->value(QLatin1String("data")).toDouble();
}

// ended_ stays set until another file starts, so a second call for the same file returns at once.
void CommandLinePlayer::waitForEnd(std::chrono::milliseconds limit)
{
    waitFor([this] { return ended_; }, "reaching the end of the file", limit);
}

// Needs a running process: after it ends, processId() is 0, the file cannot be opened and this
// throws.
double CommandLinePlayer::cpuSeconds() const
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process_.processId()));
    if (!stat.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the CPU time of mpv");
    }
    // The name in parentheses may hold spaces; the fields after it start with the state, the third
    // field of the line, and utime and stime are the 14th and 15th.
    const QByteArray line = stat.readAll();
    // Field n of the line is at index n - 3, so utime is at 11 and stime at 12. The last
    // parenthesis is looked for because the name may contain one too.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) {
        throw std::runtime_error("cannot read the CPU time of mpv");
    }
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void CommandLinePlayer::quit()
{
    send({QStringLiteral("quit")});
    waitFor([this] { return exited_; }, "quitting", waitLimit);
}
