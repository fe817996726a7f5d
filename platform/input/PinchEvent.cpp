/*
 * Measures a pinch in world space, converting both fingers' screen points afresh on each call.
 */
#include "platform/input/PinchEvent.h"

#include "platform/input/ScreenSpace.h"

QVector2D PinchEvent::WorldCentre() const
{
    return (ScreenToWorld(window, positions[0]) + ScreenToWorld(window, positions[1])) / 2;
}

float PinchEvent::WorldDistance() const
{
    return (ScreenToWorld(window, positions[0]) - ScreenToWorld(window, positions[1])).length();
}
