#pragma once

#include "platform/routine/Routine.h"
#include "platform/tween/Ease.h"

#include <QPointer>

#include <functional>
#include <memory>

class FrameClock;
class QObject;

enum class LoopType { Restart, Yoyo };

// One running animation on the game clock. It begins in the frame it is made
// (after its delay), eases a progress from 0 to 1 over its duration and hands
// it to its setter; an ended or killed tween never runs again. Made by the
// Do... functions of Tweens.h; the returned handle may be kept to chain
// settings, query or kill it. A tween whose target object is deleted is killed.
class Tween {
public:
    using Apply = std::function<void(float eased)>;
    using Setup = std::function<void()>;

    Tween(const FrameClock& clock, QObject* target, float duration, Setup setup, Apply apply);

    // Default: Ease::OutQuad.
    Tween& SetEase(Ease ease);
    // Seconds of game time before it begins (its start values are read then).
    Tween& SetDelay(float seconds);
    // Number of runs; -1 repeats without end. Yoyo runs every second one backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Called after every change of the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once, when the last run ends (or on Kill(true)).
    Tween& OnComplete(std::function<void()> callback);

    // True from creation until it completes or is killed (also during its delay).
    bool IsPlaying() const { return playing_; }
    // Stops it for good; with `complete`, first jumps to the end and completes.
    void Kill(bool complete = false);

    // Advances to the clock's current time; called by the tween pass.
    void Advance();

private:
    void Begin();
    void Show(float progress);
    void Complete();
    float FinalProgress() const;

    const FrameClock& clock_;
    QPointer<QObject> target_;
    bool hasTarget_;
    float duration_;
    Setup setup_;
    Apply apply_;
    double startTime_;
    float delay_ = 0;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
    bool begun_ = false;
    bool playing_ = true;
};

using TweenHandle = std::shared_ptr<Tween>;

// Lets a routine wait for a tween: resumes in the first frame it is not playing.
inline WaitUntil operator co_await(const TweenHandle& tween)
{
    return WaitUntil{[tween] { return !tween || !tween->IsPlaying(); }};
}
