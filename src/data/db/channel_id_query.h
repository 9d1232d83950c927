#pragma once

#include "data/db/sqlite_connection.h"
#include "domain/channel_filter.h"

#include <optional>
#include <QList>

class ChannelNames;

// The ids of a browsing list (kinds all, source and category), with its search if it has one,
// exactly as the channel list would order them, read the way long lists need: only the channel
// columns that the order and the search need are scanned, all of them in one index, the few hidden
// and failed channels are kept in memory sets instead of being joined to every row, and the order is
// sorted here instead of in SQLite's sorter. At half a million channels that is many times faster
// than the list query itself. A search looks through names instead when they are those of the
// scope (sourceId), and else scans the names in the index.
QList<qint64> queryBrowsingChannelIds(SqliteConnection& db, std::optional<qint64> sourceId,
                                      const ChannelFilter& filter, const ChannelNames* names = nullptr);
