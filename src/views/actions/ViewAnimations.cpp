/*
 * Slides a view horizontally by tweening its local x; both named slides are MoveTo with fixed
 * ends.
 */
#include "views/actions/ViewAnimations.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <QQuickItem>

namespace BaseViewAnimExtension {

Routine MoveLeftToCenter(QQuickItem* view)
{
    // With WIDTH_HD at 720, x runs from -720 to 0 in 0.3 seconds.
    return MoveTo(view, -WIDTH_HD, 0);
}

Routine MoveCenterToRight(QQuickItem* view)
{
    return MoveTo(view, 0, WIDTH_HD);
}

Routine MoveTo(QQuickItem* view, float startX, float endX)
{
    SetLocalPositionX(view, startX);
    const TweenHandle slide = DoValue(
        startX, endX, ANIM_TIME, [view](float x) { SetLocalPositionX(view, x); }, view);
    co_await slide;
}

} // namespace BaseViewAnimExtension
