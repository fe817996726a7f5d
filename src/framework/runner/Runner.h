#pragma once

#include "framework/runner/RunnerBridge.h"
#include "platform/routine/Routine.h"

#include <atomic>
#include <functional>

// Static facade for work that does not simply run now on the main thread:
// routines that outlive their caller, background actions (at most `maxThreads`
// at once, further ones start one per frame), and actions handed back to the
// main thread now or at a clock time.
class Runner {
public:
    using Action = std::function<void()>;

    static inline int maxThreads = 2;
    static inline std::atomic<int> numThreads = 0;

    static bool CanRunAsync() { return numThreads.load() < maxThreads; }
    // Looked up on every use.
    static RunnerBridge* bridge();

    // Runs on the runner's own component, whatever happens to the caller.
    static RoutineHandle StartRoutine(Routine routine);
    static void StopRoutine(const RoutineHandle& handle);

    // Any thread: see RunnerBridge::MainThread.
    static void MainThread(Action action, float time = 0);
    // Main thread: runs the action on a pool thread, or queues it while both slots are busy.
    static void RunAsync(Action action);
    // Main thread: a routine that ends in the first frame after the action has
    // returned on a background thread (or failed: it never waits forever).
    static Routine RoutineAsync(Action action);

    // On a pool thread: runs the action, drops any failure, frees the slot.
    static void RunAction(const Action& action);
};
