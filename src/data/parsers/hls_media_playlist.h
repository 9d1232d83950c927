#pragma once

#include <chrono>
#include <optional>
#include <QString>
#include <QUrl>

// An HLS media playlist from the web, as the player's own copy of it holds it: every address in it
// absolute and on the web.
struct HlsMediaPlaylist {
    QString text;
    std::chrono::seconds targetDuration{10};
    bool ended = false; // #EXT-X-ENDLIST: the playlist never changes again
};

// base: where the playlist came from, after redirects; relative addresses resolve against it as
// RFC 3986 says. None for a text that is no media playlist (no #EXTM3U, or a master's variants or
// renditions) or that names anything but a web address.
std::optional<HlsMediaPlaylist> readMediaPlaylist(const QString& text, const QUrl& base);
