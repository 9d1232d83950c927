/*
 * Builds the id list in three steps: what must be left out is read into sets, the channels of the
 * scope are passed one by one through the consider lambda, and those that remain are sorted and
 * reduced to their ids. A search makes two passes over the scope, custom names before own names,
 * and the first pass fills a set that stops the second from listing a channel again. Nothing is
 * kept between calls.
 */
#include "data/db/channel_id_query.h"

#include "core/text.h"
#include "data/db/channel_names.h"
#include "data/db/channel_query.h"

#include <algorithm>
#include <limits>
#include <QHash>
#include <QSet>
#include <tuple>
#include <vector>

namespace {

// A listed channel with what orders it: the source's display position, then playlist order.
struct ListedChannel {
    qint64 sourceOrder;
    qint64 sourceId;
    qint64 sortOrder;
    qint64 id;

    // Compared field by field from the left: {1, 7, 3, 40} comes before {1, 7, 3, 41} and after
    // {0, 9, 8, 50}. The id at the end settles ties, so the unstable std::sort still gives one
    // fixed order.
    auto key() const { return std::tie(sourceOrder, sourceId, sortOrder, id); }
};

QSet<qint64> readIds(SqliteConnection& db, const QString& sql, const std::vector<SqlValue>& params = {})
{
    auto statement = db.prepare(sql);
    statement.bindAll(params);
    QSet<qint64> ids;
    while (statement.step()) {
        ids.insert(statement.int64(0));
    }
    return ids;
}

// Channels whose choices row matches a condition (CROSS JOIN: the few choices drive the lookup).
QString channelsWithPrefs(const QString& condition)
{
    // Choices are stored by source and key, not by channel id, so a key that repeats within a
    // source yields the id of each channel that has it.
    return QStringLiteral("SELECT c2.id FROM channel_prefs p CROSS JOIN channels c2 "
                          "ON c2.source_id = p.source_id AND c2.ckey = p.ckey WHERE ") +
           condition;
}

// (source id, category id) of every group hidden in that source.
QSet<std::pair<qint64, qint64>> readHiddenGroups(SqliteConnection& db)
{
    // The join is by name alone, so it also pairs the source with same-named groups of other
    // sources. Such a pair matches no channel as long as a channel's category belongs to its own
    // source.
    auto statement =
        db.prepare(QStringLiteral("SELECT gp.source_id, c.id FROM group_prefs gp "
                                  "CROSS JOIN categories c ON c.name = gp.name WHERE gp.hidden = 1"));
    QSet<std::pair<qint64, qint64>> groups;
    while (statement.step()) {
        groups.insert({statement.int64(0), statement.int64(1)});
    }
    return groups;
}

QHash<qint64, qint64> readSourceOrder(SqliteConnection& db)
{
    auto statement = db.prepare(QStringLiteral("SELECT id, sort_order FROM sources"));
    QHash<qint64, qint64> order;
    while (statement.step()) {
        order.insert(statement.int64(0), statement.int64(1));
    }
    return order;
}

} // namespace

QList<qint64> queryBrowsingChannelIds(SqliteConnection& db, std::optional<qint64> sourceId,
                                      const ChannelFilter& filter, const ChannelNames* names)
{
    const ChannelExclusions exclusions = exclusionsFor(sourceId, filter);
    // A set that is not asked for stays empty, and an empty set holds nothing back in consider.
    const QSet<qint64> hiddenSources =
        exclusions.hiddenSources ? readIds(db, QStringLiteral("SELECT id FROM sources WHERE hidden = 1"))
                                 : QSet<qint64>();
    const QSet<std::pair<qint64, qint64>> hiddenGroups =
        exclusions.hiddenGroups ? readHiddenGroups(db) : QSet<std::pair<qint64, qint64>>();
    QSet<qint64> excludedChannels;
    if (exclusions.hiddenChannels) {
        excludedChannels = readIds(db, channelsWithPrefs(QStringLiteral("p.hidden <> 0")));
    }
    if (exclusions.failed) {
        // A channel without a failure has NULL here and fails the comparison; one that failed
        // before failedSince() is listed again.
        excludedChannels.unite(
            readIds(db, channelsWithPrefs(QStringLiteral("p.failed_at >= ?")), {failedSince()}));
    }
    const QHash<qint64, qint64> sourceOrder = readSourceOrder(db);

    std::vector<ListedChannel> listed;
    QSet<qint64> found;
    const auto consider = [&](qint64 id, qint64 source, std::optional<qint64> category, qint64 sortOrder) {
        if (hiddenSources.contains(source) || excludedChannels.contains(id) ||
            (category && hiddenGroups.contains({source, *category})) || found.contains(id)) {
            return;
        }
        // A source without a position sorts first, as SQLite sorts NULL.
        listed.push_back(
            {sourceOrder.value(source, std::numeric_limits<qint64>::min()), source, sortOrder, id});
    };
    const auto readMatches = [&](const QStringList& conditions, const std::vector<SqlValue>& params) {
        auto statement = db.prepare(
            QStringLiteral(
                "SELECT ch.id, ch.source_id, ch.category_id, ch.sort_order FROM channels ch WHERE ") +
            conditions.join(QStringLiteral(" AND ")));
        statement.bindAll(params);
        while (statement.step()) {
            consider(statement.int64(0), statement.int64(1), statement.optionalInt64(2), statement.int64(3));
        }
    };

    QStringList scope;
    std::vector<SqlValue> scopeParams;
    addScopeConditions(sourceId, filter, scope, scopeParams);
    QStringList named = scope;
    std::vector<SqlValue> namedParams = scopeParams;
    if (!addNameScanCondition(filter.query, named, namedParams)) {
        readMatches(scope, scopeParams);
    } else {
        // The few channels renamed to a name that holds the text first, then the others by their own
        // name: from the names in memory when they are those of this scope, else by a scan.
        QStringList renamed = scope;
        std::vector<SqlValue> renamedParams = scopeParams;
        addCustomNameCondition(filter.query, renamed, renamedParams);
        readMatches(renamed, renamedParams);
        // Without this a channel whose custom name and own name both hold the text would appear
        // twice: renamed from News 24 to World News, it matches a search for News in both passes.
        for (const ListedChannel& channel : listed) {
            found.insert(channel.id);
        }
        if (names && names->sourceId() == sourceId) {
            const auto inScope = [&filter](const ChannelNames::Row& row) {
                // As SQL compares with a missing id: never equal.
                if (filter.kind == ChannelListKind::category) {
                    // Testing the filter's id first matters: two empty optionals compare equal, so
                    // a filter without a category would otherwise list the channels that have
                    // none.
                    return filter.categoryId && row.categoryId == filter.categoryId;
                }
                if (filter.kind == ChannelListKind::source) {
                    return filter.sourceId && row.sourceId == *filter.sourceId;
                }
                return true;
            };
            // The rows in memory have not been through the scope conditions or the exclusions, so
            // inScope stands in for the first and consider applies the second.
            names->forEachHolding(normalizeName(filter.query), [&](const ChannelNames::Row& row) {
                if (inScope(row)) {
                    consider(row.id, row.sourceId, row.categoryId, row.sortOrder);
                }
            });
        } else {
            readMatches(named, namedParams);
        }
    }
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.key() < b.key(); });

    QList<qint64> ids;
    ids.reserve(static_cast<qsizetype>(listed.size()));
    for (const auto& channel : listed) {
        ids.append(channel.id);
    }
    return ids;
}
