/*
 * Builds the request by copying each stream header onto it, name and value in UTF-8.
 */
#include "infrastructure/player/playlist_request.h"

QNetworkRequest playlistRequest(const QUrl& url, const StreamRequest& stream)
{
    QNetworkRequest fetch{url};
    for (const auto& [name, value] : stream.headers()) {
        fetch.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    return fetch;
}
