/*
 * Feeds the guide screen with one row per listed channel and works out a row's programme blocks on
 * request. Changes to the state, the list, the guide or the filter pass through scheduleRebuild to
 * rebuild, which reads on a worker and then swaps the result into content_. The rows, the blocks,
 * readProgramme and play all work from that one snapshot. The axis stays put across rebuilds,
 * while the clock only moves nowX. readProgramme goes back to the database, because the snapshot
 * holds just times and titles.
 */
#include "features/epg/guide_grid.h"

#include "core/app_error.h"
#include "core/log.h"
#include "core/worker.h"
#include "features/epg/programme_details.h"
#include "l10n/bidi.h"
#include "l10n/date_formats.h"

#include <algorithm>
#include <memory>

namespace {

// Compares, in order, the fields that data() hands out; lists of different length are unequal. A
// change in another field alone therefore causes no reset.
bool sameChannels(const QList<Channel>& shown, const QList<Channel>& read)
{
    return std::equal(shown.cbegin(), shown.cend(), read.cbegin(), read.cend(),
                      [](const Channel& a, const Channel& b) {
                          return a.id == b.id && a.name == b.name && a.logo == b.logo;
                      });
}

} // namespace

GuideGrid::GuideGrid(QObject* parent)
    : QAbstractListModel(parent)
{}

// The axis is set before listen(), whose signals make the views read the ruler and nowX. A null
// state leaves the axis as it was.
void GuideGrid::setState(AppState* state)
{
    state_ = state;
    if (state) {
        axis_ = GuideAxis::openedAt(state->guide().clock().now());
    }
    listen();
}

void GuideGrid::setPlayer(PlayerState* player)
{
    player_ = player;
    listen();
}

void GuideGrid::setAxis(const GuideAxis& axis)
{
    axis_ = axis;
    emit rulerChanged();
    emit clockChanged();
    scheduleRebuild();
}

void GuideGrid::setOnlyWithGuide(bool on)
{
    if (on == onlyWithGuide_) {
        return;
    }
    onlyWithGuide_ = on;
    emit onlyWithGuideChanged();
    scheduleRebuild();
}

// Run by both setters, so it makes the connections of state and player together. The closing
// signals announce the properties computed from either.
void GuideGrid::listen()
{
    connections_.clear();
    if (state_) {
        const auto read = [this] { scheduleRebuild(); };
        connections_.append(connect(&state_->channelList(), &ChannelListModel::modelReset, this, read));
        connections_.append(connect(&state_->guide(), &GuideState::guideChannelsChanged, this, read));
        connections_.append(
            connect(&state_->guide().clock(), &Clock::nowChanged, this, &GuideGrid::clockChanged));
        connections_.append(
            connect(&state_->locale(), &LocaleNotifier::localeChanged, this, &GuideGrid::rulerChanged));
    }
    if (player_) {
        connections_.append(connect(&player_->nowPlaying(), &NowPlayingNotifier::nowPlayingChanged, this,
                                    &GuideGrid::playingChanged));
    }
    emit stateChanged();
    emit rulerChanged();
    emit clockChanged();
    emit playingChanged();
    scheduleRebuild();
}

void GuideGrid::scheduleRebuild()
{
    if (rebuildScheduled_) {
        return;
    }
    rebuildScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the read starts, so that a change arriving while the worker is busy
            // queues a new rebuild instead of being swallowed.
            rebuildScheduled_ = false;
            rebuild();
        },
        Qt::QueuedConnection);
}

QCoro::Task<> GuideGrid::rebuild()
{
    if (!state_) {
        co_return;
    }
    // Numbers this read. If read 4 starts while 3 is still running, 3 finds generation_ at 4 when
    // it returns and drops its content, whichever finishes first.
    const quint64 generation = ++generation_;
    const QPointer<GuideGrid> self(this);
    const QString path = state_->databasePath();
    const QList<qint64> ids = state_->channelList().ids();
    const EpgResolver resolver = state_->guide().epgResolver();
    const GuideAxis axis = axis_;
    const bool onlyWithGuide = onlyWithGuide_;
    GuideContent content;
    try {
        content = co_await runOnWorker(&GuideGrid::load, path, ids, resolver, axis, onlyWithGuide);
    } catch (const AppError& error) {
        // The content shown stays; the next change reads again.
        logLine(QStringLiteral("guide grid: ") + error.message());
        co_return;
    }
    // self comes first: generation_ is a member and must not be touched once the grid is gone.
    if (!self || generation != generation_) {
        co_return;
    }
    // The same channels keep their rows, and the views their scroll positions: only the programmes
    // are read again by the rows shown.
    const bool sameRows = ready_ && sameChannels(content_.channels, content.channels);
    if (!sameRows) {
        beginResetModel();
    }
    content_ = std::move(content);
    // Counted per guide id: two channels sharing an id with 40 programmes add 40, not 80.
    programmesRead_ = 0;
    for (const QList<Programme>& programmes : std::as_const(content_.programmes)) {
        programmesRead_ += programmes.size();
    }
    // Set before the signals, so a view that answers the reset or contentChanged already sees the
    // new revision.
    ready_ = true;
    ++revision_;
    if (!sameRows) {
        endResetModel();
    }
    emit contentChanged();
    emit rebuilt();
}

GuideContent GuideGrid::load(const QString& databasePath, const QList<qint64>& ids,
                             const EpgResolver& resolver, const GuideAxis& axis, bool onlyWithGuide)
{
    const std::unique_ptr<AppDatabase> db = AppDatabase::open(databasePath);
    return readGuideContent(*db, ids, resolver, axis, onlyWithGuide);
}

QDateTime GuideGrid::clock() const
{
    return state_ ? state_->guide().clock().now() : QDateTime::currentDateTime();
}

// For an axis opened at 14:10, which starts at 12:00, the position is 130 minutes times 5, or 650.
double GuideGrid::nowX() const
{
    return axis_.x(clock());
}

QVariantList GuideGrid::ruler() const
{
    const QLocale locale(state_ ? state_->locale().locale() : QString());
    QVariantList marks;
    for (const RulerMark& mark : axis_.ruler()) {
        marks.append(QVariantMap{{QStringLiteral("x"), mark.x},
                                 {QStringLiteral("label"), rulerLabel(mark, locale)},
                                 {QStringLiteral("midnight"), mark.midnight}});
    }
    return marks;
}

qint64 GuideGrid::playingId() const
{
    if (!player_ || !player_->nowPlaying().nowPlaying()) {
        return 0;
    }
    return player_->nowPlaying().nowPlaying()->channel.id;
}

int GuideGrid::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant GuideGrid::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const Channel& channel = content_.channels.at(index.row());
    switch (role) {
    case IdRole:
        return channel.id;
    case NameRole:
        return neutralizeDirection(channel.name);
    case LogoRole:
        return channel.logo.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> GuideGrid::roleNames() const
{
    return {{IdRole, "channelId"}, {NameRole, "name"}, {LogoRole, "logoUrl"}};
}

// Gives a shared empty list for a row out of range, a channel without a guide id or an id without
// programmes. The reference may point into content_, so don't use it after a co_await: a rebuild
// may have replaced the list.
const QList<Programme>& GuideGrid::programmesOf(int row) const
{
    static const QList<Programme> none;
    if (row < 0 || row >= count()) {
        return none;
    }
    const auto id = content_.guideIds.constFind(content_.channels.at(row).id);
    if (id == content_.guideIds.constEnd()) {
        return none;
    }
    const auto programmes = content_.programmes.constFind(*id);
    return programmes == content_.programmes.constEnd() ? none : *programmes;
}

QVariantList GuideGrid::blocks(int row) const
{
    const QString localeName = state_ ? state_->locale().locale() : QString();
    QVariantList blocks;
    const QList<Programme>& programmes = programmesOf(row);
    for (qsizetype index = 0; index < programmes.size(); ++index) {
        const Programme& programme = programmes.at(index);
        // Only left and width are cut. A programme running from 30 minutes before the axis starts
        // to 30 minutes after gets left 0 and width 150, but startX -150 and stopX 150.
        const GuideAxis::Block block = axis_.block(programme.start, programme.stop);
        blocks.append(QVariantMap{
            {QStringLiteral("index"), index},
            {QStringLiteral("left"), block.left},
            {QStringLiteral("width"), block.width},
            {QStringLiteral("title"), neutralizeDirection(programme.title)},
            {QStringLiteral("times"), programmeTimes(programme.start, programme.stop, localeName)},
            {QStringLiteral("startX"), axis_.x(programme.start)},
            {QStringLiteral("stopX"), axis_.x(programme.stop)},
            {QStringLiteral("rtl"), hasRtl(programme.title)},
        });
    }
    return blocks;
}

void GuideGrid::readProgramme(int row, int index)
{
    readWhole(row, index);
}

QCoro::Task<> GuideGrid::readWhole(int row, int index)
{
    const QList<Programme>& programmes = programmesOf(row);
    // A bad row has already given an empty list, so this check on the index covers it and the
    // at(row) below is in range.
    if (!state_ || index < 0 || index >= programmes.size()) {
        co_return;
    }
    const QPointer<GuideGrid> self(this);
    const QString path = state_->databasePath();
    const QString guideId = content_.guideIds.value(content_.channels.at(row).id);
    // A copy, for two reasons: the list may be replaced during the read, and this is what gets
    // emitted if the read fails.
    Programme programme = programmes.at(index);
    try {
        programme = co_await runOnWorker(&GuideGrid::loadWhole, path, guideId, programme);
    } catch (const AppError& error) {
        // The dialog shows what the time line has: the title and the times.
        logLine(QStringLiteral("guide grid: ") + error.message());
    }
    if (!self) {
        co_return;
    }
    emit programmeRead(programmeDetails(programme), programme.isOnAt(QDateTime::currentDateTime()), row);
}

Programme GuideGrid::loadWhole(const QString& databasePath, const QString& guideId, const Programme& shown)
{
    const std::unique_ptr<AppDatabase> db = AppDatabase::open(databasePath);
    // Asks for one millisecond from the start; the loop then picks the programme by start, stop
    // and title, not by its place in the answer.
    const QList<Programme> starting =
        db->programmesBetween({guideId}, shown.start, shown.start.addMSecs(1)).value(guideId);
    for (const Programme& programme : starting) {
        if (programme.start == shown.start && programme.stop == shown.stop &&
            programme.title == shown.title) {
            return programme;
        }
    }
    // The guide changed meanwhile.
    return shown;
}

void GuideGrid::play(int row)
{
    if (!player_ || row < 0 || row >= count()) {
        return;
    }
    // Taken from the rows shown, so with the filter on, channels without a programme are left out
    // of zapping.
    QList<qint64> listed;
    listed.reserve(count());
    for (const Channel& channel : std::as_const(content_.channels)) {
        listed.append(channel.id);
    }
    player_->nowPlaying().play(content_.channels.at(row), listed);
}
