/*
 * Returns the same held time on every call while one is set, otherwise reads the system's local
 * time afresh.
 */
#include "platform/system/WallClock.h"

#include <optional>

namespace {

std::optional<QDateTime>& Override()
{
    static std::optional<QDateTime> now;
    return now;
}

} // namespace

QDateTime WallClock::Now()
{
    return Override().value_or(QDateTime::currentDateTime());
}

void WallClock::Set(const QDateTime& now)
{
    Override() = now;
}

void WallClock::Reset()
{
    Override().reset();
}
