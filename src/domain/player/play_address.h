#pragma once

#include "domain/player/play_target.h"
#include "domain/player/stream_request.h"

#include <QCoroTask>

// The one step between what the user chose and what the player opens. The player asks it at every
// attempt to open a request, so that a step may answer differently each time (a master read again
// after it failed; later, an archive address for a past programme, or the next copy of a channel).
class PlayAddress {
public:
    virtual ~PlayAddress() = default;

    // Never throws: a failure is told in the target.
    virtual QCoro::Task<PlayTarget> resolve(StreamRequest request) = 0;
};
