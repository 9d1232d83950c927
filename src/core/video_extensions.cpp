/*
 * Holds one fixed list of video extensions and tests against it by exact comparison, so neither
 * "MKV" nor ".mkv" matches.
 */
#include "core/video_extensions.h"

#include <QStringList>

const QStringList& videoExtensions()
{
    // "ts" counts as a video here; isVodUrl turns it down itself for web addresses.
    static const QStringList extensions = {
        QStringLiteral("mp4"), QStringLiteral("mkv"),  QStringLiteral("avi"),  QStringLiteral("mov"),
        QStringLiteral("m4v"), QStringLiteral("wmv"),  QStringLiteral("webm"), QStringLiteral("flv"),
        QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("ts"),   QStringLiteral("m2ts"),
        QStringLiteral("mts"), QStringLiteral("vob"),  QStringLiteral("3gp"),  QStringLiteral("ogv"),
    };
    return extensions;
}

bool isVideoExtension(const QString& extension)
{
    return videoExtensions().contains(extension);
}
