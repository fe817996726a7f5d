#pragma once

#include "platform/routine/Routine.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

class Component;
class FrameClock;

// One started routine with every routine it is awaiting: exactly one of them,
// the leaf, is suspended at a time, waiting for what it awaited.
struct RoutineChain {
    enum class Wait { None, Frame, Seconds, Condition };

    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;
    Wait wait = Wait::None;
    int resumeFrame = 0;
    double resumeTime = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

// Runs every started routine once per frame, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameClock& clock)
        : clock_(clock)
    {}

    // Runs `routine` at once up to its first wait; it then belongs to `owner`.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);
    void StopEverything();

    // Resumes every routine whose wait is over.
    void RunPass();

    int Count() const { return int(chains_.size()); }

    // Records what the leaf of `chain` waits for; called by the awaitables.
    void WaitFrame(RoutineChain& chain);
    void WaitSeconds(RoutineChain& chain, float seconds);
    void WaitCondition(RoutineChain& chain, std::function<bool()> condition);

private:
    void Resume(const std::shared_ptr<RoutineChain>& chain);
    void Finish(RoutineChain& chain);
    bool IsDue(const RoutineChain& chain) const;

    const FrameClock& clock_;
    std::vector<std::shared_ptr<RoutineChain>> chains_;
};
