#pragma once

#include "platform/input/PinchEvent.h"
#include "platform/input/PointerEvent.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <map>
#include <memory>

class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

// The game's pointer event system, engine style. Attached to a window, it
// takes the window's mouse and touch events before Qt Quick sees them and
// turns each gesture (the left mouse button, or one touch) into pointer
// handler calls at once:
//   press    OnPointerDown to the handler under the pointer (pointerPress: that
//            item, or else the click handler there); pointerDrag = the drag
//            handler there;
//   move     once the pointer is DragThreshold() physical pixels from where it
//            went down, OnBeginDrag to pointerDrag (and OnPointerUp to a
//            different pointerPress, which then can no longer click); while
//            dragging, OnDrag to pointerDrag on every move;
//   release  OnPointerUp to pointerPress, OnPointerClick to it when it is
//            still eligible and is the click handler under the release point,
//            OnEndDrag to pointerDrag when dragging.
// Events go to exactly the item stored in the gesture, and only while it is
// enabled. The back key's events are taken here too (see BackKey). Touches
// each make their own gesture; mouse events Qt synthesizes from touches are
// dropped.
//   wheel    OnScroll to the scroll handler under the pointer, with an event of
//            its own (no gesture);
//   pinch    when a second touch goes down while exactly one other is down and
//            both are over the same pinch handler, neither dragging anything
//            else, both gestures end (OnEndDrag, OnPointerUp, no click) and
//            become one pinch: OnBeginPinch, OnPinch on every move of either,
//            OnEndPinch when either is lifted; the other finger does nothing
//            more until it is lifted too.
class PointerInput : public QObject {
    Q_OBJECT

public:
    explicit PointerInput(QObject* parent = nullptr);
    ~PointerInput() override;

    // The most recently attached input that is still attached; nothing if none.
    static PointerInput* Instance();

    // Starts taking `window`'s input (detaching from any earlier window) and
    // forgets any back key press.
    void Attach(QQuickWindow* window);
    // Stops taking input; gestures in progress are dropped without further calls.
    void Detach();
    QQuickWindow* Window() const { return window_; }

    // Physical pixels a pointer must move from its press to begin a drag; 10 by default.
    int DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels) { dragThreshold_ = pixels; }

    // While suspended every event passes through to Qt Quick untouched (the
    // debug overlay's controls need them). Suspending ends the gestures in
    // progress: OnPointerUp and OnEndDrag as for a release, but no click.
    bool IsSuspended() const { return suspended_; }
    void SetSuspended(bool suspended);

    // The gesture of a pointer that is down (-1: the mouse); nothing if it is up.
    PointerEvent* Gesture(int pointerId) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using GesturePtr = std::shared_ptr<PointerEvent>;

    void TakeMouse(QMouseEvent* event);
    void TakeTouch(QTouchEvent* event);
    void TakeWheel(QWheelEvent* event);

    void Press(int pointerId, QPointF windowPoint);
    void Move(int pointerId, QPointF windowPoint);
    void Release(int pointerId, QPointF windowPoint);
    // Ends a gesture without a release point: up and end-drag, no click.
    void Cancel(int pointerId);
    void CancelAll();
    GesturePtr FindGesture(int pointerId) const;
    // The end of a gesture: OnEndDrag when it was dragging, then Forget, unless
    // a handler already replaced or ended it (`current` turns false).
    void EndDragAndForget(const GesturePtr& event, const std::function<bool()>& current);
    // Removes the gesture if `event` is still the one stored for its pointer.
    void Forget(const GesturePtr& event);
    void UpdatePosition(PointerEvent& event, QPointF windowPoint);
    // After the press of touch `pointerId`: begins a pinch if it and the one other touch make one.
    void TryBeginPinch(int pointerId);
    bool IsPinching(int pointerId) const;
    void MovePinch();
    void EndPinch();

    QPointer<QQuickWindow> window_;
    std::map<int, GesturePtr> gestures_;
    std::shared_ptr<PinchEvent> pinch_;
    QPointer<QQuickItem> pinchHandler_;
    int dragThreshold_ = 10;
    bool suspended_ = false;
};
