/*
 * Serves the selector's box and its panel from one state. The box values are read from the state
 * on each call, while the panel's entries are a filtered copy made by rebuild. Changes that touch
 * only the box emit boxChanged; the others run rebuild, which emits it too. The Enter key ends in
 * pick, which selects the entry's source and asks to close. Id 0 stands for all sources
 * throughout.
 */
#include "features/live/source_selector_model.h"

#include "app/app_state.h"
#include "core/secret_mask.h"
#include "core/text.h"
#include "l10n/bidi.h"

void SourceSelectorModel::setState(AppState* state)
{
    if (state_ == state) {
        return;
    }
    connections_.clear();
    state_ = state;
    if (state) {
        connections_ = {
            connect(&state->sources(), &SourceList::visibleSourcesChanged, this,
                    &SourceSelectorModel::rebuild),
            connect(&state->activeSource(), &ActiveSource::idChanged, this, &SourceSelectorModel::rebuild),
            connect(&state->activeSource(), &ActiveSource::sourceChanged, this,
                    &SourceSelectorModel::boxChanged),
            connect(&state->allChannelsCount(), &AllChannelsCount::countChanged, this,
                    &SourceSelectorModel::boxChanged),
            connect(&state->allSourcesCount(), &AllChannelsCount::countChanged, this,
                    &SourceSelectorModel::rebuild),
        };
    }
    emit stateChanged();
    rebuild();
}

void SourceSelectorModel::setAllSourcesLabel(const QString& label)
{
    if (label != allSourcesLabel_) {
        allSourcesLabel_ = label;
        // The label is both an entry's text and a search target, so the entries are made again;
        // rebuild also sends the property's boxChanged.
        rebuild();
    }
}

bool SourceSelectorModel::shown() const
{
    return state_ && state_->activeSource().id().has_value();
}

bool SourceSelectorModel::allSources() const
{
    return state_ && state_->activeSource().showingAllSources();
}

QString SourceSelectorModel::label() const
{
    if (!shown()) {
        return {};
    }
    // Decided before source() is read, since all sources are not one source.
    if (allSources()) {
        return allSourcesLabel_;
    }
    const std::optional<Source> source = state_->activeSource().source();
    // An id may be set while its source is not available; the box is then empty.
    return source ? maskSecrets(neutralizeDirection(source->name)) : QString();
}

bool SourceSelectorModel::activeHidden() const
{
    if (!shown() || allSources()) {
        return false;
    }
    const std::optional<Source> source = state_->activeSource().source();
    return source && source->hidden;
}

qint64 SourceSelectorModel::count() const
{
    if (!shown()) {
        return 0;
    }
    return allSources() ? state_->allSourcesCount().count() : state_->allChannelsCount().count();
}

void SourceSelectorModel::setSearchText(const QString& text)
{
    if (text == searchText_) {
        return;
    }
    searchText_ = text;
    emit searchTextChanged();
    // Reads searchText_, which therefore has to be set first.
    rebuild();
    // The same row may now hold a different entry, so the highlight starts again at the top.
    setHighlight(0);
}

void SourceSelectorModel::reset()
{
    setSearchText(QString());
    // Needed on its own: with the search text already empty, setSearchText returns before it
    // touches the highlight.
    setHighlight(0);
}

bool SourceSelectorModel::key(int key)
{
    const int size = int(entries_.size());
    switch (key) {
    case Qt::Key_Escape:
        emit closeRequested();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        const int step = key == Qt::Key_Down ? 1 : -1;
        // Wraps at both ends. With 3 entries, Up from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2;
        // Down from 2 gives 0. An empty list is kept away from the division by zero.
        setHighlight(size == 0 ? 0 : ((highlight_ + step) % size + size) % size);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An empty list would give clamp an upper bound of -1, below the lower one. Enter is still
        // taken as handled.
        if (size > 0) {
            pick(std::clamp(highlight_, 0, size - 1));
        }
        return true;
    default:
        // Other keys are left to the search field.
        return false;
    }
}

void SourceSelectorModel::pick(int row)
{
    if (!state_ || row < 0 || row >= entries_.size()) {
        return;
    }
    state_->activeSource().select(entries_[row].id);
    emit closeRequested();
}

int SourceSelectorModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant SourceSelectorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= entries_.size()) {
        return {};
    }
    const Entry& entry = entries_[index.row()];
    switch (role) {
    case IdRole:
        return entry.id;
    case LabelRole:
        return entry.label;
    case CountRole:
        return entry.count;
    case HiddenRole:
        return entry.hidden;
    case ActiveRole:
        // Without an active source, id() has no value and equals no entry, so no row is active.
        return state_ && state_->activeSource().id() == entry.id;
    case AllRole:
        return entry.id == 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> SourceSelectorModel::roleNames() const
{
    return {{IdRole, "sourceId"},   {LabelRole, "label"},   {CountRole, "count"},
            {HiddenRole, "hidden"}, {ActiveRole, "active"}, {AllRole, "allSources"}};
}

void SourceSelectorModel::rebuild()
{
    QList<Entry> entries;
    if (state_) {
        // The search text and the labels go through the same normalisation before they are
        // compared.
        const QString query = normalizeName(searchText_);
        const QList<Source>& visible = state_->sources().visibleSources();
        // With a single visible source there is nothing to combine, so the entry for all sources
        // needs at least two. It must match the search like the others.
        if (visible.size() >= 2 && (query.isEmpty() || normalizeName(allSourcesLabel_).contains(query))) {
            entries.append({0, allSourcesLabel_, state_->allSourcesCount().count(), false});
        }
        // A name may be an address: it is shown, and found, as its masked form.
        for (const Source& source : visible) {
            const QString label = maskSecrets(neutralizeDirection(source.name));
            if (query.isEmpty() || normalizeName(label).contains(query)) {
                entries.append({source.id, label, source.channelCount, source.hidden});
            }
        }
    }
    // The new list is complete before the reset starts, so only the swap happens inside it.
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
    emit boxChanged();
    // A highlight still in range stays on its row. Row 4 of 5 goes back to 0 when only 2 entries
    // are left.
    if (highlight_ >= entries_.size()) {
        setHighlight(0);
    }
}

void SourceSelectorModel::setHighlight(int highlight)
{
    if (highlight != highlight_) {
        highlight_ = highlight;
        emit highlightChanged();
    }
}
