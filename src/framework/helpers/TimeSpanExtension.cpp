/*
 * Cuts a duration to whole milliseconds and splits it by integer division, so nothing rounds up:
 * 59.9996 s becomes 59999 ms and shows as "59s".
 */
#include "framework/helpers/TimeSpanExtension.h"

#include <cmath>
#include <cstdint>

QString DisplayString(double seconds)
{
    // Whole milliseconds, as a time span holds them, truncated toward zero.
    const auto totalMs = static_cast<std::int64_t>(std::trunc(seconds * 1000.0));
    const std::int64_t totalSeconds = totalMs / 1000;
    const std::int64_t secondsPart = totalSeconds % 60;
    const std::int64_t minutesPart = (totalSeconds / 60) % 60;
    // Not wrapped at 24. For 3725 s the parts are 1 h, 62 % 60 = 2 m and 5 s.
    const std::int64_t totalHours = totalSeconds / 3600;
    if (totalMs < 60'000)
        return QStringLiteral("%1s").arg(secondsPart);
    if (totalMs < 3'600'000)
        return QStringLiteral("%1m %2s").arg(minutesPart).arg(secondsPart);
    return QStringLiteral("%1h %2m %3s").arg(totalHours).arg(minutesPart).arg(secondsPart);
}
