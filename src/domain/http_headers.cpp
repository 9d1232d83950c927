/*
 * Converts request header fields to and from text, keeping their order and repeated names.
 */
#include "domain/http_headers.h"

#include <QStringList>

QString headersText(const HttpHeaders& headers)
{
    QStringList lines;
    for (const auto& [name, value] : headers) {
        lines.append(name + QLatin1String(": ") + value);
    }
    return lines.join(QLatin1Char('\n'));
}

HttpHeaders headersFromText(const QString& text)
{
    HttpHeaders headers;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // Cutting at the first colon leaves later ones in the value: "Host: a:80" gives "a:80".
        // Lines without a name are dropped.
        if (colon > 0) {
            headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
        }
    }
    return headers;
}
