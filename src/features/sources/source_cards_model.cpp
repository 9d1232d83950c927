/*
 * Serves the sources as rows from copies of the source list, the active id and the set of running
 * imports. The copies are refreshed in two ways: a changed list resets the model through
 * rebuild(), while a new active source or a started or ended import only updates two roles through
 * updateFlags(). The commands go to the state's objects and write no row themselves. A refresh
 * runs as a coroutine and reports by signal.
 */
#include "features/sources/source_cards_model.h"

#include "app/app_state.h"
#include "app/channel_commands.h"
#include "core/app_error.h"
#include "core/secret_mask.h"
#include "l10n/bidi.h"

void SourceCardsModel::setState(AppState* state)
{
    if (state_ == state) {
        return;
    }
    // Needed apart from the assignment below, which a null state skips: the former state's signals
    // would otherwise still reach this model.
    connections_.clear();
    state_ = state;
    if (state) {
        connections_ = {
            connect(&state->sources(), &SourceList::sourcesChanged, this, &SourceCardsModel::rebuild),
            connect(&state->activeSource(), &ActiveSource::idChanged, this, &SourceCardsModel::updateFlags),
            connect(&state->sourceActions(), &SourceActions::runningChanged, this,
                    &SourceCardsModel::updateFlags),
        };
    }
    emit stateChanged();
    // Runs for a null state too and then empties the list.
    rebuild();
}

void SourceCardsModel::choose(qint64 id)
{
    if (state_) {
        state_->activeSource().select(id);
    }
}

void SourceCardsModel::refresh(qint64 id)
{
    // The task is not awaited: this returns at the first suspension, and the outcome arrives later
    // by signal.
    runRefresh(id);
}

void SourceCardsModel::setHidden(qint64 id, bool hidden)
{
    if (state_) {
        setSourceHidden(*state_, id, hidden);
    }
}

void SourceCardsModel::cancel(qint64 id)
{
    if (state_) {
        state_->sourceActions().cancel(id);
    }
}

void SourceCardsModel::remove(qint64 id)
{
    if (state_) {
        state_->sourceActions().remove(id);
    }
}

QCoro::Task<> SourceCardsModel::runRefresh(qint64 id)
{
    if (!state_) {
        co_return;
    }
    // The model may be destroyed while the import runs, so self is checked before a signal is
    // emitted. The cancelled path returns earlier and touches no member.
    const QPointer<SourceCardsModel> self(this);
    ImportResult result;
    std::optional<QString> failure;
    try {
        result = co_await state_->sourceActions().refresh(id);
    } catch (const ImportCancelled&) {
        co_return; // the user stopped it: the card shows the stored channels again
    } catch (const AppError& error) {
        failure = error.message();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        emit refreshFailed(maskSecrets(*failure));
    } else {
        emit refreshed(result.channels, result.skipped);
    }
}

int SourceCardsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(sources_.size());
}

QVariant SourceCardsModel::data(const QModelIndex& index, int role) const
{
    // Also rejects rows past the end, so at() below stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Source& source = sources_.at(index.row());
    switch (role) {
    case IdRole:
        return source.id;
    case NameRole:
        return maskSecrets(neutralizeDirection(source.name));
    case TypeRole:
        return sourceTypeName(source.type);
    case LocationRole:
        return maskSecrets(source.location);
    case ChannelCountRole:
        return source.channelCount;
    case RefreshedAtRole:
        return source.lastRefreshedAt.value_or(QDateTime());
    case HiddenRole:
        return source.hidden;
    case ActiveRole:
        // Without an active source activeId_ is empty and equals no id, so no card is marked.
        return source.id == activeId_;
    case BusyRole:
        return running_.contains(source.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> SourceCardsModel::roleNames() const
{
    return {
        {IdRole, "sourceId"},
        {NameRole, "name"},
        {TypeRole, "type"},
        {LocationRole, "location"},
        {ChannelCountRole, "channelCount"},
        {RefreshedAtRole, "refreshedAt"},
        {HiddenRole, "hidden"},
        {ActiveRole, "active"},
        {BusyRole, "busy"},
    };
}

void SourceCardsModel::rebuild()
{
    // All three copies change inside the reset, so that views reading the rows again find the list
    // and its flags in step.
    beginResetModel();
    sources_ = state_ ? state_->sources().sources() : QList<Source>();
    activeId_ = state_ ? state_->activeSource().id() : std::nullopt;
    running_ = state_ ? state_->sourceActions().running() : QSet<qint64>();
    endResetModel();
    emit countChanged();
}

// The active source and the running imports change often; the cards keep their delegates.
void SourceCardsModel::updateFlags()
{
    // Without rows there is no index to report. The copies may stay old here, since rebuild()
    // fetches them again.
    if (!state_ || sources_.isEmpty()) {
        return;
    }
    activeId_ = state_->activeSource().id();
    running_ = state_->sourceActions().running();
    // One signal spans all rows, as the active mark leaves one card and enters another; the role
    // list spares the views the other data.
    emit dataChanged(index(0), index(int(sources_.size()) - 1), {ActiveRole, BusyRole});
}
