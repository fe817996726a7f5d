#include "jigsaw/result/TapToContinue.h"

#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

#include <chrono>

void TapToContinue::Start()
{
    if (!label_)
        return;
    DoFade(label_, 0.5f, timeFade_)->SetDelay(timeDelay_).SetLoops(-1, loopType_);
}

void TapToContinue::OnAdd(const ViewArgumentPtr&)
{
    StartRoutine(AutoContinue());
}

Routine TapToContinue::AutoContinue()
{
    // Real time, not the game clock, so the prompt goes on time even when the
    // game is slowed; a steady clock, so changing the device's clock cannot
    // hold it open or close it early.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (true) {
        const double remaining = double(autoContinue_) - std::chrono::duration<double>(Clock::now() - start).count();
        const int seconds = int(remaining);
        if (seconds < 1) {
            Close(nullptr);
            co_return;
        }
        if (label_)
            label_->setProperty("text", Log::Format(message_, {QString::number(seconds)}));
        const NextFrame frame;
        co_await frame;
    }
}

Routine TapToContinue::AnimAppear()
{
    const NextFrame frame;
    co_await frame;
}

Routine TapToContinue::AnimDisappear()
{
    const NextFrame frame;
    co_await frame;
}
