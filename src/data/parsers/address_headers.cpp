#include "data/parsers/address_headers.h"

#include <algorithm>
#include <QHash>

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

// The value of a hex digit, or -1.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The value with its percent escapes decoded as UTF-8; a "%" that starts no escape (two hex
// digits) stays as written.
QString percentDecoded(QStringView value)
{
    const QByteArray bytes = value.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = bytes[i] == '%' && i + 2 < bytes.size() ? hexValue(bytes[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(bytes[i + 2]) : -1;
        if (low >= 0) {
            decoded += char(high * 16 + low);
            i += 2;
        } else {
            decoded += bytes[i];
        }
    }
    return QString::fromUtf8(decoded);
}

bool hasControlCharacter(const QString& value)
{
    return std::any_of(value.begin(), value.end(), [](QChar c) { return c < u' ' || c == u'\x7f'; });
}

} // namespace

std::optional<AddressWithHeaders> splitHeaderSuffix(const QString& line)
{
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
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
        const QString value = percentDecoded(pair.mid(equals + 1).trimmed()).trimmed();
        if (value.isEmpty() || hasControlCharacter(value)) {
            continue;
        }
        const QString key = name.toLower();
        if (key == QLatin1String("user-agent")) {
            result.userAgent = value;
        } else if (key == QLatin1String("referer") || key == QLatin1String("referrer")) {
            result.referer = value;
        } else if (const auto place = places.constFind(key); place != places.constEnd()) {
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
