#pragma once

#include <QDateTime>

// The local date and time, for what counts calendar days across runs; the
// frame clock only measures the time of one run.
class WallClock {
public:
    // Now; the set time when one is set.
    static QDateTime Now();

    // Stops the clock at `now` until Reset (tests).
    static void Set(const QDateTime& now);
    static void Reset();
};
