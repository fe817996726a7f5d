#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

class QPointingDevice;

// Drives a test window as a player does: real QMouseEvent and QTouchEvent
// objects sent to the window (through its event filters, as the platform
// delivers them), at points given in a view item's coordinates (the
// fixture's Root(), the 720 x 1280 canvas), mapped to the window through the
// item's transform. Several touch pointers on one window are fingers down
// together: each touch event carries all of them, the others stationary.
class Pointer {
public:
    enum class Device { Mouse, Touch };

    // `touchId` is the touch point's id (ignored for the mouse).
    Pointer(QQuickWindow* window, QQuickItem* view, Device device = Device::Mouse, int touchId = 1);
    ~Pointer();
    Pointer(const Pointer&) = delete;
    Pointer& operator=(const Pointer&) = delete;

    void Press(QPointF viewPoint);
    void Move(QPointF viewPoint);
    void Release(QPointF viewPoint);
    // Releases where the pointer is.
    void Release();
    // Press and release at one point.
    void Click(QPointF viewPoint);
    // Press at `from`, `steps` moves in equal steps to `to`, release there.
    void Drag(QPointF from, QPointF to, int steps = 5);

    bool IsDown() const { return down_; }
    QPointF WindowPoint(QPointF viewPoint) const;

    // The touchscreen the touch events come from, made once for the test run.
    static const QPointingDevice* TouchScreen();

private:
    enum class Phase { Press, Move, Release };
    void Send(Phase phase, QPointF viewPoint);
    void SendMouse(Phase phase, QPointF windowPoint);
    void SendTouch(Phase phase, QPointF windowPoint);

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> view_;
    Device device_;
    int touchId_;
    bool down_ = false;
    QPointF last_;
};

// The mouse wheel turned by `notches` (positive: away from the user) with the
// pointer at `viewPoint` in `view`'s coordinates, sent to the window as a QWheelEvent.
void TurnWheel(QQuickWindow* window, QQuickItem* view, QPointF viewPoint, double notches);

// Two touch fingers (ids `firstTouchId` and the next) `spread` view units apart
// across `centre` (`view`'s coordinates), pulled apart or together in four moves
// until they are `factor` times as far apart, then lifted; `step` runs a frame
// after the press, after each move and after the lift.
void Pinch(QQuickWindow* window, QQuickItem* view, QPointF centre, float factor, float spread, int firstTouchId,
    const std::function<void()>& step);

// A key pressed and released on the window (Qt::Key_Escape for the back key).
void TapKey(QQuickWindow* window, Qt::Key key, bool autoRepeat = false);
