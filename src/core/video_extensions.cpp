#include "core/video_extensions.h"

#include <QStringList>

const QStringList& videoExtensions()
{
    // The extensions of the video types the desktop entry says the program opens, so that a video
    // the file manager hands over plays instead of being read as a playlist.
    static const QStringList extensions = {
        QStringLiteral("mp4"),  QStringLiteral("mkv"),  QStringLiteral("avi"),  QStringLiteral("mov"),
        QStringLiteral("m4v"),  QStringLiteral("wmv"),  QStringLiteral("webm"), QStringLiteral("flv"),
        QStringLiteral("mpg"),  QStringLiteral("mpeg"), QStringLiteral("ts"),   QStringLiteral("m2ts"),
        QStringLiteral("mts"),  QStringLiteral("vob"),  QStringLiteral("3gp"),  QStringLiteral("ogv"),
        QStringLiteral("mpe"),  QStringLiteral("m2t"),  QStringLiteral("f4v"),  QStringLiteral("lrv"),
        QStringLiteral("avf"),  QStringLiteral("divx"), QStringLiteral("qt"),   QStringLiteral("moov"),
        QStringLiteral("asf"),  QStringLiteral("rm"),   QStringLiteral("rmvb"), QStringLiteral("rv"),
        QStringLiteral("mxf"),  QStringLiteral("ogm"),  QStringLiteral("fli"),  QStringLiteral("flc"),
        QStringLiteral("3gpp"), QStringLiteral("3g2"),  QStringLiteral("3gp2"), QStringLiteral("3gpp2"),
        QStringLiteral("dv"),
    };
    return extensions;
}

bool isVideoExtension(const QString& extension)
{
    return videoExtensions().contains(extension);
}
