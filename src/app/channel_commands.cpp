/*
 * Turns the user's choices about channels, groups and sources into writes handed to
 * AppState::change(), each with the topic that tells the holders what to read again. The writes
 * run after these functions have returned, so the lambdas capture copies of the keys and values
 * and never the caller's channel or list. A channel is identified by its source id and ckey
 * together. Commands that alter a channel's name or guide link also emit channelEdited once the
 * write is done.
 */
#include "app/channel_commands.h"

#include "app/app_state.h"
#include "data/db/app_database.h"

void toggleFavorite(AppState& state, const Channel& channel)
{
    // Decided where the writes land in order, so two quick toggles cancel out even when neither
    // has landed yet.
    state.change(DataTopic::favorites, [sourceId = channel.sourceId, ckey = channel.ckey](AppDatabase& db) {
        // Reads the stored state inside the write: from not favourite, the first toggle stores
        // true, and the second finds it and stores false.
        db.setFavorite(sourceId, ckey, !db.favoriteKeys(sourceId).contains(favoriteId(sourceId, ckey)));
    });
}

void reorderFavorites(AppState& state, const QList<Channel>& channels)
{
    QList<FavoriteRef> items;
    items.reserve(channels.size());
    for (const Channel& channel : channels) {
        // The position in this list carries the new order, so the refs must stay in the order
        // given.
        items.append({channel.ckey, channel.sourceId});
    }
    state.change(DataTopic::favorites, [items](AppDatabase& db) { db.reorderFavorites(items); });
}

void setChannelHidden(AppState& state, const Channel& channel, bool hidden)
{
    state.change(DataTopic::channels, [sourceId = channel.sourceId, ckey = channel.ckey, hidden](
                                          AppDatabase& db) { db.setChannelHidden(sourceId, ckey, hidden); });
}

void clearChannelFailed(AppState& state, const Channel& channel)
{
    state.change(DataTopic::channels, [sourceId = channel.sourceId, ckey = channel.ckey](AppDatabase& db) {
        // No failure time means not failed.
        db.setChannelFailed(sourceId, ckey, std::nullopt);
    });
}

void setGroupHidden(AppState& state, qint64 sourceId, const QString& name, bool hidden)
{
    state.change(DataTopic::channels,
                 [sourceId, name, hidden](AppDatabase& db) { db.setGroupHidden(sourceId, name, hidden); });
}

void setSourceHidden(AppState& state, qint64 sourceId, bool hidden)
{
    // The sources topic also makes the group list and the channel list read again.
    state.change(DataTopic::sources,
                 [sourceId, hidden](AppDatabase& db) { db.setSourceHidden(sourceId, hidden); });
}

void arrangeSources(AppState& state, const QList<SourcePlacement>& placements)
{
    state.change(DataTopic::sources, [placements](AppDatabase& db) { db.arrangeSources(placements); });
}

void arrangeGroups(AppState& state, qint64 sourceId, const QList<GroupPlacement>& placements)
{
    state.change(DataTopic::channels,
                 [sourceId, placements](AppDatabase& db) { db.arrangeGroups(sourceId, placements); });
}

void setChannelEpg(AppState& state, const Channel& channel, const std::optional<QString>& epgId)
{
    const qint64 sourceId = channel.sourceId;
    const QString ckey = channel.ckey;
    state.change(
        DataTopic::channels,
        [sourceId, ckey, epgId](AppDatabase& db) { db.setChannelEpg(sourceId, ckey, epgId); },
        [&state, sourceId, ckey] { emit state.channelEdited(sourceId, ckey); });
}

void renameChannel(AppState& state, const Channel& channel, const std::optional<QString>& name)
{
    // originalName is present when a custom name hides the playlist's one; otherwise the current
    // name is the playlist's.
    const QString playlistName = channel.originalName.value_or(channel.name);
    const bool sameAsPlaylist = name && name->trimmed() == playlistName;
    // With the playlist name "News 1", typing " News 1 " stores none, which clears the custom
    // name. Only the comparison trims: another name is passed on as typed.
    const std::optional<QString> stored = sameAsPlaylist ? std::nullopt : name;
    const qint64 sourceId = channel.sourceId;
    const QString ckey = channel.ckey;
    state.change(
        DataTopic::channels,
        [sourceId, ckey, stored](AppDatabase& db) { db.setChannelName(sourceId, ckey, stored); },
        [&state, sourceId, ckey] { emit state.channelEdited(sourceId, ckey); });
}
