#pragma once

#include "domain/player/player_failure_reason.h"

#include <optional>
#include <QString>

// Why an HLS playlist could not be fetched, as the player tells the user, and whether fetching it again
// could go otherwise.
struct PlaylistFailure {
    std::optional<PlayerFailureReason> reason;
    bool lasting = false;
};

// The failure that a download's message names (see fetchText).
PlaylistFailure playlistFailure(const QString& downloadMessage);
