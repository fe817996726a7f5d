#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <QVector2D>

// A mouse that the scripted player moves: each call posts a real mouse event
// to the window at a world point (the world root's frame: origin at its
// centre, y up), so the game's pointer input takes it between two frames, as
// it takes the player's own input.
class SyntheticPointer {
public:
    explicit SyntheticPointer(QQuickWindow* window)
        : window_(window)
    {}

    void Press(QVector2D world);
    void Move(QVector2D world);
    void Release(QVector2D world);
    // Turns the wheel by `notches` (positive: away from the user) with the pointer at `world`.
    void Wheel(QVector2D world, double notches);

    bool IsDown() const { return down_; }
    // The world point of the latest event.
    QVector2D Point() const { return point_; }
    // Logical window coordinates of a world point.
    QPointF WindowPoint(QVector2D world) const;
    // The world point under logical window coordinates.
    QVector2D WorldPoint(QPointF window) const;

private:
    void Post(int type, QVector2D world);

    QPointer<QQuickWindow> window_;
    QVector2D point_;
    bool down_ = false;
};
