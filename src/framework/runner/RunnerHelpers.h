#pragma once

#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

#include <functional>

class Component;
class QQuickItem;

// Sets the item's own active flag only when it differs from `active`.
void SetActiveSafe(QQuickItem* item, bool active);

// Runs `action` after `seconds` of game time, on a routine owned by `component`
// (it stops with the component).
RoutineHandle CallAfter(Component* component, std::function<void()> action, float seconds);

// Waits, checking once per frame, while the tween is playing.
Routine WaitFinish(TweenHandle tween);
