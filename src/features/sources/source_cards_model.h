#pragma once

#include "app/app_state.h"
#include "domain/source.h"
#include "features/common/state_connections.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The cards of the sources screen: every source in display order, hidden ones too, with whether it
// is the active one and whether an import of it runs; and what the cards' buttons do. Names,
// locations and messages come with their secrets masked.
class SourceCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        TypeRole, // "url", "file" or "folder"
        LocationRole,
        ChannelCountRole,
        RefreshedAtRole, // invalid when never imported
        HiddenRole,
        ActiveRole,
        BusyRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    AppState* state() const { return state_; }
    void setState(AppState* state);
    int count() const { return int(sources_.size()); }

    // Makes the source the active one.
    Q_INVOKABLE void choose(qint64 id);
    // Imports the source again and reports the outcome through refreshed or refreshFailed.
    Q_INVOKABLE void refresh(qint64 id);
    Q_INVOKABLE void setHidden(qint64 id, bool hidden);
    // Stops the source's running import; its channels stay as they were.
    Q_INVOKABLE void cancel(qint64 id);
    Q_INVOKABLE void remove(qint64 id);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void countChanged();
    void refreshed(qint64 channels, qint64 skipped);
    void refreshFailed(const QString& message);

private:
    void rebuild();
    void updateFlags();
    QCoro::Task<> runRefresh(qint64 id);

    QPointer<AppState> state_;
    QList<Source> sources_;
    std::optional<qint64> activeId_;
    QSet<qint64> running_;
    StateConnections connections_;
};
