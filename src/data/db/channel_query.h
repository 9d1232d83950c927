#pragma once

#include "data/db/sql_value.h"
#include "domain/channel.h"
#include "domain/channel_filter.h"

#include <optional>
#include <QString>
#include <vector>

class SqliteStatement;

// How the store reads channels: the SQL of the channel list and the mapping of its rows.

struct SqlQuery {
    QString sql;
    std::vector<SqlValue> params;
};

// The columns that channelFromRow reads, in its order.
extern const QString channelColumns;
// Channels with their group and the user's choices for them.
extern const QString channelJoin;

// The channel list for a filter, selecting the given columns.
SqlQuery buildChannelsQuery(std::optional<qint64> sourceId, const ChannelFilter& filter,
                            const QString& columns);
// How many channels the list of kind all would show without a search.
SqlQuery buildVisibleChannelCountQuery(std::optional<qint64> sourceId, bool hideFailed, bool includeHidden);

// Failures at or after this time (ms since the epoch) count as recent.
qint64 failedSince();

// A row selected with channelColumns.
Channel channelFromRow(const SqliteStatement& row);
