#pragma once

#include "domain/http_headers.h"

#include <chrono>
#include <optional>
#include <QString>

// What the player is asked to open.
struct StreamRequest {
    QString url; // address or local path
    QString userAgent;
    std::optional<QString> referer{};
    HttpHeaders otherHeaders{}; // further fields the playlist gives the channel (Origin, Cookie, …)
    bool live = true;
    std::optional<std::chrono::milliseconds> start{}; // resume position of on-demand media
    // The address answered with an HLS playlist, though it does not end in .m3u8.
    bool hlsPlaylist = false;

    bool operator==(const StreamRequest&) const = default;

    // The HTTP header fields to send, in order: User-Agent, then Referer, each only when not empty,
    // then the others.
    HttpHeaders headers() const;
    // The same stream from its beginning.
    StreamRequest fromStart() const;
};
