/*
 * Shortens or stretches the player's waiting times by one common factor.
 */
#include "infrastructure/player/monitoring_durations.h"

namespace {

// Multiplies as a double, then drops the fraction: 1000 ms by 0.0015 gives 1 ms.
std::chrono::milliseconds scale(std::chrono::milliseconds time, double factor)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::duration<double, std::milli>(time) * factor);
}

} // namespace

MonitoringDurations MonitoringDurations::scaled(double factor) const
{
    MonitoringDurations result = *this;
    result.open = scale(open, factor);
    result.stall = scale(stall, factor);
    for (auto& wait : result.backOff) {
        wait = scale(wait, factor);
    }
    return result;
}
