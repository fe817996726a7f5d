#pragma once

#include <functional>

// An action waiting for an absolute reading of the game clock, in seconds.
struct DelayedQueueItem {
    float time = 0;
    std::function<void()> action;

    static DelayedQueueItem Make(std::function<void()> action, float time) { return {time, std::move(action)}; }
};
