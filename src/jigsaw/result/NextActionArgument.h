#pragma once

#include "views/core/ViewArgument.h"

#include <QString>

#include <memory>

// The puzzle just finished, which the next-action bar offers the way on from.
class NextActionArgument : public ViewArgument {
public:
    QString puzzleId;

    static std::shared_ptr<NextActionArgument> Make(const QString& puzzleId)
    {
        auto argument = std::make_shared<NextActionArgument>();
        argument->puzzleId = puzzleId;
        return argument;
    }
};
