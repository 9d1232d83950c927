#pragma once

#include "app/player_state.h"
#include "domain/player/player_snapshot.h"
#include "features/common/state_connections.h"

#include <chrono>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// What a video surface shows in its centre: "hint" (nothing plays), "spinner", "paused",
// "reconnecting", "error", "ended", or "" for nothing.
QString surfaceOverlay(PlayerStatus status, bool paused, bool somethingPlaying);

// The player's latest snapshot and position as values QML binds to, and its commands. While
// paused or behind the live edge the delay is read again every second, so it counts.
class PlayerView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerState* state MEMBER state_ WRITE setState NOTIFY stateChanged)
    // A channel or file is playing (there is something to show, whatever the status).
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // One of idle, loading, playing, buffering, reconnecting, error, ended.
    Q_PROPERTY(QString status READ status NOTIFY snapshotChanged)
    Q_PROPERTY(QString overlay READ overlay NOTIFY overlayChanged)
    Q_PROPERTY(bool errorAuth READ errorAuth NOTIFY snapshotChanged)
    // Why the last attempt failed: refused, hostNotFound, notFound, forbidden, unauthorized, timedOut,
    // notMedia, playlistTooLarge, or "" when the engine did not say.
    Q_PROPERTY(QString failureReason READ failureReason NOTIFY snapshotChanged)
    Q_PROPERTY(int reconnectAttempt READ reconnectAttempt NOTIFY snapshotChanged)
    // How many attempts a reconnection makes before it gives up.
    Q_PROPERTY(int reconnectAttempts READ reconnectAttempts CONSTANT)
    Q_PROPERTY(bool paused READ paused NOTIFY snapshotChanged)
    Q_PROPERTY(bool live READ live NOTIFY snapshotChanged)
    // Time-shift can act: playing (a paused live stream too) or buffering.
    Q_PROPERTY(bool active READ active NOTIFY snapshotChanged)
    Q_PROPERTY(bool atLiveEdge READ atLiveEdge NOTIFY snapshotChanged)
    Q_PROPERTY(qint64 delayMs READ delayMs NOTIFY delayChanged)
    // At least 2 seconds behind the live edge, counting a pause in progress.
    Q_PROPERTY(bool behind READ behind NOTIFY delayChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY snapshotChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(int videoWidth READ videoWidth NOTIFY snapshotChanged)
    Q_PROPERTY(int videoHeight READ videoHeight NOTIFY snapshotChanged)
    Q_PROPERTY(QObject* video READ video NOTIFY stateChanged)

public:
    static constexpr std::chrono::milliseconds behindFrom{2000};

    explicit PlayerView(QObject* parent = nullptr);

    void setState(PlayerState* state);

    bool playing() const;
    QString status() const;
    QString overlay() const { return surfaceOverlay(snapshot_.status, paused(), playing()); }
    bool errorAuth() const { return snapshot_.errorKind == PlayerErrorKind::auth; }
    QString failureReason() const;
    int reconnectAttempt() const { return snapshot_.reconnectAttempt; }
    static int reconnectAttempts();
    bool paused() const { return snapshot_.pausedAt.has_value(); }
    bool live() const { return snapshot_.live; }
    bool active() const;
    bool atLiveEdge() const { return snapshot_.atLiveEdge(); }
    qint64 delayMs() const;
    bool behind() const { return delayMs() >= behindFrom.count(); }
    qint64 durationMs() const { return snapshot_.duration.value_or(std::chrono::milliseconds(0)).count(); }
    qint64 positionMs() const { return position_.count(); }
    int videoWidth() const { return snapshot_.width.value_or(0); }
    int videoHeight() const { return snapshot_.height.value_or(0); }
    QObject* video() const;

    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void seek(qint64 positionMs);
    Q_INVOKABLE void seekBy(qint64 deltaMs);
    Q_INVOKABLE void goLive();
    Q_INVOKABLE void retry();

signals:
    void stateChanged();
    void playingChanged();
    void snapshotChanged();
    void overlayChanged();
    void delayChanged();
    void positionChanged();

private:
    void take(const PlayerSnapshot& snapshot);
    void takePosition(std::chrono::milliseconds position);

    QPointer<PlayerState> state_;
    PlayerSnapshot snapshot_;
    std::chrono::milliseconds position_{0};
    QTimer delayTicks_;
    StateConnections connections_;
};
