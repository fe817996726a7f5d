/*
 * Runs the frame in a fixed order over one list of components and one queue of items to delete.
 * Hooks may register, unregister or destroy while a pass is running, so the list is only nulled or
 * appended to during the passes and closed up after them, and deletion waits for the end of the
 * step. Exceptions from component hooks are logged here and do not stop the pass.
 */
#include "platform/loop/FrameLoop.h"

#include "platform/component/Component.h"
#include "platform/log/Log.h"
#include "platform/util/TypeName.h"

#include <QQuickItem>

#include <exception>

namespace {

// Parents come before their children. The pointers are guarded because a hook run later may delete
// a component already collected.
void CollectComponents(QQuickItem* item, std::vector<QPointer<Component>>& out)
{
    if (auto* component = qobject_cast<Component*>(item))
        out.emplace_back(component);
    for (QQuickItem* child : item->childItems())
        CollectComponents(child, out);
}

// A failing hook is logged and the frame goes on, as an engine keeps running
// when one component throws.
template <class Hook>
void RunGuarded(Component* component, const Hook& hook)
{
    try {
        hook();
    } catch (const std::exception& e) {
        Log::Error(u"{0} failed: {1}", ShortTypeName(typeid(*component)), e.what());
    } catch (...) {
        Log::Error(u"{0} failed", ShortTypeName(typeid(*component)));
    }
}

} // namespace

FrameLoop& FrameLoop::Instance()
{
    static FrameLoop loop;
    return loop;
}

FrameLoop::FrameLoop()
    : routines_(clock_)
    , tweens_(clock_)
{}

// The clock must advance first, so that components, routines and tweens all see the same time for
// this frame.
void FrameLoop::Step(float seconds, double realSeconds)
{
    clock_.Advance(seconds, realSeconds);
    StartAndUpdateComponents();
    routines_.RunPass();
    tweens_.RunPass();
    DeleteDestroyed();
}

void FrameLoop::RunFrames(int frames, float secondsPerFrame)
{
    for (int i = 0; i < frames; ++i)
        Step(secondsPerFrame);
}

void FrameLoop::RunFor(float seconds, float secondsPerFrame)
{
    // Whole frames are run, so the end can be overshot: at time scale 1, 0.1 s in steps of 0.04 s
    // takes three frames and ends at 0.12. Zero or negative seconds run none.
    const double end = clock_.PreciseTime() + double(seconds);
    while (!clock_.HasReached(end))
        Step(secondsPerFrame);
}

void FrameLoop::StartAndUpdateComponents()
{
    // Components registered during this pass start in the next frame.
    const std::size_t count = components_.size();
    // Goes by index and reads the slot anew each time, since a hook may grow the vector, which
    // would break iterators, or null a later slot.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component && component->awake_ && !component->started_ && !component->destroyed_ && component->IsActive())
            RunGuarded(component, [component] { component->RunStart(); });
    }
    // A separate pass, so every start due this frame has run before the first update, and a
    // component started above is also updated in this frame.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component && component->updates_ && component->started_ && !component->destroyed_
            && component->IsActive())
            RunGuarded(component, [component] { component->RunUpdate(); });
    }
    Compact();
}

void FrameLoop::Compact()
{
    if (!cleared_)
        return;
    cleared_ = false;
    std::size_t kept = 0;
    // Closes up in place: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1. The write
    // position never passes the read position, so no unread entry is overwritten.
    for (Component* component : components_) {
        if (!component)
            continue;
        component->loopSlot_ = int(kept);
        components_[kept++] = component;
    }
    components_.resize(kept);
}

void FrameLoop::Destroy(QQuickItem* item)
{
    if (item)
        destroyed_.emplace_back(item);
}

void FrameLoop::DeleteDestroyed()
{
    while (!destroyed_.empty()) {
        std::vector<QPointer<QQuickItem>> batch;
        // Hooks below may call Destroy, which appends to destroyed_. Swapping keeps this walk
        // valid, and the outer loop deletes the newly queued items in the same frame.
        batch.swap(destroyed_);
        for (const QPointer<QQuickItem>& item : batch) {
            // Null when the item was queued twice or went with a parent deleted earlier.
            if (!item)
                continue;
            std::vector<QPointer<Component>> components;
            CollectComponents(item, components);
            for (const QPointer<Component>& component : components)
                if (component)
                    RunGuarded(component, [&component] { component->RunDestroy(); });
            delete item.data();
        }
    }
}

// Each component knows its slot in the list, so registering and leaving stay
// constant-time however many pieces a game has.
void FrameLoop::Register(Component* component)
{
    // A slot of -1 means not listed, so registering twice has no effect.
    if (component->loopSlot_ >= 0)
        return;
    component->loopSlot_ = int(components_.size());
    components_.push_back(component);
}

void FrameLoop::Unregister(Component* component)
{
    const int slot = component->loopSlot_;
    if (slot < 0)
        return;
    // Cleared, not erased: the update pass may be walking the list.
    components_[std::size_t(slot)] = nullptr;
    component->loopSlot_ = -1;
    cleared_ = true;
}

void FrameLoop::Reset()
{
    routines_.StopEverything();
    tweens_.KillAll();
    destroyed_.clear();
    // Components that outlive the reset must lose their slots: a stale one would make Register
    // ignore them and Unregister index into the emptied list.
    for (Component* component : components_)
        if (component)
            component->loopSlot_ = -1;
    components_.clear();
    cleared_ = false;
    clock_.Reset();
    targetFrameRate_ = 60;
}
