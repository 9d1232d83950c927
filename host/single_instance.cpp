#include "single_instance.h"

#ifdef Q_OS_WIN

namespace {

const wchar_t windowTitle[] = L"Corvina";

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , name_(QStringLiteral("Local\\") + name)
{}

SingleInstance::~SingleInstance()
{
    if (mutex_) {
        CloseHandle(mutex_);
    }
}

bool SingleInstance::acquire()
{
    mutex_ = CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(name_.utf16()));
    return mutex_ && GetLastError() != ERROR_ALREADY_EXISTS;
}

bool SingleInstance::activateRunning()
{
    // Qt names the window class itself, so the title is what marks ours.
    HWND window = FindWindowW(nullptr, windowTitle);
    if (!window) {
        return false;
    }
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
    return true;
}

#else

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// A later start connects and says this; anything else is ignored.
const QByteArray activateMessage = "activate\n";

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , name_(name)
{
    folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty()) {
        folder_ = QDir::tempPath();
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* peer = server_.nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (peer->readAll() == activateMessage) {
                    emit activationRequested();
                }
                peer->disconnectFromServer();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    // The lock decides who is first; the socket, private to this user, carries the requests.
    lock_ = std::make_unique<QLockFile>(folder_ + QLatin1Char('/') + name_ + QStringLiteral(".lock"));
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock()) {
        lock_.reset();
        return false;
    }
    const QString socket = folder_ + QLatin1Char('/') + name_ + QStringLiteral(".socket");
    QLocalServer::removeServer(socket);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socket);
    return true;
}

bool SingleInstance::activateRunning()
{
    QLocalSocket socket;
    socket.connectToServer(folder_ + QLatin1Char('/') + name_ + QStringLiteral(".socket"));
    if (!socket.waitForConnected(2000)) {
        return false;
    }
    socket.write(activateMessage);
    socket.waitForBytesWritten(2000);
    socket.waitForDisconnected(2000);
    return true;
}

#endif
