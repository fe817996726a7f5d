/*
 * Both setters return early on an unchanged value, so a binding that rewrites it raises no signal.
 */
#include "services/dialogs/ButtonCreator.h"

#include "services/dialogs/Pool.h"

void ButtonCreator::setColor(ButtonColor color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit colorChanged();
}

void ButtonCreator::setPool(Pool* pool)
{
    if (pool_ == pool)
        return;
    pool_ = pool;
    emit poolChanged();
}
