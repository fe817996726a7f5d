/*
 * Routes one event to the item that implements the matching handler interface. Each of the six
 * senders passes a lambda to Send, which finds the nearest enabled implementer from the target
 * upward and calls it. The two lookups below call no handler: FindDragHandler chooses a gesture's
 * drag item, and HasAnyHandler serves raycasting. Nothing is stored between calls.
 */
#include "platform/input/PointerHandlers.h"

#include "platform/input/PinchEvent.h"

#include <QPointer>
#include <QQuickItem>

namespace {

// The item is held in a QPointer, which turns null when a QQuickItem is destroyed, so the value
// returned after the call is never a dangling pointer.
template <class Handler, class Call>
QQuickItem* Send(QQuickItem* target, Call call)
{
    // A handler may delete its own item: then there is nothing to return.
    QPointer<QQuickItem> item = PointerDispatch::FindHandler<Handler>(target);
    if (item)
        call(*dynamic_cast<Handler*>(item.data()));
    return item;
}

} // namespace

QQuickItem* PointerDispatch::PointerDown(QQuickItem* target, PointerEvent& event)
{
    return Send<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

QQuickItem* PointerDispatch::PointerUp(QQuickItem* target, PointerEvent& event)
{
    return Send<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
}

QQuickItem* PointerDispatch::Click(QQuickItem* target, PointerEvent& event)
{
    return Send<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
}

QQuickItem* PointerDispatch::BeginDrag(QQuickItem* target, PointerEvent& event)
{
    return Send<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
}

QQuickItem* PointerDispatch::Drag(QQuickItem* target, PointerEvent& event)
{
    return Send<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(event); });
}

QQuickItem* PointerDispatch::EndDrag(QQuickItem* target, PointerEvent& event)
{
    return Send<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.OnEndDrag(event); });
}

// One walk tests all three interfaces together, so a near item with only IEndDragHandler wins over
// a farther ancestor that implements IDragHandler.
QQuickItem* PointerDispatch::FindDragHandler(QQuickItem* target)
{
    for (QQuickItem* item = target; item; item = item->parentItem()) {
        if (!item->isEnabled())
            continue;
        if (dynamic_cast<IBeginDragHandler*>(item) || dynamic_cast<IDragHandler*>(item)
            || dynamic_cast<IEndDragHandler*>(item))
            return item;
    }
    return nullptr;
}

// Enabled state is ignored here, so a disabled handler item still counts as a raycast target and
// hides what lies below it.
bool PointerDispatch::HasAnyHandler(const QQuickItem* item)
{
    return dynamic_cast<const IPointerDownHandler*>(item) || dynamic_cast<const IPointerUpHandler*>(item)
        || dynamic_cast<const IPointerClickHandler*>(item) || dynamic_cast<const IBeginDragHandler*>(item)
        || dynamic_cast<const IDragHandler*>(item) || dynamic_cast<const IEndDragHandler*>(item)
        || dynamic_cast<const IScrollHandler*>(item) || dynamic_cast<const IPinchHandler*>(item);
}
