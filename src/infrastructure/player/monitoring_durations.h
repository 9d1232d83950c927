#pragma once

#include <array>
#include <chrono>

// How long the player waits before it gives a stream up for now, and how long it waits before each
// new attempt. Tests run them scaled down.
struct MonitoringDurations {
    // A start that has not played within this is retried.
    std::chrono::milliseconds open{15'000};
    // Buffering that lasts this long after playback began is retried.
    std::chrono::milliseconds stall{8'000};
    // The wait before attempt n + 1; there are as many attempts as entries.
    std::array<std::chrono::milliseconds, 6> backOff{std::chrono::seconds(1), std::chrono::seconds(2),
                                                     std::chrono::seconds(4), std::chrono::seconds(8),
                                                     std::chrono::seconds(8), std::chrono::seconds(8)};

    MonitoringDurations scaled(double factor) const;
};
