#pragma once

class Draggable;
class PieceView;
class PointerEvent;

// Told of every drag of the pieces it observes. The draggable passed is the one
// that handled the event after forwarding: a group's root. Taps are not forwarded.
class DraggableObserver {
public:
    virtual ~DraggableObserver() = default;
    virtual void OnDrag(Draggable& draggable, PointerEvent& event) = 0;
    virtual void OnBeginDrag(Draggable& draggable, PointerEvent& event) = 0;
    virtual void OnEndDrag(Draggable& draggable, PointerEvent& event) = 0;
    // A tap on a piece: `draggable` is the tapped piece's own, not its root's.
    virtual void OnTap(Draggable&, PointerEvent&) {}
};
