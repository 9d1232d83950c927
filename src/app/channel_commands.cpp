#include "app/channel_commands.h"

#include "app/app_state.h"
#include "data/db/app_database.h"

void toggleFavorite(AppState& state, const Channel& channel)
{
    const bool on = !isFavorite(state.favorites().keys(), channel);
    state.database().setFavorite(channel.sourceId, channel.ckey, on);
    state.dataVersion().bump();
}

void reorderFavorites(AppState& state, const QList<Channel>& channels)
{
    QList<FavoriteRef> items;
    items.reserve(channels.size());
    for (const Channel& channel : channels) {
        items.append({channel.ckey, channel.sourceId});
    }
    state.database().reorderFavorites(items);
    state.dataVersion().bump();
}

void setChannelHidden(AppState& state, const Channel& channel, bool hidden)
{
    state.database().setChannelHidden(channel.sourceId, channel.ckey, hidden);
    state.dataVersion().bump();
}

void clearChannelFailed(AppState& state, const Channel& channel)
{
    state.database().setChannelFailed(channel.sourceId, channel.ckey, std::nullopt);
    state.dataVersion().bump();
}

void setGroupHidden(AppState& state, qint64 sourceId, const QString& name, bool hidden)
{
    state.database().setGroupHidden(sourceId, name, hidden);
    state.dataVersion().bump();
}

void setSourceHidden(AppState& state, qint64 sourceId, bool hidden)
{
    state.database().setSourceHidden(sourceId, hidden);
    state.dataVersion().bump();
}

void setChannelEpg(AppState& state, const Channel& channel, const std::optional<QString>& epgId)
{
    state.database().setChannelEpg(channel.sourceId, channel.ckey, epgId);
    state.dataVersion().bump();
    emit state.channelEdited(channel.sourceId, channel.ckey);
}

void renameChannel(AppState& state, const Channel& channel, const std::optional<QString>& name)
{
    const QString playlistName = channel.originalName.value_or(channel.name);
    const bool sameAsPlaylist = name && name->trimmed() == playlistName;
    state.database().setChannelName(channel.sourceId, channel.ckey, sameAsPlaylist ? std::nullopt : name);
    state.dataVersion().bump();
    emit state.channelEdited(channel.sourceId, channel.ckey);
}
