/*
 * Builds the header list of a stream request and derives a copy without a resume position.
 */
#include "domain/player/stream_request.h"

HttpHeaders StreamRequest::headers() const
{
    HttpHeaders fields;
    if (!userAgent.isEmpty()) {
        fields.append({QStringLiteral("User-Agent"), userAgent});
    }
    if (referer && !referer->isEmpty()) {
        fields.append({QStringLiteral("Referer"), *referer});
    }
    // Appended without merging, so a repeated name stays in the list twice.
    fields.append(otherHeaders);
    return fields;
}

StreamRequest StreamRequest::fromStart() const
{
    StreamRequest copy = *this;
    copy.start.reset();
    return copy;
}
