/*
 * Keeps what plays, what played before it and what was stopped last, and turns each into a request
 * to the player. Every way of starting ends in play(), which saves the outgoing video's position
 * before the state is replaced. The player's snapshots and position reports come back as signals
 * and become writes to the store: resume positions for on-demand urls, failure marks for channels
 * of a source. What is still needed after a source was read again is found by source and ckey, not
 * by row id.
 */
#include "app/now_playing_notifier.h"

#include "app/app_state.h"
#include "core/guarded.h"
#include "core/media.h"
#include "core/text.h"
#include "data/db/app_database.h"
#include "domain/player/player_controller.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {

const QString defaultUserAgent = QStringLiteral("Corvina/0.1");

} // namespace

// With lastSave_ at the epoch, the first position report past the minimum is written without
// waiting for the interval.
NowPlayingNotifier::NowPlayingNotifier(AppState& state, PlayerController& player,
                                       PositionsVersion& positionsVersion, ResumeNotice& resumeNotice,
                                       QObject* parent)
    : QObject(parent)
    , app_(state)
    , player_(player)
    , positionsVersion_(positionsVersion)
    , resumeNotice_(resumeNotice)
    , lastSave_(QDateTime::fromMSecsSinceEpoch(0))
{
    connect(&player, &PlayerController::snapshots, this, &NowPlayingNotifier::onSnapshot);
    connect(&player, &PlayerController::positions, this, &NowPlayingNotifier::onPosition);
}

void NowPlayingNotifier::play(const Channel& channel, QList<qint64> channelIds)
{
    // Has to come before setState() and open(): the url is taken from state_ and the position from
    // the player, and both still belong to the outgoing video here.
    saveNow();
    // Starting the channel that is already on leaves previous_ alone, so going back still leads to
    // the one before it.
    if (state_ && state_->channel.id != channel.id) {
        previous_ = state_;
    }
    stopped_.reset();
    setState(NowPlaying{channel, std::move(channelIds)});

    const bool onDemand = isVodUrl(channel.url);
    const std::optional<std::chrono::milliseconds> resume = onDemand ? resumeAt(channel.url) : std::nullopt;
    if (resume) {
        resumeNotice_.set(*resume);
    } else {
        resumeNotice_.clear();
    }

    std::optional<Source> source;
    for (const Source& candidate : app_.sources().sources()) {
        if (candidate.id == channel.sourceId) {
            source = candidate;
        }
    }
    // The channel's own agent comes first, then its source's, then the default. The referer
    // follows the same order but may stay empty.
    const QString userAgent =
        channel.userAgent.value_or(source && source->userAgent ? *source->userAgent : defaultUserAgent);
    const std::optional<QString> referer = channel.referer ? channel.referer
                                           : source        ? source->referer
                                                           : std::nullopt;
    // The player never fails: its task finishes on its own.
    player_.open(StreamRequest{.url = channel.url,
                               .userAgent = userAgent,
                               .referer = referer,
                               .otherHeaders = channel.otherHeaders,
                               .live = !onDemand,
                               .start = resume});
    // The recent list is read again at the next change; starting a channel alone does not move it.
    if (channel.sourceId > 0) {
        app_.writer().save(
            [sourceId = channel.sourceId, ckey = channel.ckey,
             at = QDateTime::currentDateTime()](AppDatabase& db) { db.addHistory(sourceId, ckey, at); });
    }
}

// The id is the path's hash cut to 62 bits, so the cast cannot turn negative: a hash of 0 gives
// -1, a hash of 5 gives -6. The same path gives the same id within a run, so reopening the file
// that is on leaves previous_ alone.
void NowPlayingNotifier::playFile(const QString& path)
{
    Channel channel;
    // Negative, so it never equals a stored channel.
    channel.id = -1 - static_cast<qint64>(qHash(path) & 0x3fffffffffffffffULL);
    // Without a positive source id, play() writes no history and onSnapshot() no failure mark.
    channel.sourceId = 0;
    channel.ckey = QStringLiteral("file:") + path;
    channel.name = titleFromFileName(path);
    channel.url = fileUri(path);
    play(channel, {channel.id});
}

bool NowPlayingNotifier::playFavorite(int number)
{
    const QList<Channel>& favorites = app_.favorites().list();
    if (number < 1 || number > favorites.size()) {
        return false;
    }
    // The whole list goes along for zapping. Numbers count from 1, so 3 plays index 2.
    QList<qint64> ids;
    ids.reserve(favorites.size());
    for (const Channel& favorite : favorites) {
        ids.append(favorite.id);
    }
    play(favorites[number - 1], std::move(ids));
    return true;
}

void NowPlayingNotifier::playPrevious()
{
    if (previous_) {
        // The copy is needed: play() takes the channel by reference and overwrites previous_ on
        // its way, which would swap the channel under it. As the current item becomes previous_,
        // repeated calls alternate between two channels.
        const NowPlaying previous = *previous_;
        play(previous.channel, previous.channelIds);
    }
}

// Walks at most one lap in the direction of delta and returns the channel at which the count of
// usable ones reaches its size. With ids 10, 11, 12, 13, starting at 10 with delta 2 and 11
// skipped, 12 counts one and 13 is returned.
std::optional<Channel> NowPlayingNotifier::neighbour(int delta, const std::optional<Channel>& from) const
{
    if (!state_ || state_->channelIds.isEmpty() || delta == 0) {
        return std::nullopt;
    }
    const QList<qint64>& ids = state_->channelIds;
    const QSet<QString> skipped =
        guarded("skipped channels", QSet<QString>(), [this] { return app_.database().skippedChannelIds(); });
    const qint64 fromId = from ? from->id : state_->channel.id;
    const qsizetype size = ids.size();
    // An id that is not in the list gives -1, which is raised to 0, so the walk sets out from the
    // first entry.
    const qsizetype start = std::max<qsizetype>(ids.indexOf(fromId), 0);
    const int step = delta > 0 ? 1 : -1;
    // The remainder of a negative index is negative or zero, hence the added size: with 5 entries,
    // -1 becomes (-1 + 5) % 5 = 4.
    const auto wrap = [size](qsizetype index) { return (index % size + size) % size; };

    // Rows are read in small batches along the walk; a channel gone from the store is passed over.
    constexpr qsizetype batchSize = 64;
    // The playing channel is put in beforehand, so a stand-alone file is found although the store
    // has no row for it.
    QHash<qint64, Channel> rows{{state_->channel.id, state_->channel}};
    const auto rowAt = [&](qsizetype index) -> const Channel* {
        if (!rows.contains(ids[index])) {
            QList<qint64> batch;
            // Runs on from the missing index in the walking direction. The second bound keeps a
            // list shorter than a batch from being asked for the same position twice.
            for (qsizetype k = 0; k < batchSize && k < size; ++k) {
                batch.append(ids[wrap(index + k * step)]);
            }
            for (Channel& channel : guarded("channels to zap", QList<Channel>(),
                                            [&] { return app_.database().channelsByIds(batch); })) {
                rows.insert(channel.id, std::move(channel));
            }
        }
        const auto found = rows.constFind(ids[index]);
        // The pointer leads into rows, where a later insert may move entries, so use it up before
        // the next call.
        return found == rows.constEnd() ? nullptr : &*found;
    };

    int counted = 0;
    qsizetype index = start;
    for (qsizetype walked = 0; walked < size; ++walked) {
        index = wrap(index + step);
        const Channel* channel = rowAt(index);
        // The count rises only after the first two tests pass, so missing and skipped channels use
        // up no step.
        if (channel && !skipped.contains(favoriteId(channel->sourceId, channel->ckey)) &&
            ++counted == std::abs(delta)) {
            return *channel;
        }
    }
    // Too few usable channels in a lap: take the one plainly delta places away, even if it is
    // skipped. From index 1 of 4, a delta of -2 gives wrap(-1) = 3.
    const Channel* fallback = rowAt(wrap(start + delta));
    return fallback ? std::optional(*fallback) : std::nullopt;
}

// Swaps in the channel's current row without touching the player, so the stream goes on.
void NowPlayingNotifier::relink(qint64 sourceId)
{
    if (!state_ || state_->channel.sourceId != sourceId) {
        return;
    }
    const std::optional<Channel> fresh = guarded("playing channel", std::optional<Channel>(), [&] {
        return app_.database().channelByKey(sourceId, state_->channel.ckey);
    });
    if (!fresh) {
        return;
    }
    // The old list may hold ids that no longer exist. If the list shown lacks the channel too, it
    // stands alone and zapping stays on it.
    const QList<qint64>& listed = app_.channelList().ids();
    setState(NowPlaying{*fresh, listed.contains(fresh->id) ? listed : QList<qint64>{fresh->id}});
}

void NowPlayingNotifier::stop()
{
    saveNow();
    // Stopping with nothing on keeps the earlier stopped_ for playStopped().
    if (state_) {
        stopped_ = state_;
    }
    setState(std::nullopt);
    player_.stop();
}

bool NowPlayingNotifier::playStopped()
{
    if (!stopped_) {
        return false;
    }
    // Taken out before the lookup, so a channel that is not found is forgotten and the next call
    // returns false at once.
    const NowPlaying stopped = *std::exchange(stopped_, std::nullopt);
    // A source read again since gave the channel a new row; a stand-alone file has none.
    std::optional<Channel> channel = stopped.channel;
    if (channel->sourceId > 0) {
        channel = guarded("stopped channel", std::optional<Channel>(), [&] {
            return app_.database().channelByKey(stopped.channel.sourceId, stopped.channel.ckey);
        });
    }
    if (!channel) {
        return false;
    }
    // Zapping goes on in the list it was chosen from, or after a new reading in the list shown.
    const QList<qint64>& listed = app_.channelList().ids();
    play(*channel, stopped.channelIds.contains(channel->id) ? stopped.channelIds
                   : listed.contains(channel->id)           ? listed
                                                            : QList<qint64>{channel->id});
    return true;
}

// In play() and stop() the signal goes out before the player is told, so a listener reading the
// player's snapshot may still see the former stream.
void NowPlayingNotifier::setState(std::optional<NowPlaying> state)
{
    state_ = std::move(state);
    emit nowPlayingChanged();
}

bool NowPlayingNotifier::playingOnDemand() const
{
    return state_ && isVodUrl(state_->channel.url);
}

void NowPlayingNotifier::saveNow()
{
    // onSnapshot() clears the entry of a video that ended; saving here would put it back.
    if (!playingOnDemand() || player_.snapshot().status == PlayerStatus::ended ||
        player_.position() < minimumPosition) {
        return;
    }
    savePosition(player_.position(), true);
}

std::optional<std::chrono::milliseconds> NowPlayingNotifier::resumeAt(const QString& url) const
{
    const QHash<QString, PlaybackPosition> positions =
        guarded("resume positions", QHash<QString, PlaybackPosition>(),
                [this] { return app_.database().playbackPositions(); });
    const auto stored = positions.constFind(url);
    if (stored == positions.constEnd() || stored->position < minimumPosition) {
        return std::nullopt;
    }
    // A video left within endMargin of its end starts over, while one exactly that far from it
    // resumes. Without a known duration the stored position is used as it is.
    if (stored->duration && *stored->duration - endMargin < stored->position) {
        return std::nullopt;
    }
    return stored->position;
}

void NowPlayingNotifier::onPosition(std::chrono::milliseconds position)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (!playingOnDemand() || position < minimumPosition || lastSave_.msecsTo(now) < saveInterval.count()) {
        return;
    }
    lastSave_ = now;
    savePosition(position, false);
}

void NowPlayingNotifier::savePosition(std::chrono::milliseconds position, bool showInLists)
{
    // Reads state_ untested, so callers check playingOnDemand() first. The captured copies keep
    // the write tied to this video even if state_ has changed when it runs.
    const auto write = [url = state_->channel.url, position, duration = player_.snapshot().duration](
                           AppDatabase& db) { db.savePosition(url, position, duration); };
    // The regular saves during playback do not bump the version; only saveNow() asks for that.
    if (!showInLists) {
        app_.writer().save(write);
        return;
    }
    app_.writer().save(write, [version = QPointer(&positionsVersion_)] {
        if (version) {
            version->bump();
        }
    });
}

void NowPlayingNotifier::onSnapshot(const PlayerSnapshot& snapshot)
{
    // Exchanged ahead of the early returns, so a status seen while nothing plays is remembered
    // too, and a snapshot that repeats the status goes no further.
    const std::optional<PlayerStatus> before = std::exchange(lastStatus_, snapshot.status);
    if (!state_ || before == snapshot.status) {
        return;
    }
    const Channel& channel = state_->channel;
    if (snapshot.status == PlayerStatus::ended && isVodUrl(channel.url)) {
        app_.writer().save([url = channel.url](AppDatabase& db) { db.clearPosition(url); },
                           [version = QPointer(&positionsVersion_)] {
                               if (version) {
                                   version->bump();
                               }
                           });
        return;
    }
    if (channel.sourceId <= 0) {
        return;
    }
    const qint64 sourceId = channel.sourceId;
    const QString ckey = channel.ckey;
    if (snapshot.status == PlayerStatus::error) {
        app_.change(DataTopic::channels, [sourceId, ckey, at = QDateTime::currentDateTime()](
                                             AppDatabase& db) { db.setChannelFailed(sourceId, ckey, at); });
    } else if (snapshot.status == PlayerStatus::playing) {
        // Asks the store, as state_ holds the channel as it was when started and may lack a later
        // failure mark. Clearing only a mark that exists spares a channels change at each ordinary
        // start.
        const std::optional<Channel> fresh = guarded("playing channel", std::optional<Channel>(), [&] {
            return app_.database().channelByKey(sourceId, ckey);
        });
        if (fresh && fresh->failedAt) {
            app_.change(DataTopic::channels, [sourceId, ckey](AppDatabase& db) {
                db.setChannelFailed(sourceId, ckey, std::nullopt);
            });
        }
    }
}

void togglePause(PlayerController& player)
{
    // The snapshot holds pausedAt apart from its status, so the status alone would not tell a
    // paused stream.
    if (player.snapshot().pausedAt) {
        player.resume();
    } else {
        player.pause();
    }
}
