#include "domain/programme.h"

#include <algorithm>

bool Programme::isOnAt(const QDateTime& time) const
{
    return start <= time && time < stop;
}

double Programme::progressAt(const QDateTime& time) const
{
    // Integer division truncates toward zero, as both counts must be.
    const qint64 elapsed = start.msecsTo(time) / 1000;
    const qint64 total = start.msecsTo(stop) / 1000;
    if (total <= 0) {
        // Less than a second long: no share to speak of, only before or after.
        return time < stop ? 0.0 : 1.0;
    }
    return std::clamp(static_cast<double>(elapsed) / static_cast<double>(total), 0.0, 1.0);
}
