/*
 * Runs posted callbacks one at a time on a thread started by the first post. One mutex guards the
 * queue and both flags; the worker releases it while a callback runs, so callbacks may post more.
 * Destruction lets queued events finish before joining.
 */
#include "platform/ads/EventThread.h"

EventThread::~EventThread()
{
    {
        const std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void EventThread::Post(std::function<void()> event)
{
    {
        const std::lock_guard guard(lock_);
        events_.push_back(std::move(event));
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void EventThread::WaitForIdle()
{
    std::unique_lock guard(lock_);
    if (std::this_thread::get_id() == thread_.get_id())
        return;
    idle_.wait(guard, [this] { return events_.empty() && !running_; });
}

void EventThread::Run()
{
    std::unique_lock guard(lock_);
    while (true) {
        wake_.wait(guard, [this] { return stopping_ || !events_.empty(); });
        // Stopping alone does not end the loop; the thread leaves only once the queue is empty.
        if (events_.empty())
            return;
        std::function<void()> event = std::move(events_.front());
        events_.pop_front();
        // Marks an event already off the queue but unfinished, which WaitForIdle would otherwise
        // take for idle.
        running_ = true;
        guard.unlock();
        // An event's failure stays on this thread, as a vendor SDK's would.
        try {
            event();
        } catch (...) {
        }
        guard.lock();
        running_ = false;
        if (events_.empty())
            idle_.notify_all();
    }
}
