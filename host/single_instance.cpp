#include "single_instance.h"

#include <algorithm>
#include <optional>
#include <QDir>
#include <QThread>

namespace {

// How long a later start keeps trying to reach the running instance, and how often it tries.
constexpr int answerPatience = 10'000;      // ms
constexpr unsigned long retryInterval = 20; // ms

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
}

// A hand-over is the working folder and then the arguments, each in UTF-8 and ended by a NUL. What
// is larger is no command line of ours and is refused.
constexpr qsizetype maxHandOver = 256 * 1024;

QByteArray packHandOver(const QStringList& arguments)
{
    QByteArray packed;
    for (const QString& text : QStringList{QDir::currentPath()} + arguments) {
        packed += text.toUtf8();
        packed += '\0';
    }
    return packed;
}

struct HandOver {
    QStringList arguments;
    QString workingFolder;
};

std::optional<HandOver> unpackHandOver(const QByteArray& packed)
{
    if (packed.size() > maxHandOver || !packed.endsWith('\0')) {
        return std::nullopt;
    }
    QStringList texts;
    for (const QByteArray& piece : packed.chopped(1).split('\0')) {
        texts.append(QString::fromUtf8(piece));
    }
    const QString workingFolder = texts.takeFirst();
    return HandOver{texts, workingFolder};
}

// What a later start sends: all of its command line, or, when that is too large to take, only the
// request to come to the front.
QByteArray handOverOf(const QStringList& arguments)
{
    const QByteArray packed = packHandOver(arguments);
    return packed.size() <= maxHandOver ? packed : packHandOver({});
}

} // namespace

SingleInstance::Start SingleInstance::start(const QStringList& arguments)
{
    if (!problem_.isEmpty()) {
        return Start::noFolder;
    }
    // Before any window: this start has nothing else to do while it waits.
    const QDeadlineTimer deadline(answerPatience);
    for (;;) {
        if (acquire()) {
            return Start::first;
        }
        if (activateRunning(arguments, deadline)) {
            return Start::handedOver;
        }
        if (deadline.hasExpired()) {
            return Start::noAnswer;
        }
        QThread::msleep(retryInterval);
    }
}

#ifdef Q_OS_WIN

#include <QCoreApplication>

namespace {

const wchar_t windowTitle[] = L"Corvina";
// Marks our WM_COPYDATA among others a window may get.
constexpr ULONG_PTR handOverTag = 0x43525649; // "CRVI"

} // namespace

// Takes the hand-overs that later starts send to the window.
class SingleInstance::CopyDataFilter : public QAbstractNativeEventFilter {
public:
    explicit CopyDataFilter(SingleInstance& instance)
        : instance_(instance)
    {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override
    {
        if (eventType != "windows_generic_MSG") {
            return false;
        }
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_COPYDATA) {
            return false;
        }
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(msg->lParam);
        if (!data || data->dwData != handOverTag) {
            return false;
        }
        *result = TRUE;
        if (data->cbData > maxHandOver || (data->cbData > 0 && !data->lpData)) {
            return true;
        }
        // The data lives only while the sender waits, so it is copied now; the work is done after
        // the sender has its answer.
        const QByteArray packed(static_cast<const char*>(data->lpData), static_cast<qsizetype>(data->cbData));
        if (const std::optional<HandOver> handOver = unpackHandOver(packed)) {
            QMetaObject::invokeMethod(
                &instance_,
                [instance = &instance_, handOver = *handOver] {
                    emit instance->activationRequested(handOver.arguments, handOver.workingFolder);
                },
                Qt::QueuedConnection);
        }
        return true;
    }

private:
    SingleInstance& instance_;
};

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , name_(QStringLiteral("Local\\") + name)
{}

SingleInstance::~SingleInstance()
{
    release();
}

void SingleInstance::release()
{
    if (filter_) {
        QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
        filter_.reset();
    }
    if (mutex_) {
        CloseHandle(mutex_);
        mutex_ = nullptr;
    }
}

bool SingleInstance::acquire()
{
    HANDLE mutex = CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(name_.utf16()));
    if (!mutex) {
        return false;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        // The mutex goes with its holder's last handle, so a later try can find it gone.
        CloseHandle(mutex);
        return false;
    }
    mutex_ = mutex;
    // The named mutex lives in this log-on session, so only its own user's starts find the window.
    filter_ = std::make_unique<CopyDataFilter>(*this);
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
    return true;
}

bool SingleInstance::activateRunning(const QStringList& arguments, const QDeadlineTimer& deadline)
{
    // Qt names the window class itself, so the title is what marks ours.
    HWND window = FindWindowW(nullptr, windowTitle);
    if (!window) {
        return false;
    }
    QByteArray packed = handOverOf(arguments);
    COPYDATASTRUCT data{handOverTag, static_cast<DWORD>(packed.size()), packed.data()};
    DWORD_PTR answer = 0;
    const bool delivered =
        SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                            static_cast<UINT>(remainingMs(deadline)), &answer) != 0;
    // This start is the foreground process, so it may hand the foreground on.
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
    return delivered;
}

#else

#include "core/private_folder.h"

#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtEndian>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// On the socket a hand-over goes with its size in front: four bytes, big-endian. The running
// instance answers it with one byte once it has taken it.
constexpr qsizetype sizeField = 4;
constexpr char taken = '\x06';
// A peer that says nothing usable for this long is let go.
constexpr int peerPatience = 5000;

// A folder in the temporary folder that only this user can have made: named after the user, open
// to the user alone and no link to somewhere else. Empty, with the problem told, when it is not so.
QString userTempFolder(QString& problem)
{
    const uid_t user = geteuid();
    const QString path =
        privateFolder(QDir::tempPath() + QStringLiteral("/corvina-") + QString::number(user));
    struct stat info = {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != user || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        problem = QStringLiteral("the runtime folder (XDG_RUNTIME_DIR) cannot be used, and %1 is not a "
                                 "folder of this user's alone")
                      .arg(path);
        return {};
    }
    return path;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , name_(name)
{
    // Only this user's starts may meet here: the runtime folder is theirs alone.
    folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty() || access(QFile::encodeName(folder_).constData(), W_OK | X_OK) != 0) {
        folder_ = userTempFolder(problem_);
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QTimer::singleShot(peerPatience, peer, [peer] { peer->abort(); });
            auto received = std::make_shared<QByteArray>();
            connect(peer, &QLocalSocket::readyRead, this, [this, peer, received] {
                *received += peer->readAll();
                if (received->size() < sizeField) {
                    return;
                }
                const qsizetype size = qFromBigEndian<quint32>(received->constData());
                if (size > maxHandOver || received->size() > sizeField + size) {
                    peer->abort();
                    return;
                }
                if (received->size() < sizeField + size) {
                    return;
                }
                const std::optional<HandOver> handOver = unpackHandOver(received->mid(sizeField));
                if (!handOver) {
                    peer->abort();
                    return;
                }
                emit activationRequested(handOver->arguments, handOver->workingFolder);
                peer->write(&taken, 1);
                peer->disconnectFromServer();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::release()
{
    // The socket goes before the lock: a start that takes the lock next makes a socket of its own at
    // the same place, which this one's closing must not remove.
    if (server_.isListening()) {
        server_.close();
    }
    for (QLocalSocket* peer : server_.findChildren<QLocalSocket*>(QString(), Qt::FindDirectChildrenOnly)) {
        peer->abort();
    }
    lock_.reset();
}

QString SingleInstance::socketPath() const
{
    return folder_ + QLatin1Char('/') + name_ + QStringLiteral(".socket");
}

bool SingleInstance::acquire()
{
    if (folder_.isEmpty()) {
        return false;
    }
    // The lock decides who is first; the socket, private to this user, carries the requests.
    lock_ = std::make_unique<QLockFile>(folder_ + QLatin1Char('/') + name_ + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock()) {
        lock_.reset();
        return false;
    }
    QLocalServer::removeServer(socketPath());
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath());
    return true;
}

bool SingleInstance::activateRunning(const QStringList& arguments, const QDeadlineTimer& deadline)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(remainingMs(deadline))) {
        return false;
    }
    const QByteArray packed = handOverOf(arguments);
    QByteArray size(sizeField, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(packed.size()), size.data());
    socket.write(size + packed);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline))) {
            return false;
        }
    }
    while (socket.bytesAvailable() == 0 && socket.waitForReadyRead(remainingMs(deadline))) {
    }
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == taken;
}

#endif
