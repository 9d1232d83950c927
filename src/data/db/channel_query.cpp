/*
 * Builds the SQL for listing and counting channels, and turns the resulting rows into Channel
 * values. The builders append conditions to a string list and the values for their placeholders to
 * a parallel vector. Binding goes by position, so a condition with a placeholder has to be added
 * together with its value and in the same order. The fragments refer to the aliases ch, c and cp,
 * so they work only in a query whose FROM contains channelJoin. The exclusions are decided apart
 * from the SQL that applies them.
 */
#include "data/db/channel_query.h"

#include "core/text.h"
#include "data/db/sqlite_statement.h"

#include <QStringList>

// The order is a contract with channelFromRow, which reads by index from 0: a column put in the
// middle shifts those after it. original_name is null unless the user renamed the channel.
const QString channelColumns = QStringLiteral(
    "ch.id, ch.source_id, ch.category_id, ch.ckey, ch.tvg_id, COALESCE(cp.custom_name, ch.name) AS name, "
    "ch.logo, ch.number, ch.url, ch.user_agent, ch.referer, c.name AS group_name, "
    "COALESCE(cp.hidden, 0) AS ch_hidden, cp.failed_at, "
    "CASE WHEN cp.custom_name IS NULL THEN NULL ELSE ch.name END AS original_name, cp.epg_id AS epg_choice, "
    "ch.http_headers");

// Left joins keep channels that have no group or no preferences, with nulls in c and cp; hence the
// COALESCE calls around cp columns. Both joins match on a primary key, so they cannot multiply a
// channel's rows or inflate a count.
const QString channelJoin =
    QStringLiteral("channels ch LEFT JOIN categories c ON c.id = ch.category_id "
                   "LEFT JOIN channel_prefs cp ON cp.source_id = ch.source_id AND cp.ckey = ch.ckey");

namespace {

constexpr qint64 recentFailureMs = 604'800'000; // 7 days

const QString hiddenSourceCondition =
    QStringLiteral("ch.source_id NOT IN (SELECT id FROM sources WHERE hidden = 1)");
// Groups are matched by source and name, not by id. A channel without a group has a null c.name,
// which equals nothing, so it stays listed.
const QString hiddenGroupCondition = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM group_prefs gp WHERE gp.source_id = ch.source_id AND gp.name = c.name "
    "AND gp.hidden = 1)");
const QString hiddenChannelCondition = QStringLiteral("COALESCE(cp.hidden, 0) = 0");
// Holds one placeholder, to be filled with failedSince(). Channels that have no failure on record
// pass, as do those whose failure is older than the cutoff.
const QString failedCondition = QStringLiteral("(cp.failed_at IS NULL OR cp.failed_at < ?)");

// CROSS JOIN keeps the user's few renamed channels as the outer loop; left to itself the planner
// walks every channel of the store first.
const QString customNameMatches =
    QStringLiteral("SELECT c2.id FROM channel_prefs p2 CROSS JOIN channels c2 ON "
                   "c2.source_id = p2.source_id AND c2.ckey = p2.ckey "
                   "WHERE p2.custom_norm LIKE ? ESCAPE '\\'");

SqlValue optionalId(const std::optional<qint64>& id)
{
    return id ? SqlValue{*id} : SqlValue{};
}

std::optional<QDateTime> recentFailure(std::optional<qint64> failedAt)
{
    // The same boundary as failedCondition: a failure exactly at the cutoff still counts as recent
    // in both.
    if (!failedAt || *failedAt < failedSince()) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(*failedAt);
}

// A LIKE pattern that finds the text anywhere.
QString containsPattern(const QString& text)
{
    QString escaped = text;
    // The backslash goes first; done later, it would double the backslashes added for % and _. The
    // text 5%_a becomes %5\%\_a%, which needs ESCAPE '\' in the query.
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("%"), QLatin1String("\\%"))
        .replace(QLatin1String("_"), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

// Matches the normalised search text anywhere in the playlist name or the custom name.
void addSearchCondition(const QString& query, QStringList& conditions, std::vector<SqlValue>& params)
{
    const QString text = normalizeName(query);
    // A query that normalises to nothing adds no condition, so the list stays unsearched.
    if (text.isEmpty()) {
        return;
    }
    const QString likePattern = containsPattern(text);

    // The trigram index needs three characters; shorter texts scan the names.
    if (text.toUcs4().size() > 2) {
        // Doubled quotes inside an outer pair make the whole text one FTS5 phrase, so words such
        // as OR or a * are searched for as text. The text a"b is bound as "a""b".
        QString phrase = text;
        phrase.replace(QLatin1String("\""), QLatin1String("\"\""));
        conditions << QStringLiteral(
                          "ch.id IN (SELECT rowid FROM channels_fts WHERE channels_fts MATCH ? UNION ") +
                          customNameMatches + QLatin1Char(')');
        params.emplace_back(QLatin1Char('"') + phrase + QLatin1Char('"'));
        params.emplace_back(likePattern);
    } else {
        // The pattern is bound twice, once for the playlist name and once for the custom name.
        conditions << QStringLiteral("(ch.name_norm LIKE ? ESCAPE '\\' OR ch.id IN (") + customNameMatches +
                          QStringLiteral("))");
        params.emplace_back(likePattern);
        params.emplace_back(likePattern);
    }
}

} // namespace

qint64 failedSince()
{
    // Taken from the clock on each call, so the cutoff moves on: a failure six days old is after
    // it, one eight days old before it.
    return QDateTime::currentMSecsSinceEpoch() - recentFailureMs;
}

ChannelExclusions exclusionsFor(std::optional<qint64> sourceId, const ChannelFilter& filter)
{
    using Kind = ChannelListKind;
    const Kind kind = filter.kind;
    const bool browsing = kind == Kind::all || kind == Kind::source || kind == Kind::category;
    ChannelExclusions exclusions;
    if (!filter.includeHidden) {
        // A hidden source is left out only of the list across all sources; once a source is
        // chosen, its channels show.
        exclusions.hiddenSources = kind == Kind::all && !sourceId;
        // Not applied to a category list, where opening a hidden group would otherwise give an
        // empty list. Its individually hidden channels are still left out.
        exclusions.hiddenGroups = kind == Kind::all || kind == Kind::source;
        exclusions.hiddenChannels = browsing;
    }
    // Independent of includeHidden: showing hidden channels does not bring back failed ones.
    exclusions.failed = filter.hideFailed && browsing;
    return exclusions;
}

void addScopeConditions(std::optional<qint64> sourceId, const ChannelFilter& filter, QStringList& conditions,
                        std::vector<SqlValue>& params)
{
    if (sourceId) {
        conditions << QStringLiteral("ch.source_id = ?");
        params.emplace_back(*sourceId);
    } else {
        // Keeps the condition list from being empty, since buildChannelsQuery joins it straight
        // after WHERE.
        conditions << QStringLiteral("1");
    }
    if (filter.kind == ChannelListKind::category) {
        conditions << QStringLiteral("ch.category_id = ?");
        params.push_back(optionalId(filter.categoryId));
    } else if (filter.kind == ChannelListKind::source) {
        // Added to the active source's condition, not in place of it: if both ids are set and
        // differ, no channel matches.
        conditions << QStringLiteral("ch.source_id = ?");
        params.push_back(optionalId(filter.sourceId));
    }
}

bool addNameScanCondition(const QString& query, QStringList& conditions, std::vector<SqlValue>& params)
{
    const QString text = normalizeName(query);
    if (text.isEmpty()) {
        return false;
    }
    // Names are in lower case, as the normalised text is.
    conditions << QStringLiteral("instr(ch.name_norm, ?) > 0");
    // instr knows no wildcards, so % and _ are bound as they are, without containsPattern.
    params.emplace_back(text);
    return true;
}

void addCustomNameCondition(const QString& query, QStringList& conditions, std::vector<SqlValue>& params)
{
    // Call this only when there is text to find, for instance after addNameScanCondition returned
    // true. An empty text gives the pattern %%, which matches each channel with a normalised
    // custom name.
    conditions << QStringLiteral("ch.id IN (") + customNameMatches + QLatin1Char(')');
    params.emplace_back(containsPattern(normalizeName(query)));
}

SqlQuery buildChannelsQuery(std::optional<qint64> sourceId, const ChannelFilter& filter,
                            const QString& columns)
{
    using Kind = ChannelListKind;
    const Kind kind = filter.kind;
    QStringList conditions;
    std::vector<SqlValue> params;
    // Values are gathered in the order scope, failure cutoff, search text, as their placeholders
    // stand in WHERE. The columns passed in must hold no placeholder, as they come before all of
    // these.
    addScopeConditions(sourceId, filter, conditions, params);

    // The user's few favourites or history entries lead (CROSS JOIN keeps them the outer loop): left
    // to itself the planner walks every channel of the store in key order to serve the GROUP BY.
    QString from = channelJoin;
    if (kind == Kind::favorites) {
        from = QStringLiteral("favorites f CROSS JOIN ") + channelJoin;
        conditions << QStringLiteral("f.source_id = ch.source_id AND f.ckey = ch.ckey");
    } else if (kind == Kind::recent) {
        from = QStringLiteral("history h CROSS JOIN ") + channelJoin;
        conditions << QStringLiteral("h.source_id = ch.source_id AND h.ckey = ch.ckey");
    }

    const ChannelExclusions exclusions = exclusionsFor(sourceId, filter);
    if (exclusions.hiddenSources) {
        conditions << hiddenSourceCondition;
    }
    if (exclusions.hiddenGroups) {
        conditions << hiddenGroupCondition;
    }
    if (exclusions.hiddenChannels) {
        conditions << hiddenChannelCondition;
    }
    if (exclusions.failed) {
        conditions << failedCondition;
        params.emplace_back(failedSince());
    }

    addSearchCondition(filter.query, conditions, params);

    const bool personal = kind == Kind::favorites || kind == Kind::recent;
    // The index on source and ckey is not unique, so one favourite or history entry can match
    // several channels with the same key. Grouping lists it once; the other lists keep such
    // duplicates.
    const QString grouping = personal ? QStringLiteral("GROUP BY ch.source_id, ch.ckey") : QString();
    QString order;
    if (kind == Kind::favorites) {
        order = QStringLiteral("f.sort_order, f.added_at");
    } else if (kind == Kind::recent) {
        order = QStringLiteral("h.watched_at DESC");
    } else if (sourceId) {
        order = QStringLiteral("ch.sort_order");
    } else {
        // The source id breaks ties between sources with an equal sort_order, so their channels do
        // not interleave.
        order = QStringLiteral(
            "(SELECT sort_order FROM sources WHERE id = ch.source_id), ch.source_id, ch.sort_order");
    }

    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from +
                QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(' ') +
                grouping + QStringLiteral(" ORDER BY ") + order,
            std::move(params)};
}

SqlQuery buildVisibleChannelCountQuery(std::optional<qint64> sourceId, bool hideFailed, bool includeHidden)
{
    QStringList conditions;
    std::vector<SqlValue> params;
    if (sourceId) {
        conditions << QStringLiteral("ch.source_id = ?");
        params.emplace_back(*sourceId);
    }
    if (!includeHidden) {
        // Repeats what exclusionsFor decides for kind all. Change the two together, or the count
        // no longer agrees with the list.
        if (!sourceId) {
            conditions << hiddenSourceCondition;
        }
        conditions << hiddenGroupCondition << hiddenChannelCondition;
    }
    if (hideFailed) {
        conditions << failedCondition;
        params.emplace_back(failedSince());
    }
    // With no source and nothing excluded there are no conditions, and WHERE 1 counts the whole
    // table.
    const QString where =
        conditions.isEmpty() ? QStringLiteral("1") : conditions.join(QStringLiteral(" AND "));
    return {QStringLiteral("SELECT COUNT(*) FROM ") + channelJoin + QStringLiteral(" WHERE ") + where,
            std::move(params)};
}

Channel channelFromRow(const SqliteStatement& row)
{
    // Column 2, the category id, is selected but not kept.
    Channel channel;
    channel.id = row.int64(0);
    channel.sourceId = row.int64(1);
    channel.ckey = row.text(3);
    channel.tvgId = row.optionalText(4);
    channel.name = row.text(5);
    channel.logo = row.optionalText(6);
    channel.number = row.optionalInt64(7);
    channel.url = row.text(8);
    channel.userAgent = row.optionalText(9);
    channel.referer = row.optionalText(10);
    channel.groupName = row.optionalText(11);
    channel.hidden = row.int64(12) == 1;
    // A failure older than the cutoff reads as none, though its time is still in the row.
    channel.failedAt = recentFailure(row.optionalInt64(13));
    channel.originalName = row.optionalText(14);
    channel.epgChoice = row.optionalText(15);
    channel.otherHeaders = headersFromText(row.optionalText(16).value_or(QString()));
    return channel;
}
