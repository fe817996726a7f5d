#pragma once

#include "platform/loop/FrameClock.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/tween/TweenManager.h"

#include <QObject>
#include <QPointer>

#include <vector>

class Component;
class QQuickItem;

// The game's frame loop. Each frame, in this order: the clock advances, new
// components start, active components update, routines whose wait is over
// resume, tweens advance, and objects destroyed during the frame are deleted.
// A component is updated only while its class has per-frame work (see Component).
// The app drives it from a precise timer (FrameDriver); tests step it by hand.
class FrameLoop {
public:
    static FrameLoop& Instance();

    FrameClock& Clock() { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }

    // One frame after `seconds` of real time.
    void Step(float seconds) { Step(seconds, seconds); }
    // One frame worth `seconds` of game time after `realSeconds` of real time
    // (more when the app was stalled or in the background).
    void Step(float seconds, double realSeconds);
    void RunFrames(int frames, float secondsPerFrame = 1.0f / 60.0f);
    // Steps until at least `seconds` of game time have passed.
    void RunFor(float seconds, float secondsPerFrame = 1.0f / 60.0f);

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    // Deletes `item` and its children at the end of the current frame, after
    // calling OnDisable and OnDestroy on every component among them.
    void Destroy(QQuickItem* item);

    // Back to frame 0 with no components, routines or tweens (between tests).
    void Reset();

    void Register(Component* component);
    void Unregister(Component* component);

private:
    FrameLoop();
    void StartAndUpdateComponents();
    void DeleteDestroyed();
    // Drops the cleared slots, keeping the order of the rest.
    void Compact();

    FrameClock clock_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    std::vector<Component*> components_;
    bool cleared_ = false;
    std::vector<QPointer<QQuickItem>> destroyed_;
    int targetFrameRate_ = 60;
};
