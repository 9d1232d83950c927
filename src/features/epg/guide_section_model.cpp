/*
 * Lists the guide addresses, those of the playlists first and then the user's own, each with its
 * load result, beside the totals of the stored guide. The rows hold only the address and its
 * origin; data() asks the controller for the result each time. Three paths keep the model current:
 * rebuild for changed addresses, resultsChanged for a changed status, and the readSoon_ timer for
 * the programme count, which a worker reads. refresh only starts a load, whose effects arrive by
 * those signals.
 */
#include "features/epg/guide_section_model.h"

#include "app/app_state.h"
#include "core/app_error.h"
#include "core/log.h"
#include "core/secret_mask.h"
#include "core/web_address.h"
#include "core/worker.h"
#include "data/db/app_database.h"

namespace {

// Counting a large guide's programmes takes longer than a frame: a worker reads it on its own
// connection.
qint64 storedProgrammes(const QString& databasePath)
{
    return AppDatabase::open(databasePath)->guideSize().programmes;
}

} // namespace

GuideSectionModel::GuideSectionModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // A single shot of 0 ms fires once control is back in the event loop, and start() on a running
    // timer restarts it. A burst of data changes in one pass thus ends in one count.
    readSoon_.setSingleShot(true);
    readSoon_.setInterval(0);
    connect(&readSoon_, &QTimer::timeout, this, [this] { readProgrammes(); });
}

void GuideSectionModel::setState(AppState* state)
{
    if (state_ == state) {
        return;
    }
    connections_.clear();
    state_ = state;
    if (state) {
        GuideState& guide = state->guide();
        connections_ = {
            connect(&guide, &GuideState::playlistEpgUrlsChanged, this, &GuideSectionModel::rebuild),
            connect(&guide.epgUrls(), &EpgUrls::urlsChanged, this, &GuideSectionModel::rebuild),
            connect(&guide, &GuideState::allEpgUrlsChanged, this, &GuideSectionModel::canRefreshChanged),
            connect(&guide.epgController(), &EpgController::statusChanged, this,
                    &GuideSectionModel::resultsChanged),
            connect(&guide, &GuideState::guideChannelsChanged, this, &GuideSectionModel::guideSizeChanged),
            connect(&state->dataVersion(), &DataVersion::changed, this,
                    [this](DataTopics topics) {
                        if (topics.testAnyFlags(DataTopic::sources | DataTopic::guide)) {
                            readSoon_.start();
                        }
                    }),
        };
        readSoon_.start();
    }
    // The properties all depend on the state, so they are announced together, also when it becomes
    // null and the rows go empty.
    emit stateChanged();
    rebuild();
    emit statusChanged();
    emit canRefreshChanged();
    emit guideSizeChanged();
}

int GuideSectionModel::guideChannels() const
{
    return state_ ? int(state_->guide().guideChannels().size()) : 0;
}

QDateTime GuideSectionModel::refreshedAt() const
{
    return state_ ? state_->guide().epgController().refreshedAt() : QDateTime();
}

bool GuideSectionModel::loading() const
{
    return state_ && state_->guide().epgController().loading();
}

bool GuideSectionModel::canRefresh() const
{
    return state_ && !state_->guide().allEpgUrls().isEmpty();
}

void GuideSectionModel::setAddressText(const QString& text)
{
    if (text != addressText_) {
        addressText_ = text;
        emit addressTextChanged();
    }
}

void GuideSectionModel::add()
{
    if (!state_ || !isWebAddress(addressText_)) {
        return;
    }
    state_->guide().epgUrls().add(addressText_);
    // Comes after the address is handed over, since this empties the very member passed to add().
    setAddressText(QString());
    refresh();
}

void GuideSectionModel::remove(const QString& url)
{
    if (state_) {
        state_->guide().epgUrls().remove(url);
    }
}

void GuideSectionModel::refresh()
{
    if (state_) {
        // Ends by itself; the controller publishes its progress and outcome.
        state_->guide().epgController().refresh();
    }
}

int GuideSectionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant GuideSectionModel::data(const QModelIndex& index, int role) const
{
    if (!state_ || !index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    const Row& row = rows_[index.row()];
    // The first three roles need no result and return before the lookup. UrlRole gives the address
    // as stored, the form remove() takes; ShownUrlRole gives the masked form for display.
    if (role == UrlRole) {
        return row.url;
    }
    if (role == ShownUrlRole) {
        return maskSecrets(row.url);
    }
    if (role == OwnRole) {
        return row.own;
    }
    // An address without a result reads as not failed, with counts of 0, so HasResultRole is what
    // tells it from a load that found nothing.
    const std::optional<EpgUrlResult> result = state_->guide().epgController().status().resultFor(row.url);
    switch (role) {
    case HasResultRole:
        return result.has_value();
    case FailedRole:
        return result && result->error.has_value();
    case ErrorTextRole:
        return result ? maskSecrets(result->error.value_or(QString())) : QString();
    case ChannelsRole:
        return result ? result->channels : 0;
    case ProgrammesRole:
        return result ? result->programmes : 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideSectionModel::roleNames() const
{
    return {{UrlRole, "url"},           {ShownUrlRole, "shownUrl"},
            {OwnRole, "own"},           {HasResultRole, "hasResult"},
            {FailedRole, "failed"},     {ErrorTextRole, "errorText"},
            {ChannelsRole, "channels"}, {ProgrammesRole, "programmes"}};
}

// An address in both lists gets two rows, which show the same result, as it is looked up by
// address.
void GuideSectionModel::rebuild()
{
    QList<Row> rows;
    if (state_) {
        for (const QString& url : state_->guide().playlistEpgUrls()) {
            rows.append({url, false});
        }
        for (const QString& url : state_->guide().epgUrls().urls()) {
            rows.append({url, true});
        }
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void GuideSectionModel::resultsChanged()
{
    // An empty model has no first or last row to name. The address roles are left out below, as a
    // status change doesn't alter them.
    if (!rows_.isEmpty()) {
        emit dataChanged(index(0), index(int(rows_.size()) - 1),
                         {HasResultRole, FailedRole, ErrorTextRole, ChannelsRole, ProgrammesRole});
    }
    emit statusChanged();
}

QCoro::Task<> GuideSectionModel::readProgrammes()
{
    if (!state_) {
        co_return;
    }
    const quint64 generation = ++readGeneration_;
    const QPointer<GuideSectionModel> self(this);
    try {
        const qint64 programmes = co_await runOnWorker(&storedProgrammes, state_->databasePath());
        // Drops the answer of a read overtaken by a later one. self is tested first, as the model
        // may be gone by now and the rest are members. An unchanged count sends no signal.
        if (self && generation == readGeneration_ && programmes != programmes_) {
            programmes_ = programmes;
            emit guideSizeChanged();
        }
    } catch (const AppError& error) {
        // The count shown stays; the next change reads again.
        logLine(QStringLiteral("guide size: ") + error.message());
    }
}
