#pragma once

#include "views/core/ViewArgument.h"

#include <QString>

#include <memory>

// What the result screen shows: the puzzle and pattern played, the time it
// took and the best time stored before this game.
class ResultArgument : public ViewArgument {
public:
    QString puzzleId;
    QString pattern; // cut pattern name
    float playedTime = 0.0f; // seconds
    float previousBestTime = -1.0f; // seconds; -1 when the pattern had no record

    static std::shared_ptr<ResultArgument> Make(
        const QString& puzzleId, const QString& pattern, float playedTime, float previousBestTime)
    {
        auto argument = std::make_shared<ResultArgument>();
        argument->puzzleId = puzzleId;
        argument->pattern = pattern;
        argument->playedTime = playedTime;
        argument->previousBestTime = previousBestTime;
        return argument;
    }
};
