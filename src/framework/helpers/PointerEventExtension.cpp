/*
 * Relates a pointer event to scene items: the two point helpers work in world coordinates, the hit
 * test in the item's own.
 */
#include "framework/helpers/PointerEventExtension.h"

#include "platform/input/PointerEvent.h"
#include "platform/input/ScreenSpace.h"
#include "platform/scene/Transform.h"

#include <QQuickItem>

QVector2D PointOfTouch(const PointerEvent* event)
{
    return event ? event->WorldPoint() : QVector2D();
}

QVector2D DistanceOfTouch(const QQuickItem* item, const PointerEvent* event)
{
    return PointOfTouch(event) - WorldPosition(item);
}

bool ContainsPointEvent(const QQuickItem* item, const PointerEvent* event)
{
    if (!event || !event->window)
        return false;
    // Converted from screen to window and then to item coordinates, so the item's scale and
    // rotation count.
    const QPointF scenePoint = ScreenToWindow(event->window, event->position);
    return item->contains(item->mapFromScene(scenePoint));
}
