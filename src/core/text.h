#pragma once

#include <QString>

// The comparable form of channel, group and source names: Hebrew points and cantillation removed,
// lower case, white space runs folded to one blank, trimmed.
QString normalizeName(const QString& text);

// True for on-demand media (a local file or an http address of a video file), false for live streams.
bool isVodUrl(const QString& address);
