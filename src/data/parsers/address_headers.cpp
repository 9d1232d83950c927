/*
 * Splits a playlist line at its last bar into an address and the request header fields written
 * after it. The text after the bar must read as header pairs throughout, otherwise the caller gets
 * none and can treat the whole line as the address.
 */
#include "data/parsers/address_headers.h"

#include <algorithm>
#include <QHash>
#include <QUrl>

namespace {

// A header name is a token: letters, digits and a few marks (no separators or spaces).
bool isHeaderName(QStringView name)
{
    static const QLatin1String marks("!#$%'*+-.^_`~");
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               marks.contains(c);
    });
}

bool hasControlCharacter(const QString& value)
{
    return std::any_of(value.begin(), value.end(), [](QChar c) { return c < u' ' || c == u'\x7f'; });
}

} // namespace

std::optional<AddressWithHeaders> splitHeaderSuffix(const QString& line)
{
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
    // A bar in first place leaves no address before it.
    if (bar <= 0) {
        return std::nullopt;
    }
    AddressWithHeaders result{line.left(bar).trimmed(), {}, {}, {}};
    // Names already seen, in lower case, with their place: found by index so that a hostile line
    // with a hundred thousand pairs stays linear.
    QHash<QString, qsizetype> places;
    bool anyPair = false;
    for (const QStringView pair : QStringView(line).mid(bar + 1).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (equals < 0 || !isHeaderName(pair.left(equals).trimmed())) {
            return std::nullopt;
        }
        anyPair = true;
        const QString name = pair.left(equals).trimmed().toString();
        // Decoding comes before the control character check, so an encoded line break as in
        // "a%0Ab" is caught as well.
        const QString value = QUrl::fromPercentEncoding(pair.mid(equals + 1).trimmed().toUtf8()).trimmed();
        if (value.isEmpty() || hasControlCharacter(value)) {
            continue;
        }
        const QString key = name.toLower();
        if (key == QLatin1String("user-agent")) {
            result.userAgent = value;
        } else if (key == QLatin1String("referer") || key == QLatin1String("referrer")) {
            result.referer = value;
        } else if (const auto place = places.constFind(key); place != places.constEnd()) {
            // The first spelling and position stay: "X-A=1&x-a=2" gives the single field X-A with
            // value 2.
            result.otherHeaders[*place].second = value;
        } else {
            places.insert(key, result.otherHeaders.size());
            result.otherHeaders.append({name, value});
        }
    }
    if (!anyPair || result.address.isEmpty()) {
        return std::nullopt;
    }
    return result;
}
