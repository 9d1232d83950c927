/*
 * Links playlist channels to guide channels by reducing names and ids on both sides to the same
 * compact key. The resolver's constructor indexes the guide ids and the keys made from ids and
 * display names; resolve then tries the manual choice, the exact tvg-id, the keys and finally the
 * alias table. Both sides go through epgKey, so a change to its rules shifts them together, but
 * the alias table holds finished keys and has to be adjusted by hand.
 */
#include "domain/epg_matcher.h"

#include "core/text.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

const QRegularExpression& countrySuffix()
{
    static const QRegularExpression pattern(QStringLiteral("\\.[A-Za-z]{2}$"));
    return pattern;
}

// Brackets are not matched as nested: "(a(b)c)" loses "(a(b)" and keeps "c)".
const QRegularExpression& bracketed()
{
    static const QRegularExpression pattern(QStringLiteral("\\([^)]*\\)|\\[[^\\]]*\\]"));
    return pattern;
}

// Letters and digits of any script count as content, so Hebrew names survive the split.
const QRegularExpression& separators()
{
    static const QRegularExpression pattern(QStringLiteral("[^\\p{L}\\p{N}]+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Compared with whole tokens after normalizing: "Sport HD" loses its "hd", while "SportHD" is one
// token and keeps it.
const QSet<QString>& stopTokens()
{
    static const QSet<QString> tokens{
        QStringLiteral("hd"), QStringLiteral("fhd"),    QStringLiteral("uhd"), QStringLiteral("sd"),
        QStringLiteral("4k"), QStringLiteral("live"),   QStringLiteral("tv"),  QStringLiteral("שידור"),
        QStringLiteral("חי"), QStringLiteral("בשידור"),
    };
    return tokens;
}

// Lets a playlist name in Latin letters find a guide whose names are Hebrew. Looked up only
// with the playlist side's keys.
const QHash<QString, QStringList>& aliases()
{
    static const QHash<QString, QStringList> table{
        {QStringLiteral("kan11"), {QStringLiteral("כאן11"), QStringLiteral("ערוץ11כאן")}},
        {QStringLiteral("kaneducational"), {QStringLiteral("כאןחינוכית")}},
        {QStringLiteral("kanchinuchit"), {QStringLiteral("כאןחינוכית")}},
        {QStringLiteral("makan33"), {QStringLiteral("מכאן")}},
        {QStringLiteral("keshet12"), {QStringLiteral("ערוץ12"), QStringLiteral("קשת")}},
        {QStringLiteral("channel12"), {QStringLiteral("ערוץ12"), QStringLiteral("קשת")}},
        {QStringLiteral("reshet13"), {QStringLiteral("רשת"), QStringLiteral("ערוץ13")}},
        {QStringLiteral("channel13"), {QStringLiteral("רשת"), QStringLiteral("ערוץ13")}},
        {QStringLiteral("now14"), {QStringLiteral("ערוץ14")}},
        {QStringLiteral("channel14"), {QStringLiteral("ערוץ14")}},
        {QStringLiteral("channel9"), {QStringLiteral("ערוץ9")}},
        {QStringLiteral("channel24"), {QStringLiteral("ערוץ24")}},
        {QStringLiteral("knessetchannel"), {QStringLiteral("ערוץהכנסת")}},
        {QStringLiteral("knesset"), {QStringLiteral("ערוץהכנסת")}},
        {QStringLiteral("hidabroot"), {QStringLiteral("ערוץהידברות")}},
        {QStringLiteral("i24newshebrew"), {QStringLiteral("עבריתi24")}},
        {QStringLiteral("i24news"), {QStringLiteral("עבריתi24")}},
        {QStringLiteral("i24newsenglish"), {QStringLiteral("i24newsenglish")}},
        {QStringLiteral("i24newsfrench"), {QStringLiteral("i24newsfrench")}},
        {QStringLiteral("i24newsfrancais"), {QStringLiteral("i24newsfrench")}},
        {QStringLiteral("i24newsarabic"), {QStringLiteral("i24newsarabic")}},
    };
    return table;
}

const QString noGuide = QStringLiteral("-");

} // namespace

// Strips the text step by step, then joins the remaining tokens without a gap. The id
// "Sport1.il@HD" becomes "Sport1.il", "Sport1" and then "sport1"; the name "Sport 1 [x] HD" ends
// at the same key.
QString epgKey(const QString& text, bool isId)
{
    QString value = text;
    if (isId) {
        // The part from "@" on has to go first, otherwise the country suffix would not stand at
        // the end.
        value = value.section(QLatin1Char('@'), 0, 0);
        // "$" also matches before a final line feed; the suffix counts only at the very end.
        const auto suffix = countrySuffix().match(value);
        if (suffix.hasMatch() && suffix.capturedEnd() == value.size()) {
            value.truncate(suffix.capturedStart());
        }
    }
    // A space rather than nothing keeps the neighbours apart: "News[x]HD" must split into two
    // tokens for "hd" to be recognized. This also has to precede the split, which discards the
    // brackets themselves.
    value.replace(bracketed(), QStringLiteral(" "));
    value = normalizeName(value);
    QString key;
    const QStringList tokens = value.split(separators(), Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        if (!stopTokens().contains(token)) {
            key += token;
        }
    }
    // Empty when only stop tokens were present, as in "Live TV"; the resolver ignores such keys.
    return key;
}

EpgResolver::EpgResolver(const QList<GuideChannel>& channels)
{
    ids_.reserve(channels.size());
    // The first claim of a key stands. Empty keys are refused, since unrelated names made only of
    // stop tokens would otherwise share one guide channel.
    const auto claim = [this](const QString& key, const QString& id) {
        if (!key.isEmpty() && !keys_.contains(key)) {
            keys_.insert(key, id);
        }
    };
    for (const GuideChannel& channel : channels) {
        ids_.insert(channel.epgId);
        // Within a channel the id's key is claimed before its names. Across channels list order
        // decides, so an earlier channel's name can hold a key that a later channel's id also
        // produces.
        claim(epgKey(channel.epgId, true), channel.epgId);
        for (const QString& name : channel.names) {
            claim(epgKey(name), channel.epgId);
        }
    }
}

// Goes from the most to the least certain evidence and returns at the first hit. The result is
// always an id from the index, or none.
std::optional<QString> EpgResolver::resolve(const QString& name, const std::optional<QString>& tvgId,
                                            const std::optional<QString>& manual) const
{
    // A choice made by hand is final, even when its guide channel is gone for now.
    if (manual) {
        if (*manual == noGuide || !ids_.contains(*manual)) {
            return std::nullopt;
        }
        return manual;
    }

    const bool hasTvgId = tvgId && !tvgId->isEmpty();
    if (hasTvgId) {
        if (ids_.contains(*tvgId)) {
            return tvgId;
        }
        // Accepts a tvg-id that carries an "@" part the guide lacks: "Sport1.il@SD" finds the
        // guide id "Sport1.il".
        const QString beforeAt = tvgId->section(QLatin1Char('@'), 0, 0);
        if (ids_.contains(beforeAt)) {
            return beforeAt;
        }
    }

    // Order is priority: the key of the tvg-id is tried before the key of the name. Equal keys are
    // kept once.
    QStringList candidates;
    const auto addCandidate = [&candidates](const QString& key) {
        if (!key.isEmpty() && !candidates.contains(key)) {
            candidates.append(key);
        }
    };
    if (hasTvgId) {
        addCandidate(epgKey(*tvgId, true));
    }
    addCandidate(epgKey(name));

    for (const QString& key : std::as_const(candidates)) {
        if (const auto owner = keys_.constFind(key); owner != keys_.cend()) {
            return *owner;
        }
    }
    // A separate pass, so a direct hit of any candidate beats an alias of an earlier one. "Channel
    // 12 HD" gives "channel12", whose row is tried from left to right until the guide has one of
    // its keys.
    for (const QString& key : std::as_const(candidates)) {
        const auto row = aliases().constFind(key);
        if (row == aliases().cend()) {
            continue;
        }
        for (const QString& alias : *row) {
            if (const auto owner = keys_.constFind(alias); owner != keys_.cend()) {
                return *owner;
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> epgIdFor(const EpgResolver& resolver, const Channel& channel)
{
    // Tested before resolve, so even a guide channel linked by hand is ignored for on-demand
    // media.
    if (isVodUrl(channel.url)) {
        return std::nullopt;
    }
    // Matching follows the playlist's name: a custom name must not change the guide.
    return resolver.resolve(channel.originalName.value_or(channel.name), channel.tvgId, channel.epgChoice);
}
