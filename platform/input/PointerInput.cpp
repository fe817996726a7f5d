/*
 * Filters a window's events and turns them into gestures, one shared PointerEvent per pointer that
 * is down, kept in gestures_. Press creates the entry, Move and Release work on the stored one,
 * and Release or Cancel removes it; a pinch borrows two entries while it lasts. Handlers run
 * synchronously and may end the gesture, detach the input or delete it. The methods therefore hold
 * the event by shared pointer, watch this object through a QPointer, and check both after a
 * handler call before touching the gesture again.
 */
#include "platform/input/PointerInput.h"

#include "platform/input/BackKey.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/Raycast.h"
#include "platform/input/ScreenSpace.h"

#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include <vector>

namespace {

// The mouse shares gestures_ with the touches under this key, which is why TakeTouch skips a point
// with the same id.
constexpr int kMouse = -1;

// Being a QPointer, it reads as null once the input it names is destroyed.
QPointer<PointerInput>& Live()
{
    static QPointer<PointerInput> input;
    return input;
}

// Sends to exactly `item`, as the gesture stored it: a handler that was
// disabled or deleted since gets nothing, and no ancestor gets it instead.
template <class Handler, class Call>
void Deliver(QQuickItem* item, Call call)
{
    if (!item || !item->isEnabled())
        return;
    if (auto* handler = dynamic_cast<Handler*>(item))
        call(*handler);
}

// Either sign is enough: Qt marks the event as synthesized, or the event comes from a touch screen
// device.
bool FromTouch(const QMouseEvent* event)
{
    const QPointingDevice* device = event->pointingDevice();
    return event->source() != Qt::MouseEventNotSynthesized
        || (device && device->type() == QInputDevice::DeviceType::TouchScreen);
}

} // namespace

PointerInput::PointerInput(QObject* parent)
    : QObject(parent)
{}

PointerInput::~PointerInput()
{
    Detach();
}

PointerInput* PointerInput::Instance()
{
    return Live();
}

void PointerInput::Attach(QQuickWindow* window)
{
    // Runs even when the window is the same one, so attaching again drops the gestures and pinch
    // of the earlier attachment.
    Detach();
    window_ = window;
    if (!window)
        return;
    window->installEventFilter(this);
    Live() = this;
    BackKey::Reset();
}

void PointerInput::Detach()
{
    // The QPointer is null if the window was destroyed first; then there is no filter left to
    // remove.
    if (window_)
        window_->removeEventFilter(this);
    window_ = nullptr;
    gestures_.clear();
    pinch_.reset();
    pinchHandler_ = nullptr;
    // Another input may have attached since, and its registration must survive this one's
    // detaching.
    if (Live() == this)
        Live() = nullptr;
}

void PointerInput::SetSuspended(bool suspended)
{
    if (suspended_ == suspended)
        return;
    // Set before CancelAll, so a handler that calls SetSuspended(true) again returns at once, and
    // events arriving during the cancelling already pass through.
    suspended_ = suspended;
    if (suspended)
        CancelAll();
}

// The pointer is borrowed from the gesture's shared pointer, so callers must not keep it after the
// gesture ends.
PointerEvent* PointerInput::Gesture(int pointerId) const
{
    return FindGesture(pointerId).get();
}

PointerInput::GesturePtr PointerInput::FindGesture(int pointerId) const
{
    const auto found = gestures_.find(pointerId);
    return found == gestures_.end() ? nullptr : found->second;
}

bool PointerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (suspended_ || !window_ || watched != window_)
        return false;
    // Tested before the switch, so a back key event is consumed whatever its type; other keys fall
    // to the default case and go on to Qt Quick.
    if (BackKey::IsBackKeyEvent(event)) {
        BackKey::Take(event);
        event->accept();
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        event->accept();
        TakeMouse(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Wheel:
        event->accept();
        TakeWheel(static_cast<QWheelEvent*>(event));
        return true;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        event->accept();
        TakeTouch(static_cast<QTouchEvent*>(event));
        return true;
    default: return false;
    }
}

void PointerInput::TakeMouse(QMouseEvent* event)
{
    // The touch that Qt made it from is handled as a touch.
    if (FromTouch(event))
        return;
    const QPointF point = event->scenePosition();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton)
            Press(kMouse, point);
        break;
    case QEvent::MouseMove: Move(kMouse, point); break;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton)
            Release(kMouse, point);
        break;
    default: break; // a double click's press already began its gesture
    }
}

void PointerInput::TakeTouch(QTouchEvent* event)
{
    QPointer<PointerInput> self(this);
    if (event->type() == QEvent::TouchCancel) {
        // Ids are copied first because Cancel erases from gestures_, which would invalidate the
        // loop's iterator. The mouse gesture is left alone.
        std::vector<int> touches;
        for (const auto& [id, gesture] : gestures_) {
            if (id != kMouse)
                touches.push_back(id);
        }
        for (int id : touches) {
            Cancel(id);
            if (!self)
                return;
        }
        return;
    }
    for (const QEventPoint& point : event->points()) {
        if (point.id() == kMouse)
            continue;
        switch (point.state()) {
        case QEventPoint::State::Pressed:
            Press(point.id(), point.scenePosition());
            // The pinch test needs the drag item that Press stores last, so it can only run after
            // Press has returned.
            if (self && window_)
                TryBeginPinch(point.id());
            break;
        case QEventPoint::State::Updated: Move(point.id(), point.scenePosition()); break;
        case QEventPoint::State::Released: Release(point.id(), point.scenePosition()); break;
        default: break;
        }
        // One touch event can carry several points; the rest are dropped once a handler has
        // deleted or detached this input.
        if (!self || !window_)
            return;
    }
}

void PointerInput::TakeWheel(QWheelEvent* event)
{
    const QPointF point = event->position();
    QQuickItem* hit = RaycastTopmost(window_, point);
    QQuickItem* handler = PointerDispatch::FindHandler<IScrollHandler>(hit);
    if (!handler)
        return;
    PointerEvent scroll;
    scroll.window = window_;
    scroll.position = scroll.pressPosition = WindowToScreen(window_, point);
    scroll.pointerCurrentRaycast = hit;
    // Qt gives the angle in eighths of a degree, and a common wheel notch is 15 degrees, or 120
    // units. An angle of 240 thus becomes 2.0.
    scroll.scrollDelta = QPointF(event->angleDelta()) / 120.0;
    Deliver<IScrollHandler>(handler, [&](IScrollHandler& h) { h.OnScroll(scroll); });
}

void PointerInput::Press(int pointerId, QPointF windowPoint)
{
    QPointer<PointerInput> self(this);
    // A press on a pointer that is still down: its release never came.
    if (gestures_.count(pointerId)) {
        Cancel(pointerId);
        if (!self || !window_)
            return;
    }
    auto event = std::make_shared<PointerEvent>();
    event->window = window_;
    event->pointerId = pointerId;
    event->position = event->pressPosition = WindowToScreen(window_, windowPoint);
    event->eligibleForClick = true;
    // Stored before any handler runs, so OnPointerDown can already look the gesture up and
    // current() has an entry to compare with.
    gestures_[pointerId] = event;
    // False once this input is gone or the gesture was ended or replaced. Comparing addresses is
    // reliable because the local shared pointer keeps the old event alive, so a new one cannot
    // take its address.
    const auto current = [&] { return self && Gesture(pointerId) == event.get(); };

    QPointer<QQuickItem> hit = RaycastTopmost(window_, windowPoint);
    event->pointerCurrentRaycast = hit;
    QPointer<QQuickItem> pressed = PointerDispatch::FindHandler<IPointerDownHandler>(hit);
    if (pressed) {
        Deliver<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(*event); });
        if (!current())
            return;
    } else {
        // Nothing is called yet; the click handler is only remembered so that Release can send it
        // the up and the click.
        pressed = PointerDispatch::FindHandler<IPointerClickHandler>(hit);
    }
    event->pointerPress = pressed;
    // The search starts again from the hit item after OnPointerDown; if that handler deleted the
    // item, the QPointer is null and no drag item is found.
    event->pointerDrag = PointerDispatch::FindDragHandler(hit);
}

void PointerInput::Move(int pointerId, QPointF windowPoint)
{
    const GesturePtr event = FindGesture(pointerId);
    // The mouse also moves with no button down; without a gesture there is nobody to tell.
    if (!event)
        return;
    QPointer<PointerInput> self(this);
    const auto current = [&] { return self && Gesture(pointerId) == event.get(); };

    UpdatePosition(*event, windowPoint);
    if (IsPinching(pointerId)) {
        MovePinch();
        return;
    }
    // After a pinch the finger still down has a null pointerDrag, so its moves stop here.
    if (event->delta.isNull() || !event->pointerDrag)
        return;
    if (!event->dragging) {
        const QPointF moved = event->position - event->pressPosition;
        // Squares are compared to avoid a root. With a threshold of 10, a move of (6, 7) gives 85
        // and waits, while (6, 8) gives 100 and begins the drag.
        if (QPointF::dotProduct(moved, moved) < qreal(dragThreshold_) * dragThreshold_)
            return;
        // The flag is set only after this call, so a gesture cancelled inside OnBeginDrag gets no
        // OnEndDrag. An item without IBeginDragHandler is skipped, yet the drag still starts.
        Deliver<IBeginDragHandler>(event->pointerDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(*event); });
        if (!current())
            return;
        event->dragging = true;
    }
    // A drag takes the gesture from a different pressed item: it is released and cannot click.
    if (event->pointerPress != event->pointerDrag) {
        Deliver<IPointerUpHandler>(event->pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(*event); });
        if (!current())
            return;
        event->eligibleForClick = false;
        event->pointerPress = nullptr;
    }
    // The move that starts a drag reaches this line too, so OnDrag follows OnBeginDrag at once.
    // pointerDrag is read afresh, so an item that a handler swapped in receives it.
    Deliver<IDragHandler>(event->pointerDrag, [&](IDragHandler& h) { h.OnDrag(*event); });
}

void PointerInput::Release(int pointerId, QPointF windowPoint)
{
    const GesturePtr event = FindGesture(pointerId);
    if (!event)
        return;
    QPointer<PointerInput> self(this);
    const auto current = [&] { return self && Gesture(pointerId) == event.get(); };

    // Refreshes the raycast as well, so the click test below judges the release point and not the
    // last move.
    UpdatePosition(*event, windowPoint);
    if (IsPinching(pointerId)) {
        // Beginning the pinch cleared this finger's press and drag items, so after OnEndPinch the
        // steps below normally just remove the gesture.
        EndPinch();
        if (!current())
            return;
    }
    // Taken before OnPointerUp, which receives the event and could change its raycast; the
    // QPointer also turns null if that handler deletes the item.
    const QPointer<QQuickItem> hit = event->pointerCurrentRaycast;
    Deliver<IPointerUpHandler>(event->pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(*event); });
    if (!current())
        return;
    // Dragging stays set through the click, so a handler that also drags can tell.
    if (event->eligibleForClick && event->pointerPress
        && PointerDispatch::FindHandler<IPointerClickHandler>(hit) == event->pointerPress) {
        Deliver<IPointerClickHandler>(event->pointerPress, [&](IPointerClickHandler& h) { h.OnPointerClick(*event); });
        if (!current())
            return;
    }
    EndDragAndForget(event, current);
}

void PointerInput::Cancel(int pointerId)
{
    const GesturePtr event = FindGesture(pointerId);
    if (!event)
        return;
    QPointer<PointerInput> self(this);
    const auto current = [&] { return self && Gesture(pointerId) == event.get(); };

    if (IsPinching(pointerId)) {
        EndPinch();
        if (!current())
            return;
    }
    // Cleared before the call, so OnPointerUp can tell a cancelled press from one that may still
    // click.
    event->eligibleForClick = false;
    Deliver<IPointerUpHandler>(event->pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(*event); });
    if (!current())
        return;
    EndDragAndForget(event, current);
}

// Works from a copy of the ids, since each Cancel changes the map; an id whose gesture a handler
// has meanwhile ended is simply ignored.
void PointerInput::CancelAll()
{
    QPointer<PointerInput> self(this);
    std::vector<int> pointers;
    for (const auto& [id, gesture] : gestures_)
        pointers.push_back(id);
    for (int id : pointers) {
        Cancel(id);
        if (!self)
            return;
    }
}

void PointerInput::EndDragAndForget(const GesturePtr& event, const std::function<bool()>& current)
{
    if (event->dragging) {
        Deliver<IEndDragHandler>(event->pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(*event); });
        if (!current())
            return;
    }
    Forget(event);
}

// A handler may have started a new gesture under the same id; comparing the events keeps that one
// in place.
void PointerInput::Forget(const GesturePtr& event)
{
    const auto found = gestures_.find(event->pointerId);
    if (found != gestures_.end() && found->second == event)
        gestures_.erase(found);
}

void PointerInput::UpdatePosition(PointerEvent& event, QPointF windowPoint)
{
    const QPointF screen = WindowToScreen(window_, windowPoint);
    // The delta is measured from the previous position, so it must be computed before the position
    // is overwritten.
    event.delta = screen - event.position;
    event.position = screen;
    event.pointerCurrentRaycast = RaycastTopmost(window_, windowPoint);
}

// Finds the one other touch, checks that both fingers belong to the same pinch handler, closes
// their two gestures, and only then creates the pinch. The mouse never takes part.
void PointerInput::TryBeginPinch(int pointerId)
{
    if (pinch_)
        return;
    const GesturePtr second = FindGesture(pointerId);
    GesturePtr first;
    for (const auto& [id, gesture] : gestures_) {
        if (id == kMouse || id == pointerId)
            continue;
        if (first)
            return; // a third finger is a gesture of its own
        first = gesture;
    }
    if (!first || !second)
        return;
    QQuickItem* handler = PointerDispatch::FindHandler<IPinchHandler>(second->pointerCurrentRaycast);
    // A finger that holds something else (a piece) keeps it: no pinch.
    const auto joins = [&](const PointerEvent& gesture) {
        // A finger with a drag item joins only if that item is the pinch handler itself; a finger
        // without one is judged by what it is over.
        return gesture.pointerDrag
            ? gesture.pointerDrag == handler
            : PointerDispatch::FindHandler<IPinchHandler>(gesture.pointerCurrentRaycast) == handler;
    };
    if (!handler || !joins(*first) || !joins(*second))
        return;

    QPointer<PointerInput> self(this);
    const QPointer<QQuickItem> target(handler);
    // The older touch is closed first. Both gestures stay in the map with their items cleared, so
    // lifting the fingers later sends no second OnPointerUp or OnEndDrag.
    for (const GesturePtr& gesture : {first, second}) {
        const auto current = [&] { return self && Gesture(gesture->pointerId) == gesture.get(); };
        gesture->eligibleForClick = false;
        if (gesture->dragging) {
            Deliver<IEndDragHandler>(gesture->pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(*gesture); });
            if (!current())
                return;
            gesture->dragging = false;
        }
        Deliver<IPointerUpHandler>(gesture->pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(*gesture); });
        if (!current())
            return;
        gesture->pointerPress = nullptr;
        gesture->pointerDrag = nullptr;
    }
    if (!target)
        return;
    // Created after the closing calls, so a gesture cancelled inside one of them does not count as
    // pinching and sends no OnEndPinch.
    pinch_ = std::make_shared<PinchEvent>();
    pinch_->window = window_;
    // Ids and positions share an index, with the older touch at 0; MovePinch relies on this
    // pairing.
    pinch_->pointerIds = {first->pointerId, second->pointerId};
    pinch_->positions = {first->position, second->position};
    pinchHandler_ = target;
    // This extra reference keeps the event alive if the handler ends the pinch from inside
    // OnBeginPinch.
    const std::shared_ptr<PinchEvent> pinch = pinch_;
    Deliver<IPinchHandler>(target, [&](IPinchHandler& h) { h.OnBeginPinch(*pinch); });
}

bool PointerInput::IsPinching(int pointerId) const
{
    return pinch_ && (pinch_->pointerIds[0] == pointerId || pinch_->pointerIds[1] == pointerId);
}

void PointerInput::MovePinch()
{
    const std::shared_ptr<PinchEvent> pinch = pinch_;
    for (std::size_t finger = 0; finger < pinch->pointerIds.size(); ++finger) {
        // Both fingers are read again although one moved; a finger whose gesture is gone keeps its
        // last position.
        if (const GesturePtr gesture = FindGesture(pinch->pointerIds[finger]))
            pinch->positions[finger] = gesture->position;
    }
    Deliver<IPinchHandler>(pinchHandler_, [&](IPinchHandler& h) { h.OnPinch(*pinch); });
}

void PointerInput::EndPinch()
{
    // The members are emptied before the handler is called, so a Cancel from inside OnEndPinch, or
    // the other finger's later release, finds no pinch and cannot end it twice.
    const std::shared_ptr<PinchEvent> pinch = std::move(pinch_);
    const QPointer<QQuickItem> handler = pinchHandler_;
    pinch_.reset();
    pinchHandler_ = nullptr;
    Deliver<IPinchHandler>(handler, [&](IPinchHandler& h) { h.OnEndPinch(*pinch); });
}
