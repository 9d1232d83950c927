#pragma once

#include "app/app_state.h"
#include "features/live/groups_model.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The narrow layout's drop-down of the groups: favourites, recently watched, all channels, then the
// groups panel's entries. Each entry has a key ("fav", "recent", "all", "g" and the entry's index);
// the current one follows the channel list's filter.
class GroupsDropdownModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppState* state READ state WRITE setState NOTIFY stateChanged)
    // The fixed entries' labels in the interface language.
    Q_PROPERTY(QString favoritesLabel MEMBER favoritesLabel_ WRITE setFavoritesLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString recentLabel MEMBER recentLabel_ WRITE setRecentLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString allLabel MEMBER allLabel_ WRITE setAllLabel NOTIFY labelsChanged)
    // Empty when the filter selects none of the entries.
    Q_PROPERTY(QString currentKey READ currentKey NOTIFY currentChanged)
    // -1 when the filter selects none of the entries.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)

public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole };

    explicit GroupsDropdownModel(QObject* parent = nullptr);

    AppState* state() const { return groups_.state(); }
    void setState(AppState* state);
    void setFavoritesLabel(const QString& label);
    void setRecentLabel(const QString& label);
    void setAllLabel(const QString& label);
    QString currentKey() const;
    int currentIndex() const;

    Q_INVOKABLE void choose(const QString& key);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void stateChanged();
    void labelsChanged();
    void currentChanged();

private:
    static constexpr int fixedEntries = 3;

    QString keyAt(int row) const;
    void relabel();

    GroupsModel groups_;
    QString favoritesLabel_;
    QString recentLabel_;
    QString allLabel_;
};
