/*
 * Keeps shared handles to the tweens in creation order: Add appends one, RunPass advances them and
 * then drops those no longer playing.
 */
#include "platform/tween/TweenManager.h"

TweenHandle TweenManager::Add(QObject* target, float duration, Tween::Setup setup, Tween::Apply apply)
{
    auto tween = std::make_shared<Tween>(clock_, target, duration, std::move(setup), std::move(apply));
    tweens_.push_back(tween);
    return tween;
}

void TweenManager::RunPass()
{
    // Tweens made during the pass show their start value in this same frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy, not a reference: an Add during Advance may reallocate tweens_.
        const TweenHandle tween = tweens_[i];
        tween->Advance();
    }
    std::erase_if(tweens_, [](const TweenHandle& tween) { return !tween->IsPlaying(); });
}

void TweenManager::KillAll()
{
    for (const TweenHandle& tween : tweens_)
        tween->Kill();
    tweens_.clear();
}
