#include "domain/player/stream_request.h"

QList<std::pair<QString, QString>> StreamRequest::headers() const
{
    QList<std::pair<QString, QString>> fields;
    if (!userAgent.isEmpty()) {
        fields.append({QStringLiteral("User-Agent"), userAgent});
    }
    if (referer && !referer->isEmpty()) {
        fields.append({QStringLiteral("Referer"), *referer});
    }
    return fields;
}

StreamRequest StreamRequest::fromStart() const
{
    StreamRequest copy = *this;
    copy.start.reset();
    return copy;
}
