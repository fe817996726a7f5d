#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <cmath>
#include <tuple>

// The best time of one puzzle with one cut pattern.
struct PuzzleRecordData {
    QString pattern; // cut pattern name, as in JigsawModel->pattern
    float bestTime = -1.0f; // seconds; -1 until a time is set

    static auto Fields()
    {
        return std::tuple{Field("pattern", &PuzzleRecordData::pattern), Field("bestTime", &PuzzleRecordData::bestTime)};
    }

    // Whether a best time is set: a finite positive number of seconds. Anything
    // else read from a file (NaN, infinity, 0, negative) counts as unset.
    bool HasTime() const { return std::isfinite(bestTime) && bestTime > 0.0f; }

    // A record with both fields set.
    static PuzzleRecordData Make(const QString& pattern, float bestTime) { return {pattern, bestTime}; }
};
