/*
 * Turns a duration into clock text by cutting it to whole seconds and splitting those.
 */
#include "features/common/format_delay.h"

QString formatDelay(std::chrono::milliseconds duration)
{
    // 247,999 ms counts as 247 s and shows "04:07". A negative duration floors below zero and is
    // lifted to 0, "00:00".
    const qint64 totalSeconds =
        std::max<qint64>(0, std::chrono::floor<std::chrono::seconds>(duration).count());
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 % 60;
    const qint64 seconds = totalSeconds % 60;
    const auto twoDigits = [](qint64 value) {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    };
    if (hours == 0) {
        return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
    }
    return QString::number(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(seconds);
}
