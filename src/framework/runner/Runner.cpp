/*
 * Static front for the live RunnerBridge, plus background work on Qt's global thread pool.
 * Routines and main-thread actions go to the bridge; RunAsync counts running actions in
 * `numThreads` and hands those over the limit to the bridge's queue.
 */
#include "framework/runner/Runner.h"

#include "framework/registry/Ref.h"

#include <QThreadPool>

#include <memory>

RunnerBridge* Runner::bridge()
{
    return Ref::Find<RunnerBridge>();
}

RoutineHandle Runner::StartRoutine(Routine routine)
{
    RunnerBridge* b = bridge();
    return b ? b->StartRoutine(std::move(routine)) : RoutineHandle();
}

void Runner::StopRoutine(const RoutineHandle& handle)
{
    if (RunnerBridge* b = bridge())
        b->StopRoutine(handle);
}

void Runner::MainThread(Action action, float time)
{
    if (RunnerBridge* b = bridge())
        b->MainThread(std::move(action), time);
}

void Runner::RunAsync(Action action)
{
    if (!CanRunAsync()) {
        if (RunnerBridge* b = bridge())
            b->AddQueueAsync(std::move(action));
        return;
    }
    // Counted before the start, so the next CanRunAsync already sees this slot as taken.
    ++numThreads;
    QThreadPool::globalInstance()->start([action = std::move(action)] { RunAction(action); });
}

void Runner::RunAction(const Action& action)
{
    // An exception must not leave the pool thread, and the decrement below has to run either way.
    try {
        if (action)
            action();
    } catch (...) {
        // A background failure frees its slot and is otherwise dropped.
    }
    --numThreads;
}

Routine Runner::RoutineAsync(Action action)
{
    // Shared by the worker and the waiting routine, so the flag survives if either ends first.
    auto done = std::make_shared<std::atomic<bool>>(false);
    RunAsync([action = std::move(action), done] {
        // Sets the flag during unwinding too, so a throwing action still ends the wait.
        struct SetOnExit {
            std::atomic<bool>& flag;
            ~SetOnExit() { flag = true; }
        } guard{*done};
        if (action)
            action();
    });
    const WaitUntil finished([done] { return done->load(); });
    co_await finished;
}
