/*
 * Carries the three times to the completion dialog, which reads them through its shared pointer
 * while it counts up.
 */
#pragma once

#include "views/core/ViewArgument.h"

#include <memory>

// What the completion dialog shows, in seconds.
class CompleteArgument : public ViewArgument {
public:
    float playTimeSecond = 0.0f;
    float bestTimeSecond = 0.0f;
    // The dialog shows this as the best time at first, and bestTimeSecond replaces it after the
    // count.
    float previousBestTimeSecond = 0.0f;

    static std::shared_ptr<CompleteArgument> Make(
        float playTimeSecond, float bestTimeSecond, float previousBestTimeSecond)
    {
        auto argument = std::make_shared<CompleteArgument>();
        argument->playTimeSecond = playTimeSecond;
        argument->bestTimeSecond = bestTimeSecond;
        argument->previousBestTimeSecond = previousBestTimeSecond;
        return argument;
    }
};
