#pragma once

#include "platform/tween/Tween.h"

#include <QVector2D>

class QQuickItem;

// A ballistic fall from the item's current local position s: over `time`
// seconds (default ease) the local position follows
// s + (v.x t, v.y t - gravity t^2 / 2).
TweenHandle DoFall(QQuickItem* item, QVector2D startVelocity, float gravity, float time);
