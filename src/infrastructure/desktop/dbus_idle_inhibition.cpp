/*
 * Asks the session bus without waiting for the answer, first at the screen saver and, when that
 * replies with an error, at the portal. wanted_ keeps what the caller last asked for and asking_
 * marks a request still open; once it is settled, at most one of cookie_ and request_ is set. Both
 * ways of asking end in answered(), which compares the outcome with wanted_.
 */
#include "infrastructure/desktop/dbus_idle_inhibition.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString screenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString screenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
// The portal's flags: suspending (4) and going idle (8).
constexpr uint portalIdleAndSuspend = 4 | 8;
// At exit the inhibition is given back before the bus connection goes, waiting this long at most.
constexpr int exitWaitMs = 500;

QString reason()
{
    return QCoreApplication::translate("ScreenSaverInhibitor", "Playing a video");
}

} // namespace

std::unique_ptr<IdleInhibition> IdleInhibition::create()
{
    return std::make_unique<DbusIdleInhibition>();
}

DbusIdleInhibition::DbusIdleInhibition(QDBusConnection bus)
    : bus_(std::move(bus))
{}

DbusIdleInhibition::~DbusIdleInhibition()
{
    if (const auto call = giveBackCall()) {
        bus_.call(*call, QDBus::Block, exitWaitMs);
    }
}

void DbusIdleInhibition::hold()
{
    wanted_ = true;
    // While an answer is pending only wanted_ changes: hold, release, hold in quick succession
    // sends one request and keeps its grant. After both services refused, the next hold() asks
    // afresh.
    if (!asking_ && !cookie_ && !request_ && bus_.isConnected()) {
        askScreenSaver();
    }
}

void DbusIdleInhibition::release()
{
    wanted_ = false;
    // The message is built from cookie_ or request_, so it has to come before the resets; these in
    // turn keep a second release() or the destructor from giving back twice.
    if (const auto call = giveBackCall()) {
        bus_.send(*call);
    }
    cookie_.reset();
    request_.reset();
}

void DbusIdleInhibition::askScreenSaver()
{
    asking_ = true;
    QDBusMessage call = QDBusMessage::createMethodCall(screenSaverService, screenSaverPath,
                                                       screenSaverService, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << reason();
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            // asking_ stays true across the fallback, so a hold() in between starts no second
            // request.
            askPortal();
            return;
        }
        cookie_ = reply.value();
        answered();
    });
}

void DbusIdleInhibition::askPortal()
{
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath,
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    // No window handle: the portal then applies it to the whole session.
    call << QString() << portalIdleAndSuspend << QVariantMap{{QStringLiteral("reason"), reason()}};
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        // Neither is offered: the screen may blank, as it would without us.
        if (!reply.isError()) {
            // The portal answers with the path of a request object; closing that object later ends
            // the inhibition.
            request_ = reply.value().path();
        }
        answered();
    });
}

void DbusIdleInhibition::answered()
{
    asking_ = false;
    if (!wanted_) {
        // When both services refused there is nothing to give back, and this sends nothing.
        release();
    }
}

// Only builds the message, because its callers send it differently: release() without waiting, the
// destructor blocking for a limited time.
std::optional<QDBusMessage> DbusIdleInhibition::giveBackCall() const
{
    if (cookie_) {
        QDBusMessage call = QDBusMessage::createMethodCall(screenSaverService, screenSaverPath,
                                                           screenSaverService, QStringLiteral("UnInhibit"));
        call << *cookie_;
        return call;
    }
    if (request_) {
        return QDBusMessage::createMethodCall(portalService, *request_,
                                              QStringLiteral("org.freedesktop.portal.Request"),
                                              QStringLiteral("Close"));
    }
    return std::nullopt;
}
