/*
 * Turns the text of a downloaded playlist into a copy that can be read without knowing where it
 * came from. The text is split into trimmed lines, the header is checked, and one pass then
 * rewrites addresses in place while picking up the target duration and the end mark. Address lines
 * and URI attributes go through the same resolve-and-check step, and a single refused address
 * rejects the whole playlist. The rewritten lines are joined again at the end.
 */
#include "data/parsers/hls_media_playlist.h"

#include "core/web_address.h"

#include <algorithm>
#include <cmath>
#include <QRegularExpression>
#include <QStringList>

namespace {

// A playlist that asks to be read more often than this, or less, is read at the bound.
constexpr std::chrono::seconds shortestTarget{1};
constexpr std::chrono::seconds longestTarget{60};

const QRegularExpression& uriAttribute()
{
    static const QRegularExpression pattern(QStringLiteral("URI=\"([^\"]*)\""));
    return pattern;
}

std::optional<QString> absoluteWebAddress(const QUrl& base, const QString& reference)
{
    const QUrl url = base.resolved(QUrl(reference));
    if (!isWebAddress(url)) {
        return std::nullopt;
    }
    return url.toString(QUrl::FullyEncoded);
}

// A tag line with each URI attribute made absolute; none when one leads off the web.
std::optional<QString> withAbsoluteUris(const QString& line, const QUrl& base)
{
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : uriAttribute().globalMatch(line)) {
        const std::optional<QString> address = absoluteWebAddress(base, match.captured(1));
        if (!address) {
            return std::nullopt;
        }
        out += QStringView(line).mid(from, match.capturedStart(1) - from);
        out += *address;
        from = match.capturedEnd(1);
    }
    out += QStringView(line).mid(from);
    return out;
}

bool isMasterTag(const QString& line)
{
    // The colon after MEDIA matters: without it the media playlist tag #EXT-X-MEDIA-SEQUENCE would
    // match too.
    return line.startsWith(QLatin1String("#EXT-X-STREAM-INF")) ||
           line.startsWith(QLatin1String("#EXT-X-MEDIA:"));
}

} // namespace

std::optional<HlsMediaPlaylist> readMediaPlaylist(const QString& text, const QUrl& base)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    QStringList lines = text.split(lineBreak, Qt::SkipEmptyParts);
    for (QString& line : lines) {
        line = line.trimmed();
    }
    // The split drops only lines that were empty from the start; those of nothing but white space
    // become empty through trimming and go here, before the first line is examined.
    lines.removeAll(QString());
    // A byte order mark is tolerated, as other readers do.
    if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF))) {
        lines.front().remove(0, 1);
    }
    if (lines.isEmpty() || lines.front() != QLatin1String("#EXTM3U")) {
        return std::nullopt;
    }
    HlsMediaPlaylist playlist;
    for (QString& line : lines) {
        if (!line.startsWith(QLatin1Char('#'))) {
            std::optional<QString> address = absoluteWebAddress(base, line);
            if (!address) {
                return std::nullopt;
            }
            line = std::move(*address);
            continue;
        }
        if (isMasterTag(line)) {
            return std::nullopt;
        }
        if (line.startsWith(QLatin1String("#EXT-X-TARGETDURATION:"))) {
            bool number = false;
            const double seconds =
                QStringView(line).mid(line.indexOf(QLatin1Char(':')) + 1).toDouble(&number);
            // Clamped while still a double: a value past any integer's range is a bound too.
            if (number && !std::isnan(seconds)) {
                const double bounded =
                    std::clamp(seconds, double(shortestTarget.count()), double(longestTarget.count()));
                // The cast drops the fraction, so 6.9 gives 6 s, while 0.5 is raised to 1 s and 90
                // lowered to 60 s. An unreadable value leaves the duration as it was.
                playlist.targetDuration = std::chrono::seconds(static_cast<qint64>(bounded));
            }
        } else if (line == QLatin1String("#EXT-X-ENDLIST")) {
            playlist.ended = true;
        } else if (line.contains(QLatin1String("URI=\""))) {
            std::optional<QString> absolute = withAbsoluteUris(line, base);
            if (!absolute) {
                return std::nullopt;
            }
            line = std::move(*absolute);
        }
    }
    playlist.text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return playlist;
}
