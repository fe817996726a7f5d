/*
 * Turns the target, or the parent item when no target is set or it has been destroyed, by a fixed
 * step on each Update.
 */
#include "catalogue/widgets/AutoRotation.h"

#include <cmath>

AutoRotation::AutoRotation(QQuickItem* parent)
    : Component(parent)
{}

void AutoRotation::setEuler(QVector3D euler)
{
    if (euler_ == euler)
        return;
    euler_ = euler;
    emit eulerChanged();
}

void AutoRotation::setTarget(QQuickItem* target)
{
    if (target_ == target)
        return;
    target_ = target;
    emit targetChanged();
}

void AutoRotation::Update()
{
    QQuickItem* item = target_ ? target_.get() : parentItem();
    // A zero z leaves the rotation untouched.
    if (!item || euler_.z() == 0)
        return;
    // Qt turns clockwise for positive degrees; the game's angles grow counter-clockwise.
    item->setRotation(std::fmod(item->rotation() - euler_.z(), 360.0));
}
