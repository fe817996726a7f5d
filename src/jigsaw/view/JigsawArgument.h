#pragma once

#include "views/core/ViewArgument.h"

#include <QString>

#include <memory>

// Which game the play screen opens: a new game of a puzzle with a cut
// pattern, or the saved game of a puzzle.
class JigsawArgument : public ViewArgument {
public:
    QString puzzle; // puzzle id
    bool restore = false; // continue the saved game of this puzzle
    QString pattern; // cut pattern of a new game; empty for a restore
    bool rotate = false; // a new game whose pieces leave the tray turned and turn with a tap
    bool firstRun = false; // the game the very first start opens, which teaches the pull out of the tray

    static std::shared_ptr<JigsawArgument> MakeNewGame(const QString& puzzle, const QString& pattern)
    {
        auto argument = std::make_shared<JigsawArgument>();
        argument->puzzle = puzzle;
        argument->pattern = pattern;
        return argument;
    }
    static std::shared_ptr<JigsawArgument> MakeRestoreGame(const QString& puzzle)
    {
        auto argument = std::make_shared<JigsawArgument>();
        argument->puzzle = puzzle;
        argument->restore = true;
        return argument;
    }
};
