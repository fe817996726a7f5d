#include "platform/component/Component.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"

Component::Component(QQuickItem* parent)
    : QQuickItem(parent)
{}

Component::~Component()
{
    // Deleting the item detaches it from its parent, which can change its
    // visibility once this part of the object is gone: no hook may run then.
    disconnect(this, &QQuickItem::visibleChanged, this, &Component::ActiveChanged);
    FrameLoop::Instance().Unregister(this);
    FrameLoop::Instance().Routines().StopAll(this);
}

void Component::componentComplete()
{
    QQuickItem::componentComplete();
    FrameLoop::Instance().Register(this);
    connect(this, &QQuickItem::visibleChanged, this, &Component::ActiveChanged);
    if (IsActive())
        Wake();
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
