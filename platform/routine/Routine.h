#pragma once

// moc cannot parse the standard coroutine header; it needs none of it.
#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class Component;
struct RoutineChain;

// A routine: a C++20 coroutine run by the frame loop. It is lazy: nothing runs
// until it is started on a component (`Component::StartRoutine`) or awaited by
// another routine, which starts it at once and resumes in the frame it ends.
// A failure (an exception) inside a routine ends it and every routine awaiting
// it; the outermost one logs the failure.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineChain* chain = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {}))
    {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return bool(handle_); }

    ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }
    ChildAwaiter operator co_await() & { return ChildAwaiter{handle_}; }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle)
        : handle_(handle)
    {}
    Handle handle_;
};

// Resumes the routine in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes the routine in the first frame whose game time is at least `seconds`
// after the moment of waiting (never in the same frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Goes on at once when `condition` already holds; otherwise checks it once per
// frame and resumes in the first frame in which it holds.
struct WaitUntil {
    // A constructor rather than aggregate initialisation: GCC 12 destroys an
    // aggregate awaiter temporary twice after the co_await, which double-frees
    // a condition whose captures live on the heap. The same compiler also
    // destroys twice the temporaries made for a call's arguments inside a
    // co_await (a lambda passed here, a list passed to a routine): await a
    // named object instead ("const WaitUntil ready(...); co_await ready;").
    WaitUntil(std::function<bool()> check)
        : condition(std::move(check))
    {}

    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// A started routine, as seen by whoever started it. Copies share the routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineChain> chain)
        : chain_(std::move(chain))
    {}

    // True until the routine has ended, failed or been stopped.
    bool IsRunning() const;

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineChain> chain_;
};
