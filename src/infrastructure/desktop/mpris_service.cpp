#include "infrastructure/desktop/mpris_service.h"

#include "infrastructure/desktop/mpris_adaptors.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString objectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
// RequestName: fail at once rather than wait in line for a name another program holds.
constexpr uint doNotQueue = 4;
constexpr uint primaryOwner = 1;
constexpr uint alreadyOwner = 4;

QString playerName()
{
    return QStringLiteral("org.mpris.MediaPlayer2.corvina");
}

// A second player of ours on the same bus (a test run beside the program) takes a name of its own.
QString instanceName()
{
    return playerName() + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
}

QDBusMessage busCall(const QString& method, const QString& name)
{
    QDBusMessage call = QDBusMessage::createMethodCall(busService, busPath, busService, method);
    call << name;
    return call;
}

} // namespace

MprisService::MprisService(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , player_(new MprisPlayerAdaptor(*this))
{
    new MprisRootAdaptor(*this);
    sendSoon_.setSingleShot(true);
    sendSoon_.setInterval(0);
    connect(&sendSoon_, &QTimer::timeout, this, &MprisService::sendChanges);
    if (bus_.isConnected() && bus_.registerObject(objectPath, this, QDBusConnection::ExportAdaptors)) {
        requestName(playerName());
    }
}

MprisService::~MprisService()
{
    if (!asked_.isEmpty()) {
        // A name still being asked for is given back as well: its answer may come after we are gone.
        bus_.send(busCall(QStringLiteral("ReleaseName"), asked_));
        bus_.unregisterObject(objectPath);
    }
}

void MprisService::requestName(const QString& name)
{
    asked_ = name;
    QDBusMessage call = busCall(QStringLiteral("RequestName"), name);
    call << doNotQueue;
    // Asked without waiting: a slow bus must not hold up the window.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, name] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (!reply.isError() && (reply.value() == primaryOwner || reply.value() == alreadyOwner)) {
            serviceName_ = name;
        } else if (!reply.isError() && name == playerName()) {
            requestName(instanceName());
        } else {
            asked_.clear();
            bus_.unregisterObject(objectPath);
        }
    });
}

void MprisService::publish(const MprisState& state)
{
    const auto mark = [this](bool differs, const QString& property) {
        if (differs && !changed_.contains(property)) {
            changed_.append(property);
        }
    };
    mark(state.status != state_.status, QStringLiteral("PlaybackStatus"));
    mark(state.track != state_.track, QStringLiteral("Metadata"));
    mark(state.volume != state_.volume, QStringLiteral("Volume"));
    mark(state.canGoNext != state_.canGoNext, QStringLiteral("CanGoNext"));
    mark(state.canGoPrevious != state_.canGoPrevious, QStringLiteral("CanGoPrevious"));
    mark(state.canPlay != state_.canPlay, QStringLiteral("CanPlay"));
    mark(state.canPause != state_.canPause, QStringLiteral("CanPause"));
    mark(state.canSeek != state_.canSeek, QStringLiteral("CanSeek"));
    state_ = state;
    if (!changed_.isEmpty()) {
        sendSoon_.start();
    }
}

void MprisService::announceSeek(std::chrono::microseconds position)
{
    position_ = position;
    emit player_->Seeked(position.count());
}

void MprisService::refuse(QDBusError::ErrorType error, const QString& reason)
{
    if (calledFromDBus()) {
        sendErrorReply(error, reason);
    }
}

void MprisService::sendChanges()
{
    const QStringList properties = std::exchange(changed_, {});
    // Before the name is held nobody listens to us; the first read gets it all.
    if (serviceName_.isEmpty()) {
        return;
    }
    QVariantMap changed;
    for (const QString& property : properties) {
        changed.insert(property, player_->property(property.toLatin1().constData()));
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        objectPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    signal << playerInterface << changed << QStringList();
    bus_.send(signal);
}
