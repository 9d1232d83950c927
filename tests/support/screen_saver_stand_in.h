#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Stands in for the desktop's org.freedesktop.ScreenSaver: writes what it is asked into `asked`, one
// line per call ("Inhibit 1", "UnInhibit 1").
class ScreenSaverStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit ScreenSaverStandIn(QStringList& asked)
        : asked_(asked)
    {}

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        if (application.isEmpty() || reason.isEmpty()) {
            asked_ << QStringLiteral("Inhibit without a name or reason");
        }
        asked_ << QStringLiteral("Inhibit %1").arg(++cookies_);
        return cookies_;
    }
    void UnInhibit(uint cookie) { asked_ << QStringLiteral("UnInhibit %1").arg(cookie); }

private:
    QStringList& asked_;
    uint cookies_ = 0;
};
