/*
 * Turns positions in world coordinates, with the origin at the centre of the root item and y
 * pointing up, into Qt mouse and wheel events posted to the window. Press, Move and Release go
 * through Post, which reads the button state they keep in `down_`; Wheel builds its own event from
 * the same state. The last position is stored even when there is no window to post to.
 */
#include "jigsaw/autoplay/SyntheticPointer.h"

#include "platform/scene/Transform.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QWheelEvent>

#include <cmath>

// With an 800 by 600 root at the scene's origin, world (100, 50) becomes (400 + 100, 300 - 50) =
// (500, 250). WorldPoint is the inverse, so both must change together.
QPointF SyntheticPointer::WindowPoint(QVector2D world) const
{
    const QQuickItem* root = WorldRootItem();
    if (!root)
        return {world.x(), -world.y()};
    return root->mapToScene({root->width() / 2 + world.x(), root->height() / 2 - world.y()});
}

QVector2D SyntheticPointer::WorldPoint(QPointF window) const
{
    const QQuickItem* root = WorldRootItem();
    if (!root)
        return {float(window.x()), float(-window.y())};
    const QPointF local = root->mapFromScene(window);
    return {float(local.x() - root->width() / 2), float(root->height() / 2 - local.y())};
}

// `down_` changes before Post reads it: a press reports the left button as held, a release no
// longer does.
void SyntheticPointer::Press(QVector2D world)
{
    down_ = true;
    Post(QEvent::MouseButtonPress, world);
}

void SyntheticPointer::Move(QVector2D world)
{
    Post(QEvent::MouseMove, world);
}

void SyntheticPointer::Release(QVector2D world)
{
    down_ = false;
    Post(QEvent::MouseButtonRelease, world);
}

void SyntheticPointer::Post(int type, QVector2D world)
{
    point_ = world;
    if (!window_)
        return;
    const QPointF point = WindowPoint(world);
    const auto eventType = QEvent::Type(type);
    const Qt::MouseButton button = eventType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = down_ ? Qt::LeftButton : Qt::NoButton;
    // Posted, not sent: a routine's step must not run the input's handlers
    // inside the frame; they run before the next one, as real input does.
    QCoreApplication::postEvent(window_,
        new QMouseEvent(eventType, point, point, window_->mapToGlobal(point), button, buttons, Qt::NoModifier));
}

void SyntheticPointer::Wheel(QVector2D world, double notches)
{
    point_ = world;
    if (!window_)
        return;
    const QPointF point = WindowPoint(world);
    // Qt counts wheel angles in eighths of a degree, 120 to a usual notch, so 1.5 notches give 180
    // and -1 gives -120.
    const QPoint angle(0, int(std::lround(notches * 120)));
    QCoreApplication::postEvent(window_,
        new QWheelEvent(point, window_->mapToGlobal(point), QPoint(), angle, down_ ? Qt::LeftButton : Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false));
}
