#include "platform/component/Component.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"

Component::Component(QQuickItem* parent)
    : QQuickItem(parent)
{}

Component::~Component()
{
    // Deleting the item detaches it from its parent, which can change its
    // visibility once this part of the object is gone: by then itemChange is
    // the plain item's, so no hook runs.
    FrameLoop::Instance().Unregister(this);
    FrameLoop::Instance().Routines().StopAll(this);
}

void Component::componentComplete()
{
    QQuickItem::componentComplete();
    FrameLoop::Instance().Register(this);
    complete_ = true;
    if (IsActive())
        Wake();
}

void Component::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Told here, as visibleChanged is emitted, rather than by a connection:
    // a big game has thousands of components, and each connection costs.
    if (change == ItemVisibleHasChanged && complete_)
        ActiveChanged();
}

void Component::Wake()
{
    awake_ = true;
    Awake();
    if (IsActive() && !destroyed_) {
        enabled_ = true;
        OnEnable();
    }
}

void Component::ActiveChanged()
{
    if (destroyed_)
        return;
    if (IsActive()) {
        if (!awake_) {
            Wake();
        } else if (!enabled_) {
            enabled_ = true;
            OnEnable();
        }
    } else if (enabled_) {
        enabled_ = false;
        StopAllRoutines();
        OnDisable();
    }
}

void Component::RunStart()
{
    started_ = true;
    Start();
}

void Component::RunDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (enabled_) {
        enabled_ = false;
        StopAllRoutines();
        OnDisable();
    }
    if (awake_)
        OnDestroy();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!IsActive() || destroyed_) {
        Log::Error(u"Routine couldn't be started because {0} is inactive", objectName());
        return {};
    }
    return FrameLoop::Instance().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    FrameLoop::Instance().Routines().Stop(handle);
}

void Component::StopAllRoutines()
{
    FrameLoop::Instance().Routines().StopAll(this);
}
