/*
 * Keeps a copy of the panel's entries and carries out their menu actions. Changes to the sources,
 * categories or active source run rebuild, which reads the entries again; a filter change only
 * refreshes the selection. Actions look up their row with groupAt and change the state, and the
 * list follows through the state's signals. The entry hidden last is kept aside for one undo.
 */
#include "features/live/groups_model.h"

#include "app/app_state.h"
#include "l10n/bidi.h"

void GroupsModel::setState(AppState* state)
{
    if (state == state_) {
        return;
    }
    // The former state's connections go first, so its signals no longer rebuild this list.
    connections_.clear();
    state_ = state;
    if (state) {
        connections_ = {
            connect(&state->sources(), &SourceList::visibleSourcesChanged, this, &GroupsModel::rebuild),
            connect(&state->categories(), &CategoryList::visibleCategoriesChanged, this,
                    &GroupsModel::rebuild),
            connect(&state->activeSource(), &ActiveSource::idChanged, this, &GroupsModel::rebuild),
            connect(&state->channelFilter(), &ChannelFilterNotifier::filterChanged, this,
                    &GroupsModel::updateSelection),
        };
    }
    emit stateChanged();
    // The entries are read before the selection is announced, so the selected flags belong to the
    // new rows.
    rebuild();
    updateSelection();
}

bool GroupsModel::sources() const
{
    return state_ && state_->activeSource().showingAllSources();
}

bool GroupsModel::kindIs(ChannelListKind kind) const
{
    return state_ && state_->channelFilter().filter().kind == kind;
}

bool GroupsModel::favoritesSelected() const
{
    return kindIs(ChannelListKind::favorites);
}

bool GroupsModel::recentSelected() const
{
    return kindIs(ChannelListKind::recent);
}

bool GroupsModel::allSelected() const
{
    return kindIs(ChannelListKind::all);
}

void GroupsModel::showFavorites()
{
    if (state_) {
        state_->channelFilter().showFavorites();
    }
}

void GroupsModel::showRecent()
{
    if (state_) {
        state_->channelFilter().showRecent();
    }
}

void GroupsModel::showAll()
{
    if (state_) {
        state_->channelFilter().showAll();
    }
}

const Group* GroupsModel::groupAt(int row) const
{
    // The pointer leads into groups_ and holds only until the next rebuild; an action that may
    // cause one works on a copy.
    return state_ && row >= 0 && row < groups_.size() ? &groups_[row] : nullptr;
}

void GroupsModel::select(int row)
{
    if (const Group* group = groupAt(row)) {
        group->select(*state_);
    }
}

bool GroupsModel::toggleHidden(int row)
{
    const Group* found = groupAt(row);
    if (!found) {
        return false;
    }
    // The entry itself: setting the flag reads the groups again.
    const Group group = *found;
    group.setHidden(*state_, !group.hidden);
    // The copy still has the flag from before the change: hidden here means the entry has just
    // been shown, so there is nothing to undo.
    if (group.hidden) {
        return false;
    }
    // With hidden items not shown, the channel list would otherwise stay on an entry that has left
    // the panel.
    if (group.selectedBy(state_->channelFilter().filter()) && !state_->showHidden().value()) {
        state_->channelFilter().showAll();
    }
    lastHidden_ = group;
    return true;
}

void GroupsModel::undoHide()
{
    if (state_ && lastHidden_) {
        // lastHidden_ is emptied before the state changes, so a second call does nothing.
        std::exchange(lastHidden_, std::nullopt)->setHidden(*state_, false);
    }
}

void GroupsModel::moveToTop(int row)
{
    if (const Group* group = groupAt(row)) {
        // Copied because the new order can trigger rebuild, which would replace the entry while
        // its own method runs.
        const Group moved = *group;
        moved.moveToTop(*state_);
    }
}

int GroupsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant GroupsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Group& group = groups_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return neutralizeDirection(group.name);
    case CountRole:
        return group.count;
    case GroupIdRole:
        return group.id;
    case HiddenRole:
        return group.hidden;
    case IsSourceRole:
        return group.isSource;
    case SelectedRole:
        // Worked out from the filter on each read, so updateSelection has to announce this role
        // when the filter changes.
        return state_ && group.selectedBy(state_->channelFilter().filter());
    default:
        return {};
    }
}

QHash<int, QByteArray> GroupsModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"}, {NameRole, "name"},     {CountRole, "count"},
            {GroupIdRole, "groupId"},     {HiddenRole, "hidden"}, {IsSourceRole, "isSource"},
            {SelectedRole, "selected"}};
}

void GroupsModel::rebuild()
{
    QList<Group> groups = state_ ? groupEntries(*state_) : QList<Group>();
    if (groups == groups_) {
        // The same entries; whether they are sources may still have changed.
    } else if (groups.size() == groups_.size()) {
        // Same length: the rows change in place, so the view keeps its scroll position.
        groups_ = std::move(groups);
        // The lists differ here, and two empty ones would be equal, so there is at least one row
        // and both indexes are valid.
        emit dataChanged(index(0), index(count() - 1));
    } else {
        beginResetModel();
        groups_ = std::move(groups);
        endResetModel();
    }
    emit groupsChanged();
}

void GroupsModel::updateSelection()
{
    // Without rows, count() - 1 would be -1 and give an invalid index.
    if (!groups_.isEmpty()) {
        emit dataChanged(index(0), index(count() - 1), {SelectedRole});
    }
    // Sent even without entries: the fixed lists are not rows, and their selected flags follow
    // this signal.
    emit filterChanged();
}
