#include "data/parsers/m3u_parser.h"

#include "core/media.h"
#include "data/parsers/address_headers.h"

#include <algorithm>
#include <initializer_list>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace {

// The value without one pair of surrounding double or single quotes, which option lines often
// carry and which are no part of the value sent.
QString unquoted(const QString& value)
{
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// Whether a line without a scheme reads as a relative reference to a media file or playlist:
// printable throughout (no replacement character from undecodable bytes), and its last segment has
// an extension, so that stray text ("not an address") is not taken for a file. Spaces only where a
// file name may hold them: an address writes them as %20.
bool looksRelative(const QString& line, bool spacesAllowed)
{
    for (const QChar c : line) {
        if (!c.isPrint() || c == QChar::ReplacementCharacter || (!spacesAllowed && c.isSpace())) {
            return false;
        }
    }
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z0-9]{2,5}$"));
    const QString path = line.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    return extension.match(path).hasMatch();
}

const QString byteOrderMark = QStringLiteral("\uFEFF");

const std::initializer_list<QLatin1String> acceptedSchemes = {
    QLatin1String("http://"),  QLatin1String("https://"), QLatin1String("rtmp://"),
    QLatin1String("rtmps://"), QLatin1String("rtsp://"),  QLatin1String("udp://"),
    QLatin1String("rtp://"),   QLatin1String("mms://"),   QLatin1String("file://"),
};

// The first text that is present and not empty.
std::optional<QString> firstNonEmpty(std::initializer_list<std::optional<QString>> texts)
{
    for (const auto& text : texts) {
        if (text && !text->isEmpty()) {
            return text;
        }
    }
    return std::nullopt;
}

template <typename Attributes>
std::optional<QString> attribute(const Attributes& attributes, const char* name)
{
    const QLatin1String key(name);
    for (const auto& [attributeName, value] : attributes) {
        if (attributeName == key) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<qint64> decimal(const std::optional<QString>& text)
{
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text->toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// The text after the first colon, or the whole line when it has none.
QString afterColon(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? line : line.mid(colon + 1);
}

} // namespace

M3uParser::M3uParser(PlaylistOrigin origin)
    : origin_(std::move(origin))
{}

std::optional<M3uEntry> M3uParser::addLine(const QString& line)
{
    QString text = line;
    if (firstLine_) {
        firstLine_ = false;
        if (text.startsWith(byteOrderMark)) {
            text.remove(0, 1);
        }
    }
    text = text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (text.startsWith(QLatin1Char('#'))) {
        directive(text);
        return std::nullopt;
    }
    return url(text);
}

void M3uParser::skipLine()
{
    ++skipped_;
    pending_.reset();
}

void M3uParser::close()
{
    if (pending_) {
        ++skipped_;
        pending_.reset();
    }
}

M3uParser::Pending& M3uParser::pending()
{
    if (!pending_) {
        pending_.emplace();
    }
    return *pending_;
}

void M3uParser::directive(const QString& line)
{
    const QString head = line.left(8).toUpper();
    if (head.startsWith(QLatin1String("#EXTM3U"))) {
        if (epgUrl_) {
            return;
        }
        const auto header = attributes(line);
        if (const auto guide =
                firstNonEmpty({attribute(header, "url-tvg"), attribute(header, "x-tvg-url")})) {
            epgUrl_ = guide->section(QLatin1Char(','), 0, 0).trimmed();
        }
    } else if (head.startsWith(QLatin1String("#EXTINF"))) {
        if (pending_) {
            ++skipped_; // the earlier entry never got an address
        }
        pending_ = parseExtinf(line);
    } else if (head.startsWith(QLatin1String("#EXTGRP"))) {
        Pending& entry = pending();
        const QString group = afterColon(line).trimmed();
        if (!group.isEmpty()) {
            entry.group = group;
        }
    } else if (head.startsWith(QLatin1String("#EXTVLCO"))) {
        Pending& entry = pending();
        const QString option = afterColon(line);
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            return;
        }
        const QString key = option.left(equals).trimmed().toLower();
        const QString value = unquoted(option.mid(equals + 1).trimmed());
        if (key == QLatin1String("http-user-agent")) {
            entry.userAgent = value;
        } else if (key == QLatin1String("http-referrer") || key == QLatin1String("http-referer")) {
            entry.referer = value;
        }
    }
}

M3uParser::Pending M3uParser::parseExtinf(const QString& line)
{
    const QString text = afterColon(line);
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            return {attributes(text.left(i)), text.mid(i + 1).trimmed(), {}, {}, {}};
        }
    }
    return {attributes(text), std::nullopt, {}, {}, {}};
}

M3uParser::Attributes M3uParser::attributes(const QString& text)
{
    // Finds, left to right, every key = value pair of the form
    //   ([A-Za-z0-9_-]+)\s*=\s*(?:"([^"]*)"|([^\s,"]+))
    // by hand: this runs for every entry of every import.
    const auto isKeyChar = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               c == u'_' || c == u'-';
    };
    const QStringView view(text);
    const qsizetype size = view.size();
    Attributes result;
    // Names already seen are found through an index, not by walking the list, so that a hostile
    // line with a hundred thousand names stays linear.
    QHash<QString, std::size_t> places;
    qsizetype i = 0;
    while (i < size) {
        if (!isKeyChar(view[i])) {
            ++i;
            continue;
        }
        const qsizetype keyStart = i;
        while (i < size && isKeyChar(view[i])) {
            ++i;
        }
        const qsizetype keyEnd = i;
        qsizetype j = keyEnd;
        while (j < size && view[j].isSpace()) {
            ++j;
        }
        if (j == size || view[j] != u'=') {
            continue; // no match starts anywhere in this key
        }
        ++j;
        while (j < size && view[j].isSpace()) {
            ++j;
        }
        QStringView value;
        if (j < size && view[j] == u'"') {
            const qsizetype close = view.indexOf(u'"', j + 1);
            if (close < 0) {
                continue;
            }
            value = view.mid(j + 1, close - j - 1);
            i = close + 1;
        } else {
            const qsizetype valueStart = j;
            while (j < size && !view[j].isSpace() && view[j] != u',' && view[j] != u'"') {
                ++j;
            }
            if (j == valueStart) {
                continue;
            }
            value = view.mid(valueStart, j - valueStart);
            i = j;
        }
        QString key = view.mid(keyStart, keyEnd - keyStart).toString().toLower();
        // A later value of the same name replaces the earlier one.
        const auto place = places.constFind(key);
        if (place != places.constEnd()) {
            result[*place].second = value.trimmed().toString();
        } else {
            places.insert(key, result.size());
            result.emplace_back(std::move(key), value.trimmed().toString());
        }
    }
    return result;
}

std::optional<QString> M3uParser::addressOf(const QString& line) const
{
    // Compared in lower case, as written: case folding would also accept look-alike letters.
    const QString start = line.left(8).toLower();
    if (std::any_of(acceptedSchemes.begin(), acceptedSchemes.end(),
                    [&](QLatin1String scheme) { return start.startsWith(scheme); })) {
        if (origin_.address && start.startsWith(QLatin1String("file:"))) {
            return std::nullopt;
        }
        return line;
    }
    // Another kind of address ("C:" is a drive, not a scheme).
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(line).hasMatch()) {
        return std::nullopt;
    }
    if (!looksRelative(line, origin_.folder.has_value())) {
        return std::nullopt;
    }
    if (origin_.address) {
        const QUrl resolved = origin_.address->resolved(QUrl(line));
        const QString resolvedScheme = resolved.scheme();
        if (!resolved.isValid() ||
            (resolvedScheme != QLatin1String("http") && resolvedScheme != QLatin1String("https"))) {
            return std::nullopt;
        }
        return resolved.toString(QUrl::FullyEncoded);
    }
    if (origin_.folder) {
        // Qt counts ":/…" as absolute (its resources); here it is a name like any other.
        const bool absolute = QDir::isAbsolutePath(line) && !line.startsWith(QLatin1Char(':'));
        return fileUri(QDir::cleanPath(absolute ? line : *origin_.folder + QLatin1Char('/') + line));
    }
    return std::nullopt;
}

std::optional<M3uEntry> M3uParser::url(const QString& line)
{
    const std::optional<AddressWithHeaders> split = splitHeaderSuffix(line);
    const QString& written = split ? split->address : line;
    const std::optional<QString> address = addressOf(written);
    if (!address) {
        ++skipped_;
        pending_.reset();
        return std::nullopt;
    }

    const Pending entry = pending_.value_or(Pending{});
    pending_.reset();
    const auto& a = entry.attributes;

    M3uEntry result;
    result.name = firstNonEmpty({entry.title, attribute(a, "tvg-name")}).value_or(written);
    result.url = *address;
    result.tvgId = firstNonEmpty({attribute(a, "tvg-id")});
    result.logo = firstNonEmpty({attribute(a, "tvg-logo"), attribute(a, "logo")});
    result.group = firstNonEmpty({attribute(a, "group-title"), entry.group});
    const auto channelNumber = attribute(a, "tvg-chno"); // present even when empty: it wins
    result.number = decimal(channelNumber ? channelNumber : attribute(a, "channel-number"));
    // An option line says most about the request, then the address's own suffix, then the attributes.
    const AddressWithHeaders suffix = split.value_or(AddressWithHeaders{});
    result.userAgent = firstNonEmpty(
        {entry.userAgent, suffix.userAgent, attribute(a, "user-agent"), attribute(a, "http-user-agent")});
    result.referer = firstNonEmpty(
        {entry.referer, suffix.referer, attribute(a, "http-referrer"), attribute(a, "referer")});
    result.otherHeaders = suffix.otherHeaders;
    result.catchup = firstNonEmpty({attribute(a, "catchup"), attribute(a, "catchup-type")});
    result.catchupDays = decimal(attribute(a, "catchup-days"));
    result.catchupSource = firstNonEmpty({attribute(a, "catchup-source")});
    return result;
}
