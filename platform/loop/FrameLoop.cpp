#include "platform/loop/FrameLoop.h"

#include "platform/component/Component.h"
#include "platform/log/Log.h"
#include "platform/util/TypeName.h"

#include <QQuickItem>

#include <algorithm>
#include <exception>

namespace {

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
    const double end = clock_.PreciseTime() + double(seconds);
    while (!clock_.HasReached(end))
        Step(secondsPerFrame);
}

void FrameLoop::StartAndUpdateComponents()
{
    // Components registered during this pass start in the next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component && component->awake_ && !component->started_ && !component->destroyed_ && component->IsActive())
            RunGuarded(component, [component] { component->RunStart(); });
    }
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (component && component->updates_ && component->started_ && !component->destroyed_
            && component->IsActive())
            RunGuarded(component, [component] { component->RunUpdate(); });
    }
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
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
        batch.swap(destroyed_);
        for (const QPointer<QQuickItem>& item : batch) {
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

void FrameLoop::Register(Component* component)
{
    if (std::find(components_.begin(), components_.end(), component) == components_.end())
        components_.push_back(component);
}

void FrameLoop::Unregister(Component* component)
{
    // Cleared, not erased: the update pass may be walking the list.
    std::replace(components_.begin(), components_.end(), component, static_cast<Component*>(nullptr));
}

void FrameLoop::Reset()
{
    routines_.StopEverything();
    tweens_.KillAll();
    destroyed_.clear();
    std::fill(components_.begin(), components_.end(), nullptr);
    components_.clear();
    clock_.Reset();
    targetFrameRate_ = 60;
}
