/*
 * Tweens the elapsed time and computes each position afresh from the captured start, so no error
 * adds up over frames.
 */
#include "framework/helpers/TransformExtension.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <QQuickItem>

TweenHandle DoFall(QQuickItem* item, QVector2D startVelocity, float gravity, float time)
{
    const QVector2D start = LocalPosition(item);
    return DoValue(
        0, time, time,
        [item, start, startVelocity, gravity](float t) {
            // Positive gravity lowers y: from y 0 with velocity 10 and gravity 10, t = 1 gives 5.
            SetLocalPosition(
                item, {start.x() + startVelocity.x() * t, start.y() + startVelocity.y() * t - 0.5f * gravity * t * t});
        },
        item);
}
