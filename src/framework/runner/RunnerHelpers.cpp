/*
 * Small helpers for item activation and for waits that suspend a routine instead of blocking the
 * caller.
 */
#include "framework/runner/RunnerHelpers.h"

#include "platform/component/Component.h"
#include "platform/scene/Transform.h"

namespace {

// Parameters are taken by value, so the coroutine frame keeps the action alive after CallAfter
// returns.
Routine WaitThen(std::function<void()> action, float seconds)
{
    co_await WaitSeconds{seconds};
    if (action)
        action();
}

} // namespace

void SetActiveSafe(QQuickItem* item, bool active)
{
    if (ActiveSelf(item) != active)
        SetActive(item, active);
}

RoutineHandle CallAfter(Component* component, std::function<void()> action, float seconds)
{
    return component->StartRoutine(WaitThen(std::move(action), seconds));
}

Routine WaitFinish(TweenHandle tween)
{
    co_await tween;
}
