#pragma once

#include "data/db/sqlite_connection.h"
#include "domain/channel_filter.h"

#include <optional>
#include <QList>

// The ids of a browsing list (kinds all, source and category) without a search, exactly as the
// channel list would order them, read the way long lists need: only the channel columns the order needs are
// scanned, the few hidden and failed channels are kept in memory sets instead of being joined to every row,
// and the order is sorted here instead of in SQLite's sorter. At half a million channels that is
// several times faster than the list query itself.
QList<qint64> queryBrowsingChannelIds(SqliteConnection& db, std::optional<qint64> sourceId,
                                      const ChannelFilter& filter);
