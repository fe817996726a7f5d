#include "jigsaw/result/TapToContinue.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/tween/Tweens.h"

#include <cmath>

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
    // Real time, not game time, so the prompt goes on time even when the game
    // is slowed; the clock's steady reading, so changing the device's date
    // cannot hold it open or close it early.
    const FrameClock& clock = FrameLoop::Instance().Clock();
    const double start = clock.RealTime();
    while (true) {
        const double remaining = double(autoContinue_) - (clock.RealTime() - start);
        // The reading holds still for a whole frame, so in the opening frame
        // exactly the full length remains. Counting the whole seconds below
        // what remains, not up to it, shows 19 of 20 first, as any instant
        // after the opening would; it differs from truncating only on whole numbers.
        const int seconds = int(std::ceil(remaining)) - 1;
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
