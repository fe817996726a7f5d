/*
 * Keeps the started routines as chains and resumes the leaf of each one whose wait is over. Start
 * runs a routine to its first wait; the awaitables record that wait through the Wait methods, and
 * RunPass tests it with IsDue in later frames. Finish destroys a chain's routines at once, while
 * its list entry stays until RunPass sweeps it or StopEverything clears the list.
 */
#include "platform/routine/RoutineScheduler.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameClock.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

QString Describe(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine)
{
    if (!routine)
        return {};
    auto chain = std::make_shared<RoutineChain>();
    chain->owner = owner;
    chain->root = std::move(routine);
    // The promise holds a plain pointer to the chain. It stays valid as the list grows because the
    // list moves shared pointers, not the chain itself.
    chain->root.handle_.promise().chain = chain.get();
    chain->leaf = chain->root.handle_;
    // Listed before its first run, so a StopAll called from inside the routine already finds it.
    chains_.push_back(chain);
    Resume(chain);
    return RoutineHandle(chain);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineChain>& chain)
{
    // Cleared before resuming, because the routine records its next wait while it runs.
    chain->wait = RoutineChain::Wait::None;
    chain->running = true;
    chain->leaf.resume();
    chain->running = false;
    if (chain->finished) {
        // The failure lives in the root's frame, so it is logged before Finish destroys that
        // frame.
        if (const auto& failure = chain->root.handle_.promise().failure)
            Log::Error(u"Routine failed: {0}", Describe(failure));
        Finish(*chain);
    } else if (chain->stopRequested) {
        Finish(*chain);
    }
}

// The flags are set before the local root is destroyed at the end of the scope, so destructors in
// the routine that ask about this chain already see it finished.
void RoutineScheduler::Finish(RoutineChain& chain)
{
    chain.finished = true;
    chain.wait = RoutineChain::Wait::None;
    chain.condition = nullptr;
    chain.leaf = {};
    // Destroying the root frame destroys every routine it was awaiting.
    Routine root = std::move(chain.root);
}

void RoutineScheduler::Stop(const RoutineHandle& handle)
{
    const auto chain = handle.chain_.lock();
    if (!chain || chain->finished)
        return;
    if (chain->running)
        chain->stopRequested = true; // it cannot be destroyed while it runs; it ends at its next wait
    else
        Finish(*chain);
}

void RoutineScheduler::StopAll(const Component* owner)
{
    // An index and a copied pointer stay valid even if destroying a routine starts another and the
    // list grows.
    for (std::size_t i = 0; i < chains_.size(); ++i) {
        const auto chain = chains_[i];
        if (chain->owner == owner)
            Stop(RoutineHandle(chain));
    }
}

void RoutineScheduler::StopEverything()
{
    // A chain that is running is just marked here. Its caller's shared pointer keeps it alive past
    // the clear, and Resume finishes it when it next suspends.
    for (std::size_t i = 0; i < chains_.size(); ++i)
        Stop(RoutineHandle(chains_[i]));
    chains_.clear();
}

bool RoutineScheduler::IsDue(const RoutineChain& chain) const
{
    // A wait recorded in frame 10 has resumeFrame 11, so it is not due for the rest of frame 10,
    // and its condition is not called before frame 11.
    if (chain.finished || chain.running || clock_.FrameCount() < chain.resumeFrame)
        return false;
    switch (chain.wait) {
    case RoutineChain::Wait::None: return false;
    case RoutineChain::Wait::Frame: return true;
    case RoutineChain::Wait::Seconds: return clock_.HasReached(chain.resumeTime);
    case RoutineChain::Wait::Condition: return chain.condition();
    }
    return false;
}

void RoutineScheduler::RunPass()
{
    // Routines started during the pass wait at least until the next frame, so
    // iterating by index over a growing list is safe.
    for (std::size_t i = 0; i < chains_.size(); ++i) {
        const auto chain = chains_[i];
        bool due = false;
        try {
            due = IsDue(*chain);
        } catch (...) {
            // A condition the routine waits for failed: that ends the routine.
            Log::Error(u"Routine failed: {0}", Describe(std::current_exception()));
            Finish(*chain);
        }
        if (due)
            Resume(chain);
    }
    // Finished chains are swept after the loop, as erasing inside it would shift the indexes and
    // skip routines.
    chains_.erase(
        std::remove_if(chains_.begin(), chains_.end(), [](const auto& c) { return c->finished; }), chains_.end());
}

void RoutineScheduler::WaitFrame(RoutineChain& chain)
{
    chain.wait = RoutineChain::Wait::Frame;
    chain.resumeFrame = clock_.FrameCount() + 1;
}

void RoutineScheduler::WaitSeconds(RoutineChain& chain, float seconds)
{
    chain.wait = RoutineChain::Wait::Seconds;
    chain.resumeFrame = clock_.FrameCount() + 1;
    // With zero or negative seconds the time is already reached, and resumeFrame still holds the
    // routine until the next frame.
    chain.resumeTime = clock_.PreciseTime() + double(seconds);
}

void RoutineScheduler::WaitCondition(RoutineChain& chain, std::function<bool()> condition)
{
    chain.wait = RoutineChain::Wait::Condition;
    chain.resumeFrame = clock_.FrameCount() + 1;
    chain.condition = std::move(condition);
}
