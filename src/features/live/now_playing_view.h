/*
 * Offers the playing channel to QML as flat values, with one action that toggles it as a
 * favourite. All properties share one notify signal, so a change of the player or of the
 * favourites refreshes them together.
 */
#pragma once

#include "app/app_state.h"
#include "app/player_state.h"
#include "domain/channel.h"
#include "features/common/state_connections.h"

#include <optional>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// What the preview pane shows of the playing channel.
class NowPlayingView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ WRITE setState NOTIFY changed)
    Q_PROPERTY(PlayerState* player MEMBER player_ WRITE setPlayer NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(qint64 channelId READ channelId NOTIFY changed)
    Q_PROPERTY(qint64 sourceId READ sourceId NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY changed)
    // The number and the name joined by a middle dot, or the name alone.
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString groupName READ groupName NOTIFY changed)
    // A stream rather than an on-demand video.
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY changed)

public:
    using QObject::QObject;

    // Each setter emits changed(), even when given the same object again.
    void setState(AppState* state);
    void setPlayer(PlayerState* player);

    // Tells "nothing plays" apart from a channel that merely has no logo or group, which also
    // reads as an empty string.
    bool playing() const { return channel().has_value(); }
    qint64 channelId() const;
    qint64 sourceId() const;
    QString name() const;
    QString logoUrl() const;
    QString title() const;
    QString groupName() const;
    bool live() const;
    bool favorite() const;

    Q_INVOKABLE void toggleFavorite();

signals:
    void changed();

private:
    // Empty without a player or while it plays nothing. Returned by value, so the result stays
    // usable when the player moves on.
    std::optional<Channel> channel() const;
    void listen();

    // QPointer turns null when its object is destroyed, which the null checks in the getters rely
    // on.
    QPointer<AppState> state_;
    QPointer<PlayerState> player_;
    StateConnections connections_;
};
