#pragma once

#include "infrastructure/player/monitoring_durations.h"

#include <optional>
#include <QByteArray>

// What a player is built with beyond its fixed engine options.
struct MpvPlayerSettings {
    MonitoringDurations monitoring{};
    // libmpv's audio output driver; none lets the engine pick the system's. Tests on machines
    // without a sound card use "null", which still plays in real time.
    std::optional<QByteArray> audioOutput{};
};
