#include "app/channel_list_model.h"

#include "core/app_error.h"
#include "core/guarded.h"
#include "core/log.h"
#include "core/text.h"
#include "core/worker.h"
#include "data/db/app_database.h"
#include "data/db/channel_names.h"

#include <algorithm>
#include <QPointer>

namespace {

// What a recompute read: the ids, and the names it searched, when it had a search.
struct ListRead {
    QList<qint64> ids;
    std::shared_ptr<const ChannelNames> names;
};

// Runs on a worker. A connection of its own for each recompute: opening the store costs far less
// than the query, and nothing but the names, which no one changes, is shared between threads. A search
// of a browsing list reads the scope's names the first time, and types ahead through them after.
ListRead readIds(const QString& databasePath, std::optional<qint64> sourceId, const ChannelFilter& filter,
                 std::shared_ptr<const ChannelNames> names)
{
    const auto db = AppDatabase::open(databasePath);
    const bool browsing = filter.kind != ChannelListKind::favorites && filter.kind != ChannelListKind::recent;
    if (!browsing || normalizeName(filter.query).isEmpty()) {
        return {db->channelIds(sourceId, filter), std::move(names)};
    }
    if (!names || names->sourceId() != sourceId) {
        names = db->channelNames(sourceId);
    }
    return {db->channelIds(sourceId, filter, names.get()), std::move(names)};
}

template <typename T>
QVariant optionalValue(const std::optional<T>& value)
{
    // An empty optional becomes an invalid QVariant, which QML sees as undefined.
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace

ChannelListModel::ChannelListModel(AppDatabase& db, QString databasePath, int pageSize, int cachedPages,
                                   QObject* parent)
    : QAbstractListModel(parent)
    , db_(db)
    , databasePath_(std::move(databasePath))
    , pageSize_(std::max(pageSize, 1))
    , cachedPages_(std::max(cachedPages, 1))
{}

QCoro::Task<> ChannelListModel::recompute(std::optional<qint64> sourceId, ChannelFilter filter)
{
    const quint64 generation = ++generation_;
    const quint64 forgotten = namesForgotten_;
    const QPointer<ChannelListModel> self(this);
    setReading(true);
    ListRead read;
    try {
        read = co_await runOnWorker(readIds, databasePath_, sourceId, std::move(filter), names_);
    } catch (...) {
        // A read that failed is over too; the rows stay the earlier list's.
        if (self && generation == generation_) {
            setReading(false);
        }
        throw;
    }
    if (!self) {
        co_return;
    }
    if (forgotten == namesForgotten_) {
        names_ = std::move(read.names);
    }
    // A newer list was asked for while this one was read.
    if (generation != generation_) {
        co_return;
    }
    apply(std::move(read.ids));
    setReading(false);
}

void ChannelListModel::forgetNames()
{
    names_.reset();
    ++namesForgotten_;
}

void ChannelListModel::clear()
{
    ++generation_;
    apply({});
    setReading(false);
}

void ChannelListModel::setReading(bool reading)
{
    if (reading != reading_) {
        reading_ = reading;
        emit readingChanged();
    }
}

void ChannelListModel::apply(QList<qint64> ids)
{
    // With unchanged ids the views get dataChanged instead of a reset, which lets them keep their
    // scroll position and selection while they fetch the rows again.
    if (ids == ids_) {
        // The same channels, though any of them may have been renamed, hidden or linked since.
        pages_.clear();
        // An empty list has no valid first or last index to report.
        if (!ids_.isEmpty()) {
            emit dataChanged(index(0), index(count() - 1));
        }
        return;
    }
    // Taken before the swap, so countChanged is sent only when the length differs, and after the
    // reset has ended.
    const int before = count();
    beginResetModel();
    ids_ = std::move(ids);
    pages_.clear();
    endResetModel();
    if (count() != before) {
        emit countChanged();
    }
}

std::optional<Channel> ChannelListModel::channelAt(int row) const
{
    // channel() does not check the row itself, so it must be checked here. The result is a copy,
    // which stays valid when the page is dropped.
    if (row < 0 || row >= count()) {
        return std::nullopt;
    }
    const Channel* found = channel(row);
    return found ? std::optional(*found) : std::nullopt;
}

int ChannelListModel::rowCount(const QModelIndex& parent) const
{
    // A list has rows only under the invalid root index; its items have no children.
    return parent.isValid() ? 0 : count();
}

QVariant ChannelListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Channel* found = nullptr;
    try {
        found = channel(index.row());
    } catch (const AppError& error) {
        // Views ask from the event loop, which must not see an exception: the row stays blank.
        logLine(QStringLiteral("channel list: ") + error.message());
        return {};
    }
    if (!found) {
        return {};
    }
    const Channel& c = *found;
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return c.name;
    case IdRole:
        return c.id;
    case SourceIdRole:
        return c.sourceId;
    case CkeyRole:
        return c.ckey;
    case UrlRole:
        return c.url;
    case TvgIdRole:
        return optionalValue(c.tvgId);
    case LogoRole:
        return optionalValue(c.logo);
    case NumberRole:
        return optionalValue(c.number);
    case GroupNameRole:
        return optionalValue(c.groupName);
    case UserAgentRole:
        return optionalValue(c.userAgent);
    case RefererRole:
        return optionalValue(c.referer);
    case HiddenRole:
        return c.hidden;
    case FailedRole:
        // Derived from the time of failure; there is no separate flag.
        return c.failedAt.has_value();
    case FailedAtRole:
        return optionalValue(c.failedAt);
    case OriginalNameRole:
        return optionalValue(c.originalName);
    case EpgChoiceRole:
        return optionalValue(c.epgChoice);
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelListModel::roleNames() const
{
    // "id" is taken in QML delegates.
    return {
        {Qt::DisplayRole, "display"}, {IdRole, "channelId"},
        {SourceIdRole, "sourceId"},   {CkeyRole, "ckey"},
        {NameRole, "name"},           {UrlRole, "url"},
        {TvgIdRole, "tvgId"},         {LogoRole, "logo"},
        {NumberRole, "number"},       {GroupNameRole, "groupName"},
        {UserAgentRole, "userAgent"}, {RefererRole, "referer"},
        {HiddenRole, "hidden"},       {FailedRole, "failed"},
        {FailedAtRole, "failedAt"},   {OriginalNameRole, "originalName"},
        {EpgChoiceRole, "epgChoice"},
    };
}

const Channel* ChannelListModel::channel(int row) const
{
    // With pages of 100, row 250 is on page 2 at position 50. The pages are ordered by last use,
    // the newest in front. The returned pointer leads into a cached page, so it must be used or
    // copied before another call can drop that page.
    const int number = row / pageSize_;
    const auto cached = std::find_if(pages_.begin(), pages_.end(),
                                     [number](const Page& page) { return page.number == number; });
    if (cached != pages_.end()) {
        // Moves the hit to the front and shifts those before it back by one: A B C D with a hit on
        // C becomes C A B D.
        std::rotate(pages_.begin(), cached, cached + 1);
    } else {
        // Read before anything is dropped, so an exception leaves the cache as it was.
        Page page = readPage(number);
        if (int(pages_.size()) >= cachedPages_) {
            // The last page is the one unused for longest.
            pages_.pop_back();
        }
        pages_.insert(pages_.begin(), std::move(page));
    }
    const std::optional<Channel>& found = pages_.front().rows[size_t(row - number * pageSize_)];
    return found ? &*found : nullptr;
}

ChannelListModel::Page ChannelListModel::readPage(int number) const
{
    // Widened before multiplying so that a large page number cannot overflow int. mid() stops at
    // the end of the list: with 250 ids and pages of 100, page 2 gets 50.
    const QList<qint64> ids = ids_.mid(qsizetype(number) * pageSize_, pageSize_);
    // Rows come back in the order asked, without the channels that are gone since the ids were read.
    const QList<Channel> found =
        guarded("channel rows", QList<Channel>(), [&] { return db_.channelsByIds(ids); });
    Page page{number, {}};
    page.rows.reserve(size_t(ids.size()));
    // Walks both lists together, which relies on their common order. For ids 4, 7, 9 and found
    // channels 4, 9 the rows are 4, blank, 9, so a missing channel leaves a gap and the later rows
    // keep their positions.
    auto next = found.cbegin();
    for (const qint64 id : ids) {
        if (next != found.cend() && next->id == id) {
            page.rows.emplace_back(*next++);
        } else {
            page.rows.emplace_back(std::nullopt);
        }
    }
    return page;
}
