/*
 * Puts three fixed rows in front of the entries of an inner GroupsModel and shows both as one flat
 * list. The inner model holds the state and the entries, and its signals are passed on with rows
 * shifted by fixedEntries. Choices go the other way: a key is turned back into an entry number and
 * handed to the inner model. The current entry is worked out from the filter on each read, so only
 * the labels are stored here.
 */
#include "features/live/groups_dropdown_model.h"

#include "app/app_state.h"
#include "l10n/bidi.h"

namespace {

const QString favoritesKey = QStringLiteral("fav");
const QString recentKey = QStringLiteral("recent");
const QString allKey = QStringLiteral("all");
const QString groupPrefix = QStringLiteral("g");

} // namespace

GroupsDropdownModel::GroupsDropdownModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // The inner reset is wrapped in one of this model's own, so views see the row count change
    // only between begin and end.
    connect(&groups_, &GroupsModel::modelAboutToBeReset, this, &GroupsDropdownModel::beginResetModel);
    connect(&groups_, &GroupsModel::modelReset, this, &GroupsDropdownModel::endResetModel);
    connect(&groups_, &GroupsModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last) {
                // Inner rows 0 to 4 are rows 3 to 7 here.
                emit dataChanged(index(first.row() + fixedEntries), index(last.row() + fixedEntries));
            });
    // New entries can move the current one to another index although the filter stays the same, so
    // both signals count.
    connect(&groups_, &GroupsModel::groupsChanged, this, &GroupsDropdownModel::currentChanged);
    connect(&groups_, &GroupsModel::filterChanged, this, &GroupsDropdownModel::currentChanged);
    connect(&groups_, &GroupsModel::stateChanged, this, &GroupsDropdownModel::stateChanged);
}

void GroupsDropdownModel::setState(AppState* state)
{
    // Nothing is emitted here: the inner model ignores an unchanged state and otherwise sends the
    // signals connected in the constructor.
    groups_.setState(state);
}

void GroupsDropdownModel::setFavoritesLabel(const QString& label)
{
    favoritesLabel_ = label;
    relabel();
}

void GroupsDropdownModel::setRecentLabel(const QString& label)
{
    recentLabel_ = label;
    relabel();
}

void GroupsDropdownModel::setAllLabel(const QString& label)
{
    allLabel_ = label;
    relabel();
}

void GroupsDropdownModel::relabel()
{
    // Only the texts of rows 0 to 2 change; keys do not depend on the language.
    emit dataChanged(index(0), index(fixedEntries - 1), {Qt::DisplayRole, LabelRole});
    emit labelsChanged();
}

QString GroupsDropdownModel::currentKey() const
{
    if (groups_.allSelected()) {
        return allKey;
    }
    if (groups_.favoritesSelected()) {
        return favoritesKey;
    }
    if (groups_.recentSelected()) {
        return recentKey;
    }
    AppState* state = groups_.state();
    if (!state) {
        return {};
    }
    const QList<Group>& groups = groups_.groups();
    for (int i = 0; i < groups.size(); ++i) {
        if (groups[i].selectedBy(state->channelFilter().filter())) {
            // The key holds a position, not an id: the second entry is "g1", and after a rebuild
            // the same key may mean another entry.
            return groupPrefix + QString::number(i);
        }
    }
    return {};
}

int GroupsDropdownModel::currentIndex() const
{
    // An empty key equals no row's key, so the loop ends in -1. "g1" is found at row 4.
    const QString key = currentKey();
    for (int row = 0; row < rowCount(); ++row) {
        if (keyAt(row) == key) {
            return row;
        }
    }
    return -1;
}

void GroupsDropdownModel::choose(const QString& key)
{
    if (key == favoritesKey) {
        groups_.showFavorites();
    } else if (key == recentKey) {
        groups_.showRecent();
    } else if (key == allKey) {
        groups_.showAll();
    } else if (key.startsWith(groupPrefix)) {
        bool ok = false;
        // "g" or "gx" fails to parse and is ignored; a number outside the list is dropped by the
        // inner select.
        const int entry = key.mid(groupPrefix.size()).toInt(&ok);
        if (ok) {
            groups_.select(entry);
        }
    }
}

QString GroupsDropdownModel::keyAt(int row) const
{
    switch (row) {
    case 0:
        return favoritesKey;
    case 1:
        return recentKey;
    case 2:
        return allKey;
    default:
        return groupPrefix + QString::number(row - fixedEntries);
    }
}

int GroupsDropdownModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : fixedEntries + groups_.count();
}

QVariant GroupsDropdownModel::data(const QModelIndex& index, int role) const
{
    // Also checks the row against rowCount, which keeps the group lookup below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int row = index.row();
    if (role == KeyRole) {
        return keyAt(row);
    }
    if (role != LabelRole && role != Qt::DisplayRole) {
        return {};
    }
    switch (row) {
    case 0:
        return favoritesLabel_;
    case 1:
        return recentLabel_;
    case 2:
        return allLabel_;
    default: {
        const Group& group = groups_.groups()[row - fixedEntries];
        // The count is added outside the isolated name, as in "News (12)".
        return isolate(neutralizeDirection(group.name)) + QStringLiteral(" (") +
               QString::number(group.count) + QStringLiteral(")");
    }
    }
}

QHash<int, QByteArray> GroupsDropdownModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {KeyRole, "key"}, {LabelRole, "label"}};
}
