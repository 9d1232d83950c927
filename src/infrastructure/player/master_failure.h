#pragma once

#include "domain/player/player_failure_reason.h"

#include <optional>
#include <QString>

// Why an HLS master could not be fetched, as the player tells the user, and whether fetching it again
// could go otherwise.
struct MasterFailure {
    std::optional<PlayerFailureReason> reason;
    bool lasting = false;
};

// The failure that a download's message names (see fetchText).
MasterFailure masterFailure(const QString& downloadMessage);
