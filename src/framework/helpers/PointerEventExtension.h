#pragma once

#include <QVector2D>

class PointerEvent;
class QQuickItem;

// The pointer's world point; (0, 0) without an event or a window.
QVector2D PointOfTouch(const PointerEvent* event);

// The pointer's world point less the item's world position: the grab offset
// of a drag, or where on a surface the finger is.
QVector2D DistanceOfTouch(const QQuickItem* item, const PointerEvent* event);

// Whether the item's rectangle contains the event's screen position.
bool ContainsPointEvent(const QQuickItem* item, const PointerEvent* event);
