#pragma once

#include "infrastructure/desktop/mpris_state.h"

#include <chrono>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>

class MprisPlayerAdaptor;

// The player on the session bus under org.mpris.MediaPlayer2.corvina, where media keys and the
// desktop's media controls find it. The name is held while the service lives; without a session bus
// the service stays off it, which is no fault. Reads answer from the last published state; requests
// arrive as signals for the owner to carry out.
class MprisService : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    explicit MprisService(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~MprisService() override;

    const MprisState& state() const { return state_; }
    std::chrono::microseconds position() const { return position_; }

    // What changed goes out in one PropertiesChanged once the current burst of changes is over.
    void publish(const MprisState& state);
    // Clients move the position on by themselves while playing: it is only ever read, never announced.
    void setPosition(std::chrono::microseconds position) { position_ = position; }
    // The position jumped: clients are told, or they would go on from the old one.
    void announceSeek(std::chrono::microseconds position);
    // The answer to the bus call being handled: it failed, for the reason given. Outside a bus call
    // there is nobody to answer.
    void refuse(QDBusError::ErrorType error, const QString& reason);

signals:
    void raiseRequested();
    void playRequested();
    void pauseRequested();
    void playPauseRequested();
    void stopRequested();
    // +1 for Next, -1 for Previous.
    void zapRequested(int delta);
    void seekRequested(std::chrono::microseconds offset);
    void positionRequested(const QString& trackId, std::chrono::microseconds position);
    void volumeRequested(double volume);
    // A local file or a web address, in a scheme the player opens.
    void openRequested(const QUrl& uri);

private:
    void requestName(const QString& name);
    void sendChanges();

    QDBusConnection bus_;
    MprisPlayerAdaptor* player_;
    // The name asked for or held; empty when off the bus.
    QString asked_;
    // The name held; empty until the bus has granted it.
    QString serviceName_;
    MprisState state_;
    std::chrono::microseconds position_{0};
    QStringList changed_;
    QTimer sendSoon_;
};
