/*
 * Converts the gesture's screen points to world space; WorldDelta subtracts two converted points,
 * cancelling any fixed offset.
 */
#include "platform/input/PointerEvent.h"

#include "platform/input/ScreenSpace.h"

QVector2D PointerEvent::WorldPoint() const
{
    return ScreenToWorld(window, position);
}

QVector2D PointerEvent::WorldDelta() const
{
    if (!window)
        return {};
    return ScreenToWorld(window, position) - ScreenToWorld(window, position - delta);
}
