#pragma once

#include "domain/player/play_target.h"

#include <QString>

// The failure that a download's message names (see fetchText).
PlaylistFailure playlistFailure(const QString& downloadMessage);
