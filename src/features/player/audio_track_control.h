#pragma once

#include "app/player_state.h"
#include "domain/player/player_snapshot.h"
#include "features/common/state_connections.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>

// The audio tracks of what plays, for the full-screen player's audio menu.
class AudioTrackControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlayerState* state MEMBER state_ WRITE setState NOTIFY stateChanged)
    // The tracks as {id, name, selected}; name is empty for a track without title and language.
    Q_PROPERTY(QVariantList tracks READ tracks NOTIFY tracksChanged)
    // There is a choice to make: two tracks or more.
    Q_PROPERTY(bool choice READ choice NOTIFY tracksChanged)

public:
    using QObject::QObject;

    void setState(PlayerState* state);

    QVariantList tracks() const;
    bool choice() const { return snapshot_.audioTracks.size() >= 2; }

    Q_INVOKABLE void choose(const QString& id);

signals:
    void stateChanged();
    void tracksChanged();

private:
    void take(const PlayerSnapshot& snapshot);
    QCoro::Task<> select(QString id);

    QPointer<PlayerState> state_;
    PlayerSnapshot snapshot_;
    StateConnections connections_;
};
