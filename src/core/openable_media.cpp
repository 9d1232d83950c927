#include "core/openable_media.h"

const QStringList& openableUriSchemes()
{
    static const QStringList schemes = {QStringLiteral("file"), QStringLiteral("http"),
                                        QStringLiteral("https")};
    return schemes;
}

const QStringList& openableMimeTypes()
{
    static const QStringList types = {
        // M3U and M3U8 playlists.
        QStringLiteral("audio/x-mpegurl"),
        QStringLiteral("audio/mpegurl"),
        QStringLiteral("application/x-mpegurl"),
        QStringLiteral("application/vnd.apple.mpegurl"),
        // The types of the video extensions.
        QStringLiteral("video/mp4"),
        QStringLiteral("video/x-m4v"),
        QStringLiteral("video/x-matroska"),
        QStringLiteral("video/webm"),
        QStringLiteral("video/x-msvideo"),
        QStringLiteral("video/quicktime"),
        QStringLiteral("video/x-ms-wmv"),
        QStringLiteral("video/x-flv"),
        QStringLiteral("video/mpeg"),
        QStringLiteral("video/mp2t"),
        QStringLiteral("video/3gpp"),
        QStringLiteral("video/ogg"),
    };
    return types;
}
