#include "core/secret_mask.h"

#include <algorithm>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Names chosen from what playlist portals, streaming servers and signed download links put in
// their addresses: credentials (user, username, login, password, pass, passwd, pwd), access tokens
// and keys (token, auth, key, apikey, secret) and signed links (signature, sig).
constexpr QStringView names[] = {u"user",   u"username", u"login",     u"password", u"pass",
                                 u"passwd", u"pwd",      u"token",     u"auth",     u"key",
                                 u"apikey", u"secret",   u"signature", u"sig"};

const QRegularExpression& address()
{
    static const QRegularExpression pattern(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://[^\\s\"'<>]+"));
    return pattern;
}

// The same kind words and segments as the diagnostic lines mask, inside the address's path.
const QRegularExpression& portalPath()
{
    static const QRegularExpression pattern(
        QStringLiteral("/(?:live|movie|series|timeshift)/([^/]+)/([^/]+)/"));
    return pattern;
}

// A parameter starts the query or the fragment or follows "&" or ";" in them.
const QRegularExpression& parameter()
{
    static const QRegularExpression pattern(QStringLiteral("[?#&;]([^=&#;]+)=([^&#;]+)"));
    return pattern;
}

// Where the first of the characters stands from the position on; the end when none does.
qsizetype firstOf(QStringView text, QStringView characters, qsizetype from)
{
    const auto found =
        std::find_first_of(text.begin() + from, text.end(), characters.begin(), characters.end());
    return found - text.begin();
}

bool isSecretName(const QString& encoded)
{
    const QString name = QUrl::fromPercentEncoding(encoded.toUtf8()).toLower();
    const qsizetype separator =
        std::max({name.lastIndexOf(u'_'), name.lastIndexOf(u'-'), name.lastIndexOf(u'.')});
    const QStringView last = QStringView(name).mid(separator + 1);
    return std::any_of(std::begin(names), std::end(names),
                       [&](QStringView secret) { return name == secret || last == secret; });
}

void addIfNotEmpty(QList<SecretRange>& ranges, qsizetype start, qsizetype length)
{
    if (length > 0) {
        ranges.append({start, length});
    }
}

// The secrets of one address that starts at offset in the text.
void addAddressSecrets(QList<SecretRange>& ranges, QStringView url, qsizetype offset)
{
    const qsizetype authorityStart = url.indexOf(u"://") + 3;
    const qsizetype authorityEnd = firstOf(url, u"/?#", authorityStart);
    // The user information ends at the last "@" before the host: an unencoded "@" may be part of
    // the password.
    const qsizetype at = url.mid(authorityStart, authorityEnd - authorityStart).lastIndexOf(u'@');
    if (at >= 0) {
        const QStringView userInfo = url.mid(authorityStart, at);
        const qsizetype colon = userInfo.indexOf(u':');
        if (colon < 0) {
            addIfNotEmpty(ranges, offset + authorityStart, userInfo.size());
        } else {
            addIfNotEmpty(ranges, offset + authorityStart, colon);
            addIfNotEmpty(ranges, offset + authorityStart + colon + 1, userInfo.size() - colon - 1);
        }
    }

    const qsizetype queryStart = firstOf(url, u"?#", authorityEnd);
    const QString path = url.mid(authorityEnd, queryStart - authorityEnd).toString();
    for (auto match = portalPath().globalMatch(path); match.hasNext();) {
        const QRegularExpressionMatch segments = match.next();
        for (int segment = 1; segment <= 2; ++segment) {
            ranges.append(
                {offset + authorityEnd + segments.capturedStart(segment), segments.capturedLength(segment)});
        }
    }

    const QString query = url.mid(queryStart).toString();
    for (auto match = parameter().globalMatch(query); match.hasNext();) {
        const QRegularExpressionMatch pair = match.next();
        if (isSecretName(pair.captured(1))) {
            ranges.append({offset + queryStart + pair.capturedStart(2), pair.capturedLength(2)});
        }
    }
}

} // namespace

QList<SecretRange> secretRanges(const QString& text)
{
    QList<SecretRange> ranges;
    for (auto match = address().globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch url = match.next();
        addAddressSecrets(ranges, QStringView(text).mid(url.capturedStart(), url.capturedLength()),
                          url.capturedStart());
    }
    return ranges;
}

QString maskSecrets(const QString& text)
{
    QString masked = text;
    const QList<SecretRange> ranges = secretRanges(text);
    // From the end, so that the earlier ranges keep their places.
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        masked.replace(range->start, range->length, secretMask.toString());
    }
    return masked;
}
