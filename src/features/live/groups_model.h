#pragma once

#include "app/app_state.h"
#include "features/common/state_connections.h"
#include "features/live/group.h"

#include <optional>
#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The groups panel: which of the fixed lists (favourites, recently watched, all channels) the
// channel list shows, and the entries below them with the actions of their menu.
class GroupsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state READ state WRITE setState NOTIFY stateChanged)
    // The entries are sources (all sources are shown) rather than groups of one source.
    Q_PROPERTY(bool sources READ sources NOTIFY groupsChanged)
    Q_PROPERTY(int count READ count NOTIFY groupsChanged)
    Q_PROPERTY(bool favoritesSelected READ favoritesSelected NOTIFY filterChanged)
    Q_PROPERTY(bool recentSelected READ recentSelected NOTIFY filterChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY filterChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, CountRole, GroupIdRole, HiddenRole, IsSourceRole, SelectedRole };

    using QAbstractListModel::QAbstractListModel;

    AppState* state() const { return state_; }
    void setState(AppState* state);
    const QList<Group>& groups() const { return groups_; }
    bool sources() const;
    int count() const { return int(groups_.size()); }
    bool favoritesSelected() const;
    bool recentSelected() const;
    bool allSelected() const;

    Q_INVOKABLE void showFavorites();
    Q_INVOKABLE void showRecent();
    Q_INVOKABLE void showAll();
    Q_INVOKABLE void select(int row);
    // Hides a shown entry or shows a hidden one. True when the entry has just been hidden; when the
    // list showed it and hidden items are not shown, the list moves to all channels.
    Q_INVOKABLE bool toggleHidden(int row);
    // Shows again the entry hidden last; the list stays where it is.
    Q_INVOKABLE void undoHide();
    Q_INVOKABLE void moveToTop(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void groupsChanged();
    void filterChanged();

private:
    bool kindIs(ChannelListKind kind) const;
    const Group* groupAt(int row) const;
    void rebuild();
    void updateSelection();

    QPointer<AppState> state_;
    QList<Group> groups_;
    std::optional<Group> lastHidden_;
    StateConnections connections_;
};
