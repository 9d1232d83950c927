#pragma once

#include "domain/channel.h"

#include <QList>
#include <QString>

class AppState;

// The per-channel, per-group and per-source choices the screens make. Each writes the store, then
// bumps the data version once.
void toggleFavorite(AppState& state, const Channel& channel);
// The favourites in their new order.
void reorderFavorites(AppState& state, const QList<Channel>& channels);
void setChannelHidden(AppState& state, const Channel& channel, bool hidden);
void clearChannelFailed(AppState& state, const Channel& channel);
void setGroupHidden(AppState& state, qint64 sourceId, const QString& name, bool hidden);
void setSourceHidden(AppState& state, qint64 sourceId, bool hidden);
