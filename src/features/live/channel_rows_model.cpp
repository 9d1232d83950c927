/*
 * Lays display values over the state's channel list, which is the source model of this proxy.
 * Reads go from data() through rowValues(), which keeps the last row asked for, to valuesOf(),
 * which gathers the values from filter, favourites, sources, guide and player. Changes go the
 * other way: listen() connects the signals of those parts to rowsChanged(), which drops the kept
 * row and announces the roles added here. The menu actions look the channel up by id in the
 * database and pass it to the channel commands.
 */
#include "features/live/channel_rows_model.h"

#include "app/app_state.h"
#include "app/channel_commands.h"
#include "app/player_state.h"
#include "core/app_error.h"
#include "core/guarded.h"
#include "core/log.h"
#include "core/secret_mask.h"
#include "core/text.h"
#include "data/db/app_database.h"
#include "features/common/format_delay.h"
#include "l10n/bidi.h"
#include "l10n/date_formats.h"

ChannelRowsModel::ChannelRowsModel(QObject* parent)
    : QIdentityProxyModel(parent)
{
    // Connected before any view is: the cached row is gone before a view reads the new rows.
    const auto forget = [this] { cachedRow_.reset(); };
    connect(this, &ChannelRowsModel::modelReset, this, forget);
    connect(this, &ChannelRowsModel::dataChanged, this, forget);
}

void ChannelRowsModel::setState(AppState* state)
{
    if (state == state_) {
        return;
    }
    state_ = state;
    // The source model is switched before listen() runs, because the signals sent from there make
    // views read the count and the rows of the new list.
    setSourceModel(state ? &state->channelList() : nullptr);
    listen();
    emit stateChanged();
}

void ChannelRowsModel::setPlayer(PlayerState* player)
{
    if (player == player_) {
        return;
    }
    player_ = player;
    listen();
    emit playerChanged();
}

QString ChannelRowsModel::searchText() const
{
    return state_ ? state_->channelFilter().filter().query : QString();
}

int ChannelRowsModel::count() const
{
    return list() ? list()->count() : 0;
}

ChannelListModel* ChannelRowsModel::list() const
{
    return state_ ? &state_->channelList() : nullptr;
}

void ChannelRowsModel::listen()
{
    // Both setters come through here and all connections are made anew, so state and player can be
    // set in either order and replaced at any time.
    connections_.clear();
    if (state_) {
        AppState& state = *state_;
        const auto changed = [this] { rowsChanged(); };
        connections_ = {
            connect(&state.channelList(), &ChannelListModel::countChanged, this,
                    [this] {
                        emit countChanged();
                        // The count decides too: a favourites list that shrinks to one row leaves
                        // reorder mode.
                        updateReorderMode();
                    }),
            connect(&state.channelFilter(), &ChannelFilterNotifier::filterChanged, this,
                    [this] {
                        emit searchTextChanged();
                        updateReorderMode();
                        // Numbers follow the kind of list.
                        rowsChanged();
                    }),
            connect(&state.favorites(), &Favorites::keysChanged, this, changed),
            connect(&state.favorites(), &Favorites::listChanged, this, changed),
            connect(&state.sources(), &SourceList::sourcesChanged, this, &ChannelRowsModel::readSourceNames),
            connect(&state.activeSource(), &ActiveSource::idChanged, this, changed),
            connect(&state.guide(), &GuideState::guideChannelsChanged, this, changed),
            connect(&state.guide(), &GuideState::nowNextChanged, this, changed),
            connect(&state.locale(), &LocaleNotifier::localeChanged, this, changed),
        };
    }
    if (player_) {
        const auto changed = [this] { rowsChanged(); };
        connections_.append(
            connect(&player_->nowPlaying(), &NowPlayingNotifier::nowPlayingChanged, this, changed));
        connections_.append(
            connect(&player_->playbackPositions(), &PlaybackPositions::positionsChanged, this, changed));
    }
    // A newly set state or player has not signalled anything yet, so everything derived from it is
    // refreshed by hand. readSourceNames() also marks the rows changed.
    readSourceNames();
    updateReorderMode();
    emit searchTextChanged();
    emit countChanged();
}

void ChannelRowsModel::readSourceNames()
{
    sourceNames_.clear();
    if (state_) {
        for (const Source& source : state_->sources().sources()) {
            // Masked because a source's name may be an address with secrets in it. Doing this once
            // per change of the sources spares each row the work.
            sourceNames_.insert(source.id, maskSecrets(neutralizeDirection(source.name)));
        }
    }
    rowsChanged();
}

void ChannelRowsModel::rowsChanged()
{
    // Dropped here and not left to the dataChanged handler, since no signal is sent while the list
    // has no rows.
    cachedRow_.reset();
    if (rowCount() > 0) {
        // Built once, and relies on the roles being numbered without gaps from NumberTextRole to
        // LogoUrlRole. A role added after LogoUrlRole would not be announced unless the end of
        // this loop moves with it.
        static const QList<int> roles = [] {
            QList<int> all;
            for (int role = NumberTextRole; role <= LogoUrlRole; ++role) {
                all.append(role);
            }
            return all;
        }();
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), roles);
    }
}

void ChannelRowsModel::updateReorderMode()
{
    // A search shows only part of the favourites, and an order of some of them says nothing about
    // the rest. With fewer than two rows there is nothing to reorder.
    const bool on = state_ && state_->channelFilter().filter().kind == ChannelListKind::favorites &&
                    state_->channelFilter().filter().query.isEmpty() && count() >= 2;
    if (on != reorderMode_) {
        reorderMode_ = on;
        emit reorderModeChanged();
    }
}

bool ChannelRowsModel::activate(int row)
{
    if (!state_ || !player_) {
        return false;
    }
    const std::optional<Channel> channel = list()->channelAt(row);
    if (!channel) {
        return false;
    }
    NowPlayingNotifier& nowPlaying = player_->nowPlaying();
    // Read before play() below, which would otherwise make the channel count as playing already on
    // its first activation.
    const bool wasPlaying = nowPlaying.nowPlaying() && nowPlaying.nowPlaying()->channel == *channel;
    if (!wasPlaying) {
        nowPlaying.play(*channel, list()->ids());
    }
    // With a preview pane the first activation plays and returns false, and a second one on the
    // same row returns true. In a narrow layout the first already returns true.
    return wasPlaying || narrow_;
}

void ChannelRowsModel::search(const QString& text)
{
    if (state_) {
        state_->channelFilter().search(text);
    }
}

void ChannelRowsModel::move(int from, int to)
{
    const int size = count();
    if (!state_ || from == to || from < 0 || to < 0 || from >= size || to >= size) {
        return;
    }
    QList<qint64> ids = list()->ids();
    // QList::move() takes the final index: ids 7, 8, 9 moved from 0 to 2 become 8, 9, 7.
    ids.move(from, to);
    const QList<Channel> channels = guarded("favourites to reorder", QList<Channel>(),
                                            [&] { return state_->database().channelsByIds(ids); });
    // A failed read or a channel gone from the database gives fewer channels than ids. The move is
    // then given up, as the new order would lack some favourites.
    if (channels.size() == ids.size()) {
        reorderFavorites(*state_, channels);
    }
}

std::optional<Channel> ChannelRowsModel::channelById(qint64 channelId) const
{
    if (!state_) {
        return std::nullopt;
    }
    const QList<Channel> found =
        guarded("channel", QList<Channel>(), [&] { return state_->database().channelsByIds({channelId}); });
    // No state, a failed read and an unknown id all end as no channel, so the actions built on
    // this do nothing in those cases.
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

void ChannelRowsModel::toggleFavorite(qint64 channelId)
{
    // A channel is found only when there is a state, which is why state_ is used here without a
    // test of its own. The other actions by id rely on the same.
    if (const std::optional<Channel> channel = channelById(channelId)) {
        ::toggleFavorite(*state_, *channel);
    }
}

bool ChannelRowsModel::toggleHidden(qint64 channelId)
{
    const std::optional<Channel> channel = channelById(channelId);
    if (!channel) {
        return false;
    }
    setChannelHidden(*state_, *channel, !channel->hidden);
    // The channel was read before the command and still holds the old flag: hidden here means it
    // has just been shown again, so there is nothing to undo.
    if (channel->hidden) {
        return false;
    }
    lastHidden_ = channel;
    return true;
}

void ChannelRowsModel::undoHide()
{
    if (state_ && lastHidden_) {
        // The exchange empties lastHidden_ before the command runs, so a second undo does nothing.
        // Only the latest hidden channel is remembered; hiding another one replaces it.
        setChannelHidden(*state_, *std::exchange(lastHidden_, std::nullopt), false);
    }
}

void ChannelRowsModel::clearFailed(qint64 channelId)
{
    if (const std::optional<Channel> channel = channelById(channelId)) {
        clearChannelFailed(*state_, *channel);
    }
}

void ChannelRowsModel::rename(qint64 channelId, const QString& name)
{
    if (const std::optional<Channel> channel = channelById(channelId)) {
        renameChannel(*state_, *channel, name);
    }
}

void ChannelRowsModel::restoreName(qint64 channelId)
{
    if (const std::optional<Channel> channel = channelById(channelId)) {
        renameChannel(*state_, *channel, std::nullopt);
    }
}

// Needs a state, which data() checks before it gets here. The player may be missing; then nothing
// counts as playing and no resume position is found.
ChannelRowsModel::RowValues ChannelRowsModel::valuesOf(const Channel& channel) const
{
    AppState& state = *state_;
    const QString locale = state.locale().locale();
    RowValues values;
    values.renamed = channel.originalName.has_value();
    // The original name is present only on a renamed channel; otherwise the channel's own name is
    // the one from the playlist.
    values.playlistName = neutralizeDirection(channel.originalName.value_or(channel.name));
    values.logoUrl = channel.logo.value_or(QString());

    // Among favourites the number comes from the favourites' own numbering, elsewhere from the
    // channel. Either may be missing, which leaves the text empty.
    if (state.channelFilter().filter().kind == ChannelListKind::favorites) {
        const std::optional<int> number = favoriteNumber(state.favorites().numbers(), channel);
        values.numberText = number ? QString::number(*number) : QString();
    } else {
        values.numberText = channel.number ? QString::number(*channel.number) : QString();
    }

    QStringList details;
    // The source is worth naming only where rows of several sources are mixed.
    if (state.activeSource().showingAllSources() && sourceNames_.contains(channel.sourceId)) {
        details.append(sourceNames_.value(channel.sourceId));
    }
    if (channel.groupName && !channel.groupName->isEmpty()) {
        details.append(neutralizeDirection(*channel.groupName));
    }
    if (details.size() > 1) {
        // Two names of either direction on one line: neither may reorder the other.
        for (QString& detail : details) {
            detail = isolate(detail);
        }
    }
    values.detailText = details.join(QStringLiteral("  ·  "));

    const GuideState& guide = state.guide();
    if (const std::optional<QString> epgId = epgIdFor(guide.epgResolver(), channel)) {
        const auto programme = guide.nowNext().now.constFind(*epgId);
        if (programme != guide.nowNext().now.constEnd()) {
            values.programmeTitle = neutralizeDirection(programme->title);
            // Measured at the moment the now/next data belongs to, not at the time of painting, so
            // title and progress fit together.
            values.programmeProgress = programme->progressAt(guide.nowNext().at);
        }
    }

    std::optional<PlaybackPosition> resume;
    if (player_) {
        const QHash<QString, PlaybackPosition>& positions = player_->playbackPositions().positions();
        // Positions are stored under the channel's address, not its id.
        if (const auto found = positions.constFind(channel.url); found != positions.constEnd()) {
            resume = *found;
        }
        const std::optional<NowPlaying>& playing = player_->nowPlaying().nowPlaying();
        values.playing = playing && playing->channel == channel;
    }
    if (resume) {
        values.resumedTo = formatDelay(resume->position);
        // A missing or zero duration would leave nothing to divide by, so resumeProgress keeps its
        // -1. A position of 1800 in a duration of 7200 gives 0.25.
        if (resume->duration && resume->duration->count() > 0) {
            values.resumeProgress = double(resume->position.count()) / double(resume->duration->count());
        }
    }

    // The order is the precedence: a channel with both a current programme and a resume position
    // shows the programme. The values of the lines not chosen are still filled in for their roles.
    if (!values.programmeTitle.isEmpty()) {
        values.secondLine = ProgrammeLine;
    } else if (resume) {
        values.secondLine = ResumeLine;
    } else if (!values.detailText.isEmpty()) {
        values.secondLine = DetailLine;
    }

    values.favorite = isFavorite(state.favorites().keys(), channel);
    if (channel.failedAt) {
        values.failedOn = formatDateTime(*channel.failedAt, locale);
    }
    // A failed channel is not dimmed while it plays, but a hidden one stays dimmed even then.
    values.dimmed = channel.hidden || (channel.failedAt && !values.playing);
    values.showsLive = values.playing && !channel.failedAt && !isVodUrl(channel.url);
    return values;
}

const ChannelRowsModel::RowValues* ChannelRowsModel::rowValues(int row) const
{
    // The row number is the only key, so the kept values must be dropped whenever a row's content
    // changes; rowsChanged() and the handlers made in the constructor do that.
    if (cachedRow_ && cachedRow_->first == row) {
        return &cachedRow_->second;
    }
    const std::optional<Channel> channel = list()->channelAt(row);
    if (!channel) {
        return nullptr;
    }
    // The pointer handed out leads into this one slot and is valid only until another row is asked
    // for or the slot is cleared.
    cachedRow_.emplace(row, valuesOf(*channel));
    return &cachedRow_->second;
}

QVariant ChannelRowsModel::data(const QModelIndex& index, int role) const
{
    // The name belongs to the source model, so it is caught ahead of the test that passes lower
    // roles through, only to neutralise its direction.
    if (role == ChannelListModel::NameRole) {
        return neutralizeDirection(QIdentityProxyModel::data(index, role).toString());
    }
    // Roles below NumberTextRole are the source model's own. Without a state the call must end
    // here, because rowValues() uses the list unchecked.
    if (role < NumberTextRole || !state_) {
        return QIdentityProxyModel::data(index, role);
    }
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const RowValues* values = nullptr;
    try {
        values = rowValues(index.row());
    } catch (const AppError& error) {
        // Views ask from the event loop, which must not see an exception: the row stays blank.
        logLine(QStringLiteral("channel rows: ") + error.message());
    }
    // Reached for a row without a channel and after a failed read. Neither is kept in cachedRow_,
    // so the next role asked for tries again.
    if (!values) {
        return {};
    }
    switch (role) {
    case NumberTextRole:
        return values->numberText;
    case DetailTextRole:
        return values->detailText;
    case ProgrammeTitleRole:
        return values->programmeTitle;
    case ProgrammeProgressRole:
        return values->programmeProgress;
    case ResumedToRole:
        return values->resumedTo;
    case ResumeProgressRole:
        return values->resumeProgress;
    case SecondLineRole:
        return values->secondLine;
    case PlayingRole:
        return values->playing;
    case FavoriteRole:
        return values->favorite;
    case FailedOnRole:
        return values->failedOn;
    case DimmedRole:
        return values->dimmed;
    case ShowsLiveRole:
        return values->showsLive;
    case RenamedRole:
        return values->renamed;
    case PlaylistNameRole:
        return values->playlistName;
    case LogoUrlRole:
        return values->logoUrl;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChannelRowsModel::roleNames() const
{
    // Starts from the source model's names, so views can use its roles and the ones added here
    // side by side.
    QHash<int, QByteArray> names = QIdentityProxyModel::roleNames();
    names.insert(QHash<int, QByteArray>{
        {NumberTextRole, "numberText"},
        {DetailTextRole, "detailText"},
        {ProgrammeTitleRole, "programmeTitle"},
        {ProgrammeProgressRole, "programmeProgress"},
        {ResumedToRole, "resumedTo"},
        {ResumeProgressRole, "resumeProgress"},
        {SecondLineRole, "secondLine"},
        {PlayingRole, "playing"},
        {FavoriteRole, "favorite"},
        {FailedOnRole, "failedOn"},
        {DimmedRole, "dimmed"},
        {ShowsLiveRole, "showsLive"},
        {RenamedRole, "renamed"},
        {PlaylistNameRole, "playlistName"},
        {LogoUrlRole, "logoUrl"},
    });
    return names;
}
