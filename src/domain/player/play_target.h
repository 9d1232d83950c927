#pragma once

#include "domain/player/player_failure_reason.h"

#include <optional>
#include <QString>

// Why a playlist of a stream could not be read, as the player tells the user, and whether reading it
// again could go otherwise.
struct PlaylistFailure {
    std::optional<PlayerFailureReason> reason;
    bool lasting = false;
};

// What the player opens for one attempt at a stream: the address itself, or the variant a web HLS
// master was reduced to; or why there is nothing to open.
struct PlayTarget {
    QString address{};
    // A web HLS playlist: the player reads it into copies of its own for the engine.
    bool playlist = false;
    // The master with only the chosen variant and its renditions, when the variant's audio is a
    // rendition of its own.
    std::optional<QString> reducedMaster{};
    std::optional<PlaylistFailure> failure{};
};
