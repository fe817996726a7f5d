/*
 * Plays one animation by working out its progress from the time since construction, not by adding
 * up steps, so a late frame still shows the right value. The first Advance() past the delay runs
 * the setup; each one then eases the progress, hands it to the setter and calls the update
 * callback, until the last run completes.
 */
#include "platform/tween/Tween.h"

#include "platform/loop/FrameClock.h"

#include <QObject>

#include <algorithm>
#include <cmath>

Tween::Tween(const FrameClock& clock, QObject* target, float duration, Setup setup, Apply apply)
    : clock_(clock)
    , target_(target)
    , hasTarget_(target != nullptr)
    , duration_(duration)
    , setup_(std::move(setup))
    , apply_(std::move(apply))
    , startTime_(clock.PreciseTime())
{}

Tween& Tween::SetEase(Ease ease)
{
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    delay_ = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::Begin()
{
    begun_ = true;
    if (setup_)
        setup_();
}

void Tween::Show(float progress)
{
    apply_(Evaluate(ease_, progress));
    if (onUpdate_)
        onUpdate_();
}

float Tween::FinalProgress() const
{
    // A yoyo that ran an even number of times ends where it began.
    return loopType_ == LoopType::Yoyo && loops_ % 2 == 0 ? 0.0f : 1.0f;
}

void Tween::Complete()
{
    // Cleared before the callback, so a Kill(true) made inside it returns at once instead of
    // completing twice.
    playing_ = false;
    if (onComplete_)
        onComplete_();
}

void Tween::Advance()
{
    if (!playing_)
        return;
    // QPointer turns null when its object is deleted; hasTarget_ tells that apart from a tween
    // made without a target.
    if (hasTarget_ && !target_) {
        playing_ = false;
        return;
    }
    const double elapsed = clock_.PreciseTime() - startTime_ - double(delay_);
    if (elapsed < -FrameClock::kSlack)
        return;
    if (!begun_)
        Begin();
    if (duration_ <= 0) {
        Show(FinalProgress());
        Complete();
        return;
    }
    // A run that ends within the clock's slack of now has ended.
    const double finished = std::floor((elapsed + FrameClock::kSlack) / double(duration_));
    // A negative loop count never gets in here, so the tween repeats until killed.
    if (loops_ >= 0 && finished >= double(loops_)) {
        Show(FinalProgress());
        Complete();
        return;
    }
    // Just before a run's end the slack has already counted it as finished, which makes the
    // difference slightly negative; it is held at 0.
    float progress = float(std::max(elapsed / double(duration_) - finished, 0.0));
    // With a duration of 2, at 2.5 seconds one run is finished and progress 0.25 becomes 0.75.
    if (loopType_ == LoopType::Yoyo && std::fmod(finished, 2.0) == 1.0)
        progress = 1 - progress;
    Show(progress);
}

void Tween::Kill(bool complete)
{
    if (!playing_)
        return;
    // With its target gone there is nothing left to set.
    if (complete && !(hasTarget_ && !target_)) {
        // A tween killed during its delay has not run its setup, which the setter may rely on.
        if (!begun_)
            Begin();
        Show(FinalProgress());
        Complete();
    }
    playing_ = false;
}
