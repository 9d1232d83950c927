#pragma once

#include "app/app_state.h"
#include "app/player_state.h"
#include "domain/channel.h"
#include "features/common/state_connections.h"

#include <chrono>
#include <optional>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// What a key of a whole-window player page does before the remote-control keys see it.
enum class ScreenKey {
    none,
    previousChannel,
    nextChannel,
    back,
    forward,
    exit,
    playPrevious,
    mute,
    volumeUp,
    volumeDown,
    showDisplay
};

// The key bindings of the full-screen player, or of the mini player (Escape, channel and volume keys
// only).
ScreenKey screenKey(int key, bool mini);

// The state of a page that shows the video over the whole window, the full-screen player and the
// mini player: the on-screen display that hides a while after the last activity, and zapping, which
// shows the chosen channel at once and opens it only once the keys rest (at once with no zap delay).
class PlayerScreen : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(PlayerState* player MEMBER player_ WRITE setPlayer NOTIFY stateChanged)
    // The mini player's key bindings and zapping without delay.
    Q_PROPERTY(bool mini MEMBER mini_ NOTIFY stateChanged)
    Q_PROPERTY(bool osdVisible READ osdVisible NOTIFY osdVisibleChanged)
    // The display stays while held (one of its menus is open), and hides the usual pause after.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)
    // A channel was chosen by zapping and is not open yet.
    Q_PROPERTY(bool zapping READ zapping NOTIFY channelChanged)
    // The channel shown: the one chosen by zapping, else the one playing.
    Q_PROPERTY(bool hasChannel READ hasChannel NOTIFY channelChanged)
    Q_PROPERTY(qint64 channelId READ channelId NOTIFY channelChanged)
    Q_PROPERTY(qint64 sourceId READ sourceId NOTIFY channelChanged)
    Q_PROPERTY(QString name READ name NOTIFY channelChanged)
    Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY channelChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY channelChanged)
    Q_PROPERTY(bool favorite READ favorite NOTIFY channelChanged)
    // The channel's place among the favourites, or 0.
    Q_PROPERTY(int favoriteNumber READ favoriteNumber NOTIFY channelChanged)
    // The playlist's number for the channel, or 0.
    Q_PROPERTY(qint64 number READ number NOTIFY channelChanged)

public:
    static constexpr std::chrono::milliseconds hideDelay{4000};
    static constexpr std::chrono::milliseconds zapDelay{400};

    explicit PlayerScreen(QObject* parent = nullptr);

    // Tests shorten the waits.
    void setDelays(std::chrono::milliseconds hide, std::chrono::milliseconds zap);

    void setState(AppState* state);
    void setPlayer(PlayerState* player);

    bool osdVisible() const { return osdVisible_; }
    bool held() const { return held_; }
    void setHeld(bool held);
    bool zapping() const { return pending_.has_value(); }
    bool hasChannel() const { return shown().has_value(); }
    qint64 channelId() const;
    qint64 sourceId() const;
    QString name() const;
    QString logoUrl() const;
    QString groupName() const;
    bool favorite() const;
    int favoriteNumber() const;
    qint64 number() const;

    // Shows the display and hides it again after the pause.
    Q_INVOKABLE void showOsd();
    // A key press the page's own bindings may handle; true when they did.
    Q_INVOKABLE bool pressKey(int key);
    // -1 the channel before in the list, +1 the one after.
    Q_INVOKABLE void zap(int delta);
    Q_INVOKABLE void seek(int seconds);
    Q_INVOKABLE void stepVolume(int delta);
    Q_INVOKABLE void toggleMute();
    Q_INVOKABLE void toggleFavorite();
    // Dropped file addresses or paths: the first subtitle file loads into what plays; the rest is
    // ignored.
    Q_INVOKABLE void drop(const QStringList& items);

signals:
    void stateChanged();
    void osdVisibleChanged();
    void heldChanged();
    void channelChanged();
    // Escape or Back: the page should close.
    void exitRequested();
    void subtitlesLoaded();

private:
    std::optional<Channel> playing() const;
    std::optional<Channel> shown() const;
    void listen();
    void setOsdVisible(bool visible);
    void openPending();
    QCoro::Task<> load(QString path);

    QPointer<AppState> state_;
    QPointer<PlayerState> player_;
    bool mini_ = false;
    bool osdVisible_ = false;
    bool held_ = false;
    std::optional<Channel> pending_;
    QTimer hideTimer_;
    QTimer zapTimer_;
    StateConnections connections_;
};
