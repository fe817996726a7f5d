/*
 * Passes control between a routine and the routines it awaits by moving the chain's leaf, the
 * handle the scheduler resumes. Awaiting a child makes it the leaf, and its end gives the place
 * back to the parent. The frame, time and condition waits just record themselves with the
 * scheduler and leave the routine suspended.
 */
#include "platform/routine/Routine.h"

#include "platform/loop/FrameLoop.h"
#include "platform/routine/RoutineScheduler.h"

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_)
        handle_.destroy();
}

// The returned handle runs next. An outermost routine has no continuation, so the no-op handle
// returns control to RoutineScheduler::Resume, which then sees the finished flag.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept
{
    promise_type& promise = handle.promise();
    if (promise.continuation) {
        promise.chain->leaf = promise.continuation;
        return promise.continuation;
    }
    if (promise.chain)
        promise.chain->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent)
{
    promise_type& promise = child.promise();
    promise.chain = parent.promise().chain;
    promise.continuation = parent;
    promise.chain->leaf = child;
    return child;
}

void Routine::ChildAwaiter::await_resume()
{
    // Rethrowing inside the parent carries a failure up one level at a time, unless a parent
    // catches it.
    if (child && child.promise().failure)
        std::rethrow_exception(child.promise().failure);
}

void NextFrame::await_suspend(Routine::Handle handle) const
{
    FrameLoop::Instance().Routines().WaitFrame(*handle.promise().chain);
}

void WaitSeconds::await_suspend(Routine::Handle handle) const
{
    FrameLoop::Instance().Routines().WaitSeconds(*handle.promise().chain, seconds);
}

void WaitUntil::await_suspend(Routine::Handle handle) const
{
    FrameLoop::Instance().Routines().WaitCondition(*handle.promise().chain, condition);
}

bool RoutineHandle::IsRunning() const
{
    const auto chain = chain_.lock();
    return chain && !chain->finished;
}
