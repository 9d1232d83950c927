/*
 * Holds a working copy of sources or groups that the user rearranges before anything is stored.
 * load() copies the rows from the state, setShown(), setListedShown() and move() change only the
 * copy, and save() hands all of it over at once. Two lists carry this: items_ has every entry in
 * its order, and listed_ maps each row of the view to an index in items_, so a row number must
 * pass through listed_ before it reaches an item.
 */
#include "features/live/arrange_model.h"

#include "app/app_state.h"
#include "app/channel_commands.h"
#include "core/secret_mask.h"
#include "core/text.h"
#include "l10n/bidi.h"

#include <algorithm>

void ArrangeModel::setState(AppState* state)
{
    if (state != state_) {
        state_ = state;
        emit stateChanged();
    }
}

void ArrangeModel::load()
{
    beginResetModel();
    items_.clear();
    filterText_.clear();
    sources_ = state_ && state_->activeSource().showingAllSources();
    // Kept from here for save(), so the groups go back to the source they were read from even if
    // another one becomes active meanwhile.
    sourceId_ = state_ ? state_->activeSource().id().value_or(0) : 0;
    if (state_ && sources_) {
        for (const Source& source : state_->sources().sources()) {
            // Placed by id: the name, which may be an address, is only shown.
            items_.append({source.id, maskSecrets(neutralizeDirection(source.name)), source.channelCount,
                           !source.hidden});
        }
    } else if (state_) {
        for (const Category& category : state_->categories().categories()) {
            // The name goes in unaltered because save() places groups by it.
            items_.append({category.id, category.name, category.count, !category.hidden});
        }
    }
    listed_.clear();
    for (int i = 0; i < items_.size(); ++i) {
        listed_.append(i);
    }
    endResetModel();
    emit loaded();
    emit filterTextChanged();
    emit countsChanged();
}

void ArrangeModel::setFilterText(const QString& text)
{
    if (text != filterText_) {
        filterText_ = text;
        relist();
        emit filterTextChanged();
    }
}

bool ArrangeModel::filtering() const
{
    // Tests the normalised text as relist() does, so a text that normalises to nothing lists every
    // row and still allows moves.
    return !normalizeName(filterText_).isEmpty();
}

int ArrangeModel::shownCount() const
{
    return int(std::count_if(items_.cbegin(), items_.cend(), [](const Item& item) { return item.visible; }));
}

void ArrangeModel::relist()
{
    const QString filter = normalizeName(filterText_);
    QList<int> listed;
    for (int i = 0; i < items_.size(); ++i) {
        if (filter.isEmpty() || normalizeName(items_[i].name).contains(filter)) {
            listed.append(i);
        }
    }
    // A reset makes views start over, so it is left out when further typing lists the same rows.
    if (listed != listed_) {
        beginResetModel();
        listed_ = std::move(listed);
        endResetModel();
    }
}

void ArrangeModel::setShown(int row, bool shown)
{
    if (row < 0 || row >= listed_.size() || items_[listed_[row]].visible == shown) {
        return;
    }
    // With listed_ at {2, 5}, row 1 is item 5.
    items_[listed_[row]].visible = shown;
    emit dataChanged(index(row), index(row), {ShownRole});
    emit countsChanged();
}

void ArrangeModel::showAll()
{
    setListedShown(true);
}

void ArrangeModel::hideAll()
{
    setListedShown(false);
}

void ArrangeModel::setListedShown(bool shown)
{
    for (const int item : std::as_const(listed_)) {
        items_[item].visible = shown;
    }
    // A filter that matches nothing leaves no first or last row to name.
    if (!listed_.isEmpty()) {
        emit dataChanged(index(0), index(rowCount() - 1), {ShownRole});
    }
    emit countsChanged();
}

void ArrangeModel::move(int from, int to)
{
    const int size = int(items_.size());
    if (filtering() || from == to || from < 0 || to < 0 || from >= size || to >= size) {
        return;
    }
    // Unfiltered, the rows are the items in order.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // The two calls count differently: beginMoveRows() wants the row to insert before, counted
    // before the move, while QList::move() wants the final index. Moving 1 to 3 passes 4 there and
    // 3 here; moving 3 to 1 passes 1 to both. listed_ needs no change, as unfiltered it holds 0,
    // 1, 2 and so on whatever the order of the items.
    items_.move(from, to);
    endMoveRows();
}

void ArrangeModel::save()
{
    if (!state_) {
        return;
    }
    if (sources_) {
        QList<SourcePlacement> placements;
        for (const Item& item : std::as_const(items_)) {
            placements.append({!item.visible, item.id});
        }
        arrangeSources(*state_, placements);
    } else {
        QList<GroupPlacement> placements;
        for (const Item& item : std::as_const(items_)) {
            placements.append({!item.visible, item.name});
        }
        arrangeGroups(*state_, sourceId_, placements);
    }
}

int ArrangeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(listed_.size());
}

QVariant ArrangeModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Item& item = items_[listed_[index.row()]];
    switch (role) {
    case ItemIdRole:
        return item.id;
    case Qt::DisplayRole:
    case NameRole:
        return item.name;
    case CountRole:
        return item.count;
    case ShownRole:
        return item.visible;
    default:
        return {};
    }
}

QHash<int, QByteArray> ArrangeModel::roleNames() const
{
    return {{Qt::DisplayRole, "display"},
            {ItemIdRole, "itemId"},
            {NameRole, "name"},
            {CountRole, "count"},
            {ShownRole, "shown"}};
}
