#pragma once

#include <QString>

// Whether a file extension (lower case, without the dot) names a video file.
bool isVideoExtension(const QString& extension);
