#pragma once

#include "domain/player/stream_request.h"

#include <QNetworkRequest>
#include <QUrl>

// Our own request for a playlist of the stream: it carries the stream's headers, as the engine's
// requests do.
QNetworkRequest playlistRequest(const QUrl& url, const StreamRequest& stream);
