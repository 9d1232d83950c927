/*
 * Lists guide channels for a search and tells which of them a channel uses. The state, the channel
 * id and the search text are the inputs; rebuild() derives channel_, automatic_ and listed_ from
 * them in one go. The inputs may be set in any order, because the results stay empty until there
 * is both a state and a positive id.
 */
#pragma once

#include "app/app_state.h"
#include "domain/channel.h"
#include "domain/guide_channel.h"
#include "features/common/state_connections.h"

#include <optional>
#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The guide link dialog of one channel: what automatic matching would pick, the channel's stored
// choice, and the guide channels matching the search, in stored order.
class GuideLinkModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state MEMBER state_ WRITE setState NOTIFY changed)
    Q_PROPERTY(qint64 channelId MEMBER channelId_ WRITE setChannelId NOTIFY changed)
    Q_PROPERTY(QString channelName READ channelName NOTIFY changed)
    // Empty when automatic matching finds nothing.
    Q_PROPERTY(QString automaticName READ automaticName NOTIFY changed)
    Q_PROPERTY(QString automaticId READ automaticId NOTIFY changed)
    Q_PROPERTY(bool automaticChosen READ automaticChosen NOTIFY changed)
    Q_PROPERTY(bool noGuideChosen READ noGuideChosen NOTIFY changed)
    Q_PROPERTY(QString searchText MEMBER searchText_ WRITE setSearchText NOTIFY changed)

public:
    enum Role { EpgIdRole = Qt::UserRole + 1, DisplayNameRole, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    void setState(AppState* state);
    void setChannelId(qint64 id);
    void setSearchText(const QString& text);

    QString channelName() const;
    QString automaticName() const;
    QString automaticId() const;
    bool automaticChosen() const;
    bool noGuideChosen() const;

    Q_INVOKABLE void pickAutomatic();
    Q_INVOKABLE void pickNoGuide();
    Q_INVOKABLE void pick(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // Shared by all the properties, so one emission has every binding read its value again.
    void changed();

private:
    void rebuild();
    // An unset value asks for automatic matching, "-" for no guide.
    void store(const std::optional<QString>& epgId);

    // Turns null when the state is destroyed, hence the test before each use.
    QPointer<AppState> state_;
    StateConnections connections_;
    qint64 channelId_ = 0;
    QString searchText_;
    // The stored channel as of the last rebuild(); its epgChoice decides which row is selected.
    std::optional<Channel> channel_;
    std::optional<GuideChannel> automatic_;
    // The model's rows: copies of the guide channels that pass the search, in the guide's order.
    QList<GuideChannel> listed_;
};
