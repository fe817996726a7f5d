#pragma once

class Draggable;
class PieceView;
class PointerEvent;

// Told of every drag of the pieces it observes. The draggable passed is the one
// that handled the event after forwarding: a group's root.
class DraggableObserver {
public:
    virtual ~DraggableObserver() = default;
    virtual void OnDrag(Draggable& draggable, PointerEvent& event) = 0;
    virtual void OnBeginDrag(Draggable& draggable, PointerEvent& event) = 0;
    virtual void OnEndDrag(Draggable& draggable, PointerEvent& event) = 0;
};
