#pragma once

#include "data/db/app_database.h"
#include "domain/channel.h"

#include <optional>
#include <QList>
#include <QString>

class AppState;

// The per-channel, per-group and per-source choices the screens make. Each hands its write to the
// store's writer and returns at once; the data version moves once when the write has landed.
void toggleFavorite(AppState& state, const Channel& channel);
// The favourites in their new order.
void reorderFavorites(AppState& state, const QList<Channel>& channels);
void setChannelHidden(AppState& state, const Channel& channel, bool hidden);
void clearChannelFailed(AppState& state, const Channel& channel);
void setGroupHidden(AppState& state, qint64 sourceId, const QString& name, bool hidden);
void setSourceHidden(AppState& state, qint64 sourceId, bool hidden);
// The sources, or the groups of a source, in their new order and with their visibility.
void arrangeSources(AppState& state, const QList<SourcePlacement>& placements);
void arrangeGroups(AppState& state, qint64 sourceId, const QList<GroupPlacement>& placements);
// The user's guide link: a guide id, "-" for no guide, none for automatic matching.
void setChannelEpg(AppState& state, const Channel& channel, const std::optional<QString>& epgId);
// A custom name; none, empty or the playlist's own name clears it.
void renameChannel(AppState& state, const Channel& channel, const std::optional<QString>& name);
