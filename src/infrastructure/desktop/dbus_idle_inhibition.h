#pragma once

#include "infrastructure/desktop/idle_inhibition.h"

#include <optional>
#include <QDBusConnection>
#include <QObject>
#include <QString>

// Idle inhibition over the session bus: org.freedesktop.ScreenSaver's Inhibit where a desktop offers
// it, else the desktop portal's Inhibit (sandboxes, desktops without the former). Without a session
// bus it does nothing. An answer that arrives after release() is given back at once.
class DbusIdleInhibition : public QObject, public IdleInhibition {
    Q_OBJECT

public:
    explicit DbusIdleInhibition(QDBusConnection bus = QDBusConnection::sessionBus());
    ~DbusIdleInhibition() override;

    void hold() override;
    void release() override;

private:
    void askScreenSaver();
    void askPortal();
    void answered();
    // The call that gives back what is held; none when nothing is.
    std::optional<QDBusMessage> giveBackCall() const;

    QDBusConnection bus_;
    bool wanted_ = false;
    bool asking_ = false;
    std::optional<uint> cookie_;     // the screen saver's
    std::optional<QString> request_; // the path of the portal's request
};
