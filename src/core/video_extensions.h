#pragma once

#include <QString>
#include <QStringList>

// The extensions of video files, lower case, without the dot.
const QStringList& videoExtensions();
// Whether a file extension (lower case, without the dot) names a video file.
bool isVideoExtension(const QString& extension);
