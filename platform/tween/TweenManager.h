#pragma once

#include "platform/tween/Tween.h"

#include <vector>

class FrameClock;

// Advances every playing tween once per frame, in creation order.
class TweenManager {
public:
    explicit TweenManager(const FrameClock& clock)
        : clock_(clock)
    {}

    TweenHandle Add(QObject* target, float duration, Tween::Setup setup, Tween::Apply apply);
    void RunPass();
    void KillAll();
    int Count() const { return int(tweens_.size()); }

private:
    const FrameClock& clock_;
    std::vector<TweenHandle> tweens_;
};
