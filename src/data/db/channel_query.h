#pragma once

#include "data/db/sql_value.h"
#include "domain/channel.h"
#include "domain/channel_filter.h"

#include <optional>
#include <QString>
#include <QStringList>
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

// Which of the list's exclusions apply to a filter. Favourites and recent channels are never
// filtered: what the user marked stays listed.
struct ChannelExclusions {
    bool hiddenSources = false;
    bool hiddenGroups = false;
    bool hiddenChannels = false;
    bool failed = false;
};
ChannelExclusions exclusionsFor(std::optional<qint64> sourceId, const ChannelFilter& filter);

// The conditions on the channel row itself: the active source, the group or source shown.
void addScopeConditions(std::optional<qint64> sourceId, const ChannelFilter& filter, QStringList& conditions,
                        std::vector<SqlValue>& params);

// The search text anywhere in the playlist name, as a test of each row's name_norm: a scan of the
// names in idx_channels_cat answers it without reading the rows, whatever the text's length. The
// list query's own search uses the trigram index instead. False when there is no text to find.
bool addNameScanCondition(const QString& query, QStringList& conditions, std::vector<SqlValue>& params);
// The search text anywhere in the custom name the user gave a channel: a lookup of the few renamed
// channels, kept apart from the scan so that it is not made for every row.
void addCustomNameCondition(const QString& query, QStringList& conditions, std::vector<SqlValue>& params);

// The channel list for a filter, selecting the given columns.
SqlQuery buildChannelsQuery(std::optional<qint64> sourceId, const ChannelFilter& filter,
                            const QString& columns);
// How many channels the list of kind all would show without a search.
SqlQuery buildVisibleChannelCountQuery(std::optional<qint64> sourceId, bool hideFailed, bool includeHidden);

// Failures at or after this time (ms since the epoch) count as recent.
qint64 failedSince();

// A row selected with channelColumns.
Channel channelFromRow(const SqliteStatement& row);
