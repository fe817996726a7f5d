/*
 * Drains queued work once per frame. MainThread files an action under one of two mutexes; Update
 * starts waiting background work, then runs immediate actions, then due delayed ones. Both action
 * passes take their work out under the lock and run it after unlocking, so an action can call
 * MainThread without deadlocking.
 */
#include "framework/runner/RunnerBridge.h"

#include "framework/registry/Ref.h"
#include "framework/runner/Runner.h"
#include "platform/loop/FrameLoop.h"

#include <cmath>
#include <exception>
#include <limits>

namespace {

// A failing action is logged and the rest of its pass still runs, so one
// broken callback never silently drops the completions queued behind it.
void RunGuarded(const RunnerBridge::Action& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(u"Main thread action failed: {0}", e.what());
    } catch (...) {
        Log::Error(u"Main thread action failed");
    }
}

} // namespace

void RunnerBridge::Awake()
{
    Ref::Set<RunnerBridge>(this);
}

void RunnerBridge::MainThread(Action action, float time)
{
    // Zero fails this test and goes to the immediate queue; a negative time passes it and is
    // compared with the clock like any other.
    if (std::fabs(time) > std::numeric_limits<float>::denorm_min()) {
        std::lock_guard lock(delayedLock_);
        queueDelayed_.push_back(DelayedQueueItem::Make(std::move(action), time));
    } else {
        std::lock_guard lock(queuesLock_);
        queues_.push_back(std::move(action));
    }
}

void RunnerBridge::Update()
{
    RunPendingBackgroundPass();
    RunActionPass();
    RunDelayedPass();
}

void RunnerBridge::RunPendingBackgroundPass()
{
    // Without the slot check, RunAsync would queue the action again, behind later ones.
    if (queueAsync_.empty() || !Runner::CanRunAsync())
        return;
    Action action = std::move(queueAsync_.front());
    queueAsync_.erase(queueAsync_.begin());
    Runner::RunAsync(std::move(action));
}

void RunnerBridge::RunActionPass()
{
    currentActions_.clear();
    {
        std::lock_guard lock(queuesLock_);
        // Actions added while this pass runs land in the swapped-in empty vector and wait for the
        // next frame.
        currentActions_.swap(queues_);
    }
    for (const Action& action : currentActions_)
        if (action)
            RunGuarded(action);
}

void RunnerBridge::RunDelayedPass()
{
    const float now = FrameLoop::Instance().Clock().Time();
    currentDelayed_.clear();
    {
        std::lock_guard lock(delayedLock_);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < queueDelayed_.size(); ++i) {
            // Due actions run in queue order, not by time: with 8 then 3 queued and the clock at
            // 10, 8 runs first.
            if (queueDelayed_[i].time <= now)
                currentDelayed_.push_back(std::move(queueDelayed_[i]));
            else
                queueDelayed_[kept++] = std::move(queueDelayed_[i]);
        }
        queueDelayed_.resize(kept);
    }
    for (const DelayedQueueItem& item : currentDelayed_)
        if (item.action)
            RunGuarded(item.action);
}
