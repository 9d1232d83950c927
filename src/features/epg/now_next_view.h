/*
 * Offers a channel's current and next programme to QML as ready texts, a progress value and maps
 * for a details dialog. readChannel() fills channel_, and update() derives now_, next_ and at_
 * from it; the getters read only these and the locale. Either programme can be missing on its own,
 * so each has its own flag and its getters give empty values without it.
 */
#pragma once

#include "app/app_state.h"
#include "domain/channel.h"
#include "domain/programme.h"
#include "features/common/state_connections.h"

#include <optional>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <QVariantMap>

// The programme on now and the next one of a channel, with how far the current one has run.
// Follows the guide and the clock.
class NowNextView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ WRITE setState NOTIFY changed)
    Q_PROPERTY(qint64 channelId MEMBER channelId_ WRITE setChannelId NOTIFY changed)
    Q_PROPERTY(bool hasNow READ hasNow NOTIFY changed)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY changed)
    Q_PROPERTY(QString nowTitle READ nowTitle NOTIFY changed)
    Q_PROPERTY(QString nowTimes READ nowTimes NOTIFY changed)
    Q_PROPERTY(QString nowSubTitle READ nowSubTitle NOTIFY changed)
    Q_PROPERTY(QString nowDescription READ nowDescription NOTIFY changed)
    Q_PROPERTY(double nowProgress READ nowProgress NOTIFY changed)
    Q_PROPERTY(QString nextTitle READ nextTitle NOTIFY changed)
    Q_PROPERTY(QString nextTimes READ nextTimes NOTIFY changed)

public:
    using QObject::QObject;

    void setState(AppState* state);
    // An id equal to the present one is ignored; a different one reads the channel at once.
    void setChannelId(qint64 id);

    bool hasNow() const { return now_.has_value(); }
    bool hasNext() const { return next_.has_value(); }
    QString nowTitle() const;
    QString nowTimes() const;
    QString nowSubTitle() const;
    QString nowDescription() const;
    double nowProgress() const;
    QString nextTitle() const;
    QString nextTimes() const;
    // For the details dialog; empty without the programme.
    Q_INVOKABLE QVariantMap nowDetails() const;
    Q_INVOKABLE QVariantMap nextDetails() const;

signals:
    // Serves all the properties; update() emits it even when both programmes are the same, since
    // the progress moves with the clock.
    void changed();

private:
    void readChannel();
    void update();
    QString times(const std::optional<Programme>& programme) const;

    QPointer<AppState> state_;
    // Only positive ids are looked up, so the initial 0 stands for no channel.
    qint64 channelId_ = 0;
    std::optional<Channel> channel_;
    std::optional<Programme> now_;
    std::optional<Programme> next_;
    // The guide clock's time at the last update() that had a channel; nowProgress() uses it
    // instead of asking the clock again.
    QDateTime at_;
    StateConnections connections_;
};
