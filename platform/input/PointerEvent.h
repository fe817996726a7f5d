#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVector2D>

// One pointer gesture (a mouse press to its release, or one touch), updated in
// place as the pointer moves: every handler of the gesture gets the same
// object. Positions are screen points in physical pixels with the origin at the
// window's bottom-left and y up. The item pointers clear themselves when their
// item is deleted mid-gesture. Owned by the input layer; valid until the
// gesture ends, so keep no pointer to it past the final handler call.
class PointerEvent {
public:
    PointerEvent() = default;
    // Copies would miss the updates of the gesture and any hand-over.
    PointerEvent(const PointerEvent&) = delete;
    PointerEvent& operator=(const PointerEvent&) = delete;

    // -1 for the mouse, the touch point's id for a touch.
    int pointerId = -1;
    // Where the pointer is now, where it went down, and its motion since the last event.
    QPointF position;
    QPointF pressPosition;
    QPointF delta;
    // A mouse wheel's turn in notches (the angle delta / 120), positive y away
    // from the user; zero for every event but a scroll.
    QPointF scrollDelta;

    // The item that took the press (its down handler, or else its click handler).
    QPointer<QQuickItem> pointerPress;
    // The item the drag events go to; game code may set it to hand the gesture over.
    // Events are delivered to exactly this item, so set it to the handler itself.
    QPointer<QQuickItem> pointerDrag;
    // The topmost raycast target under the pointer at the last event.
    QPointer<QQuickItem> pointerCurrentRaycast;

    // Whether the gesture has moved past the drag threshold and begun a drag.
    bool dragging = false;
    // Whether a release may still be a click (cleared when a drag takes over from the press).
    bool eligibleForClick = false;

    // The window the gesture happens in; nothing for an event made by hand.
    QPointer<QQuickWindow> window;

    // The pointer's position as a world point (the world root's frame, y up);
    // (0, 0) when the event belongs to no window.
    QVector2D WorldPoint() const;
    // The last motion in world units; (0, 0) when the event belongs to no window.
    QVector2D WorldDelta() const;
};
