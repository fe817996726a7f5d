/*
 * Turns presses, moves and releases given in a view item's coordinates into Qt mouse or touch
 * events, sent synchronously to a window. They go through Send, which remembers the point, maps it
 * to the window and picks the mouse or touch path. A press and its release must alternate. Touch
 * pointers share one table of fingers per window, because a touch event describes all of them. The
 * wheel, pinch and key functions drive the window too, and of these only the pinch runs frames.
 */
#include "support/Pointer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The touch points down on each window, by id: every touch event lists them all.
std::map<QQuickWindow*, std::map<int, QPointF>>& FingersDown()
{
    // Shared by the Pointer objects, which is how one finger's event can list a finger held by
    // another Pointer.
    static std::map<QQuickWindow*, std::map<int, QPointF>> fingers;
    return fingers;
}

QPointF GlobalPoint(const QQuickWindow* window, QPointF windowPoint)
{
    return window->mapToGlobal(windowPoint);
}

} // namespace

Pointer::Pointer(QQuickWindow* window, QQuickItem* view, Device device, int touchId)
    : window_(window)
    , view_(view)
    , device_(device)
    , touchId_(touchId)
{}

Pointer::~Pointer()
{
    // A finger left down must not show up in the next test's touch events.
    if (device_ == Device::Touch && down_) {
        auto& fingers = FingersDown()[window_.data()];
        // Only the table entry goes: no release event is sent to the window.
        fingers.erase(touchId_);
    }
}

const QPointingDevice* Pointer::TouchScreen()
{
    static auto* device = new QPointingDevice(QStringLiteral("test touchscreen"), 4242,
        QInputDevice::DeviceType::TouchScreen, QPointingDevice::PointerType::Finger,
        QInputDevice::Capability::Position | QInputDevice::Capability::Area, 10, 0);
    return device;
}

QPointF Pointer::WindowPoint(QPointF viewPoint) const
{
    return view_ ? view_->mapToScene(viewPoint) : viewPoint;
}

void Pointer::Press(QPointF viewPoint)
{
    ASSERT_FALSE(down_) << "pressed twice";
    Send(Phase::Press, viewPoint);
    down_ = true;
}

void Pointer::Move(QPointF viewPoint)
{
    Send(Phase::Move, viewPoint);
}

void Pointer::Release(QPointF viewPoint)
{
    ASSERT_TRUE(down_) << "released without a press";
    // Cleared before the event goes out, so code that runs during the release sees IsDown() false;
    // Press sets the flag only after its event.
    down_ = false;
    Send(Phase::Release, viewPoint);
}

void Pointer::Release()
{
    Release(last_);
}

void Pointer::Click(QPointF viewPoint)
{
    Press(viewPoint);
    Release(viewPoint);
}

void Pointer::Drag(QPointF from, QPointF to, int steps)
{
    Press(from);
    // From 0 to 100 in five steps the moves land on 20, 40, 60, 80 and 100, so the release comes
    // where the last move ended.
    for (int step = 1; step <= steps; ++step)
        Move(from + (to - from) * (qreal(step) / steps));
    Release(to);
}

void Pointer::Send(Phase phase, QPointF viewPoint)
{
    ASSERT_TRUE(window_) << "the window is gone";
    // Kept in view coordinates, so Release() without a point maps it again and follows a view that
    // has moved since.
    last_ = viewPoint;
    const QPointF windowPoint = WindowPoint(viewPoint);
    if (device_ == Device::Mouse)
        SendMouse(phase, windowPoint);
    else
        SendTouch(phase, windowPoint);
}

void Pointer::SendMouse(Phase phase, QPointF windowPoint)
{
    const QPointF global = GlobalPoint(window_, windowPoint);
    const auto type = phase == Phase::Press ? QEvent::MouseButtonPress
        : phase == Phase::Move              ? QEvent::MouseMove
                                            : QEvent::MouseButtonRelease;
    // Qt names the button that changed in `button` and those down after the event in `buttons`: a
    // move changes none, and a release leaves none held.
    const Qt::MouseButton button = phase == Phase::Move ? Qt::NoButton : Qt::LeftButton;
    const bool held = phase == Phase::Press || (phase == Phase::Move && down_);
    const Qt::MouseButtons buttons = held ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, windowPoint, windowPoint, global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window_, &event);
}

void Pointer::SendTouch(Phase phase, QPointF windowPoint)
{
    auto& fingers = FingersDown()[window_.data()];
    // Read before this finger is added; afterwards the table could not be empty.
    const bool first = fingers.empty();
    fingers[touchId_] = windowPoint;

    QList<QEventPoint> points;
    for (const auto& [id, point] : fingers) {
        QEventPoint::State state = QEventPoint::State::Stationary;
        if (id == touchId_) {
            state = phase == Phase::Press ? QEventPoint::State::Pressed
                : phase == Phase::Move    ? QEventPoint::State::Updated
                                          : QEventPoint::State::Released;
        }
        points.append(QEventPoint(id, state, point, GlobalPoint(window_, point)));
    }
    // The lifted finger leaves after the points are listed, so the event still reports it as
    // released, but before the type is chosen. Fingers 1 and 2 pressed, then lifted in turn, give
    // TouchBegin, TouchUpdate, TouchUpdate, TouchEnd.
    if (phase == Phase::Release)
        fingers.erase(touchId_);
    const QEvent::Type type = phase == Phase::Press && first ? QEvent::TouchBegin
        : fingers.empty()                                    ? QEvent::TouchEnd
                                                             : QEvent::TouchUpdate;
    QTouchEvent event(type, TouchScreen(), Qt::NoModifier, points);
    QCoreApplication::sendEvent(window_, &event);
}

void TurnWheel(QQuickWindow* window, QQuickItem* view, QPointF viewPoint, double notches)
{
    const QPointF point = view ? view->mapToScene(viewPoint) : viewPoint;
    // Qt counts 120 units to a wheel notch: half a notch gives 60, one notch towards the user
    // -120.
    const QPoint angle(0, int(std::lround(notches * 120)));
    QWheelEvent event(
        point, GlobalPoint(window, point), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &event);
}

void Pinch(QQuickWindow* window, QQuickItem* view, QPointF centre, float factor, float spread, int firstTouchId,
    const std::function<void()>& step)
{
    Pointer one(window, view, Pointer::Device::Touch, firstTouchId);
    Pointer two(window, view, Pointer::Device::Touch, firstTouchId + 1);
    const QPointF half(spread / 2, 0);
    one.Press(centre - half);
    two.Press(centre + half);
    step();
    for (int i = 1; i <= 4; ++i) {
        // Factor 2 and spread 100 give shares of 1.25, 1.5, 1.75 and 2, so the fingers end each
        // round 125, 150, 175 and 200 apart.
        const qreal share = 1 + (factor - 1) * i / 4.0;
        one.Move(centre - half * share);
        two.Move(centre + half * share);
        step();
    }
    one.Release();
    two.Release();
    step();
}

void TapKey(QQuickWindow* window, Qt::Key key, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(window, &release);
}
