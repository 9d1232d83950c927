#include "data/parsers/variant_selector.h"

#include "core/web_address.h"

#include <algorithm>
#include <iterator>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QUrlQuery>

namespace {

constexpr qint64 maxHeight = 1080;
// Each rendition is a playlist the player keeps reading: a master cannot make it read thousands.
constexpr int maxRenditions = 16;

const QString streamInfTag = QStringLiteral("#EXT-X-STREAM-INF");
const QString mediaTag = QStringLiteral("#EXT-X-MEDIA:");
const QString defineTag = QStringLiteral("#EXT-X-DEFINE:");

// Attribute lists are read as other players read them: white space may follow the comma between
// two attributes ("PROGRAM-ID=1, BANDWIDTH=40000").
const QString attributeStart = QStringLiteral("(?:^|[,:])\\s*");

// \d stays ASCII: no Unicode properties on these patterns.
const QRegularExpression& bandwidthPattern()
{
    // The start, comma or colon before the name keeps AVERAGE-BANDWIDTH from matching.
    static const QRegularExpression pattern(attributeStart + QStringLiteral("BANDWIDTH=(\\d+)"));
    return pattern;
}

// Group 1 is the width and group 2 the height, so RESOLUTION=1920x1080 yields 1080 when group 2 is
// read.
const QRegularExpression& resolutionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("RESOLUTION=(\\d+)x(\\d+)"));
    return pattern;
}

const QRegularExpression& audioRendition()
{
    // The two lookaheads accept TYPE and URI in either order but only on one line, since the dot
    // does not cross a line feed. The multiline option lets the caret match at every line of the
    // playlist.
    static const QRegularExpression pattern(QStringLiteral("^#EXT-X-MEDIA:(?=.*TYPE=AUDIO)(?=.*URI=)"),
                                            QRegularExpression::MultilineOption);
    return pattern;
}

const QRegularExpression& lineBreak()
{
    static const QRegularExpression pattern(QStringLiteral("\\r?\\n"));
    return pattern;
}

const QRegularExpression& uriAttribute()
{
    static const QRegularExpression pattern(QStringLiteral("URI=\"([^\"]*)\""));
    return pattern;
}

const QRegularExpression& subtitlesAttribute()
{
    static const QRegularExpression pattern(QStringLiteral(",\\s*SUBTITLES=\"[^\"]*\""));
    return pattern;
}

const QRegularExpression& variableReference()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\$([A-Za-z0-9_-]+)\\}"));
    return pattern;
}

// Replaces each reference to a variable defined on an earlier EXT-X-DEFINE line by its value: NAME
// and VALUE give both, QUERYPARAM names a parameter of the master's own address whose value it takes
// (as written there, so that it stays valid inside an address). A reference to a variable that is not
// defined stays as it is.
QStringList withVariables(QStringList lines, const QUrl& base)
{
    QHash<QString, QString> values;
    const QUrlQuery query(base);
    for (QString& line : lines) {
        if (line.startsWith(defineTag)) {
            const std::optional<QString> name = HlsVariantSelector::attribute(line, QStringLiteral("NAME"));
            const std::optional<QString> value = HlsVariantSelector::attribute(line, QStringLiteral("VALUE"));
            const std::optional<QString> parameter =
                HlsVariantSelector::attribute(line, QStringLiteral("QUERYPARAM"));
            if (name && value) {
                values.insert(*name, *value);
            } else if (parameter && query.hasQueryItem(*parameter)) {
                values.insert(*parameter, query.queryItemValue(*parameter, QUrl::FullyEncoded));
            }
            continue;
        }
        if (values.isEmpty() || !line.contains(QLatin1String("{$"))) {
            continue;
        }
        QString out;
        qsizetype from = 0;
        for (const QRegularExpressionMatch& match : variableReference().globalMatch(line)) {
            const auto value = values.constFind(match.captured(1));
            if (value == values.constEnd()) {
                continue;
            }
            out += QStringView(line).mid(from, match.capturedStart() - from);
            out += *value;
            from = match.capturedEnd();
        }
        out += QStringView(line).mid(from);
        line = out;
    }
    return lines;
}

QStringList trimmedLines(const QString& text, const QUrl& base)
{
    QStringList lines = text.split(lineBreak());
    for (QString& line : lines) {
        line = line.trimmed();
    }
    return withVariables(std::move(lines), base);
}

// A number too large for 64 bits counts as unreadable.
std::optional<qint64> capturedNumber(const QRegularExpression& pattern, const QString& line, int group)
{
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = match.capturedView(group).toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

bool HlsVariantSelector::isMaster(const QString& text)
{
    return text.contains(streamInfTag);
}

bool HlsVariantSelector::hasRenditions(const QString& text)
{
    return audioRendition().match(text).hasMatch();
}

QList<HlsVariant> HlsVariantSelector::parse(const QString& text, const QUrl& base)
{
    const QStringList lines = trimmedLines(text, base);
    // A master from the web leads only to the web: a variant elsewhere is left out.
    const bool fromWeb = isWebAddress(base);
    QList<HlsVariant> variants;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(streamInfTag)) {
            continue;
        }
        qsizetype address = i + 1;
        while (address < lines.size() &&
               (lines[address].isEmpty() || lines[address].startsWith(QLatin1Char('#')))) {
            ++address;
        }
        if (address == lines.size()) {
            break;
        }
        const QString& streamInf = lines[i];
        const QUrl uri = resolve(base, lines[address]);
        i = address;
        if (fromWeb && !isWebAddress(uri)) {
            continue;
        }
        variants.append({uri, capturedNumber(bandwidthPattern(), streamInf, 1).value_or(0),
                         capturedNumber(resolutionPattern(), streamInf, 2), streamInf});
    }
    return variants;
}

std::optional<HlsVariant> HlsVariantSelector::select(const QList<HlsVariant>& variants)
{
    if (variants.isEmpty()) {
        return std::nullopt;
    }
    QList<HlsVariant> candidates;
    // A variant of unknown height stays in the running. Heights 2160, 1080 and 720 leave 1080 and
    // 720.
    std::copy_if(variants.cbegin(), variants.cend(), std::back_inserter(candidates),
                 [](const HlsVariant& variant) { return !variant.height || *variant.height <= maxHeight; });
    const auto byBandwidth = [](const HlsVariant& a, const HlsVariant& b) {
        return a.bandwidth < b.bandwidth;
    };
    // Both keep the first of several equal bandwidths, as the playlist ordered them.
    if (candidates.isEmpty()) {
        // Reached only when every variant has a known height above the limit: 2160 lines at
        // 12000000 and 1440 at 8000000 give the second.
        return *std::min_element(variants.cbegin(), variants.cend(), byBandwidth);
    }
    return *std::max_element(candidates.cbegin(), candidates.cend(), byBandwidth);
}

QString HlsVariantSelector::reducedMaster(const QString& text, const QUrl& base, const HlsVariant& variant)
{
    const std::optional<QString> audioGroup = attribute(variant.streamInf, QStringLiteral("AUDIO"));
    const std::optional<QString> captionGroup =
        attribute(variant.streamInf, QStringLiteral("CLOSED-CAPTIONS"));
    const bool fromWeb = isWebAddress(base);
    // A rendition belongs to the variant only through a group the variant names.
    const auto inGroup = [](const std::optional<QString>& group, const std::optional<QString>& wanted) {
        return wanted && group == wanted;
    };

    QStringList out{QStringLiteral("#EXTM3U")};
    int renditions = 0;
    for (const QString& line : trimmedLines(text, base)) {
        if (line.startsWith(QLatin1String("#EXT-X-VERSION")) ||
            line.startsWith(QLatin1String("#EXT-X-INDEPENDENT-SEGMENTS"))) {
            out.append(line);
            continue;
        }
        if (!line.startsWith(mediaTag)) {
            continue;
        }
        const std::optional<QString> type = attribute(line, QStringLiteral("TYPE"));
        const std::optional<QString> group = attribute(line, QStringLiteral("GROUP-ID"));
        const bool kept = (type == QLatin1String("AUDIO") && inGroup(group, audioGroup)) ||
                          (type == QLatin1String("CLOSED-CAPTIONS") && inGroup(group, captionGroup));
        if (!kept || renditions == maxRenditions) {
            continue;
        }
        QString rendition = line;
        const QRegularExpressionMatch uri = uriAttribute().match(line);
        if (uri.hasMatch()) {
            const QUrl absolute = resolve(base, uri.captured(1));
            if (fromWeb && !isWebAddress(absolute)) {
                continue;
            }
            rendition.replace(uri.capturedStart(), uri.capturedLength(),
                              QStringLiteral("URI=\"%1\"").arg(absolute.toString(QUrl::FullyEncoded)));
        }
        out.append(rendition);
        ++renditions;
    }
    QString streamInf = variant.streamInf;
    const QRegularExpressionMatch subtitles = subtitlesAttribute().match(streamInf);
    if (subtitles.hasMatch()) {
        streamInf.remove(subtitles.capturedStart(), subtitles.capturedLength());
    }
    out.append(streamInf);
    out.append(variant.uri.toString(QUrl::FullyEncoded));
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<QString> HlsVariantSelector::attribute(const QString& line, const QString& name)
{
    const QString prefix = attributeStart + QRegularExpression::escape(name);
    const QRegularExpressionMatch quoted =
        QRegularExpression(prefix + QStringLiteral("=\"([^\"]*)\"")).match(line);
    if (quoted.hasMatch()) {
        return quoted.captured(1);
    }
    const QRegularExpressionMatch bare = QRegularExpression(prefix + QStringLiteral("=([^,]*)")).match(line);
    if (bare.hasMatch()) {
        return bare.captured(1).trimmed();
    }
    return std::nullopt;
}

// With a base path of /live/master.m3u8?t=1, the reference low.m3u8 becomes /live/low.m3u8?t=1,
// while low.m3u8?q=2 keeps its own query. A reference that spells out its scheme gets nothing
// added, so the base's query is not passed on to another host.
QUrl HlsVariantSelector::resolve(const QUrl& base, const QString& reference)
{
    QUrl url = base.resolved(QUrl(reference));
    // Access tokens in the master's query carry over to relative variant and rendition addresses.
    if (!url.hasQuery() && !base.query().isEmpty() && !reference.contains(QLatin1String("://"))) {
        url.setQuery(base.query(QUrl::FullyEncoded));
    }
    return url;
}
