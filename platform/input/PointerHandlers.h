#pragma once

#include "platform/input/PointerEvent.h"

class QQuickItem;

// Pointer handler interfaces. A component implements the ones it cares about
// next to its item base (class Piece : public Component, public IDragHandler
// ...); the input layer finds them on the item under the pointer or its
// nearest ancestor that has them.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

// Takes the mouse wheel over the item; the event carries scrollDelta.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

// Sends one pointer event to the handler on `target` or its nearest ancestor,
// skipping disabled items (QQuickItem::isEnabled() false). Each call returns
// the item that handled the event, or nothing when none did (or the handler
// deleted its item). Game code uses
// these to hand a gesture over mid-drag:
//   PointerDispatch::EndDrag(list, event);
//   event.pointerDrag = piece;
//   PointerDispatch::BeginDrag(piece, event);
class PointerDispatch {
public:
    static QQuickItem* PointerDown(QQuickItem* target, PointerEvent& event);
    static QQuickItem* PointerUp(QQuickItem* target, PointerEvent& event);
    static QQuickItem* Click(QQuickItem* target, PointerEvent& event);
    static QQuickItem* BeginDrag(QQuickItem* target, PointerEvent& event);
    static QQuickItem* Drag(QQuickItem* target, PointerEvent& event);
    static QQuickItem* EndDrag(QQuickItem* target, PointerEvent& event);

    // The nearest enabled item from `target` upward that implements `Handler`; nothing if none.
    template <class Handler>
    static QQuickItem* FindHandler(QQuickItem* target)
    {
        for (QQuickItem* item = target; item; item = item->parentItem()) {
            if (item->isEnabled() && dynamic_cast<Handler*>(item))
                return item;
        }
        return nullptr;
    }
    // The nearest enabled item from `target` upward with any of the drag handlers.
    static QQuickItem* FindDragHandler(QQuickItem* target);
    // Whether the item implements any pointer handler interface.
    static bool HasAnyHandler(const QQuickItem* item);
};
