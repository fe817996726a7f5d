#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QVector2D>

#include <array>

// Two touches held down together on one pinch handler, from the moment the
// second one lands until either is lifted; updated in place as they move.
// Positions are screen points (physical pixels, bottom-left origin, y up).
class PinchEvent {
public:
    PinchEvent() = default;
    PinchEvent(const PinchEvent&) = delete;
    PinchEvent& operator=(const PinchEvent&) = delete;

    // The touch point ids of the two fingers, in the order they went down.
    std::array<int, 2> pointerIds{};
    // Where the fingers are now.
    std::array<QPointF, 2> positions;

    QPointer<QQuickWindow> window;

    // The middle of the two fingers and their distance apart, as world points
    // and world units; (0, 0) and 0 when the event belongs to no window.
    QVector2D WorldCentre() const;
    float WorldDistance() const;
};

// An item that takes two fingers at once: both must go down on it (or on
// items below it that handle neither fingers' drag themselves).
class IPinchHandler {
public:
    virtual ~IPinchHandler() = default;
    virtual void OnBeginPinch(PinchEvent& event) = 0;
    virtual void OnPinch(PinchEvent& event) = 0;
    virtual void OnEndPinch(PinchEvent& event) = 0;
};
