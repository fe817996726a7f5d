#pragma once

#include <functional>
#include <memory>

// One rewarded video asked for; the caller sets the callbacks. Only the
// first of the two to happen is called.
struct RewardedRequest {
    std::function<void()> OnReward;
    std::function<void()> OnClose;
};

using RewardedRequestPtr = std::shared_ptr<RewardedRequest>;
