#pragma once

#include "platform/tween/Tween.h"

#include <QColor>
#include <QVector2D>

#include <functional>

class QObject;
class QQuickItem;

// Tween factories on the game clock. Each reads its start value when it begins
// (after its delay) and sets the value every frame until `duration` seconds of
// game time have passed.

// World position of the item's pivot.
TweenHandle DoMove(QQuickItem* item, QVector2D world, float duration);
// Local position (relative to the parent's pivot, y up).
TweenHandle DoLocalMove(QQuickItem* item, QVector2D local, float duration);
// Uniform local scale.
TweenHandle DoScale(QQuickItem* item, float scale, float duration);
// Opacity, 0 to 1.
TweenHandle DoFade(QQuickItem* item, float alpha, float duration);
// A colour property of `target` (for example a Rectangle's "color").
TweenHandle DoColor(QObject* target, const char* property, QColor color, float duration);
// Any value: `setter` receives from .. to. `target` (may be null) ends the tween when deleted.
TweenHandle DoValue(float from, float to, float duration, std::function<void(float)> setter, QObject* target = nullptr);

float Lerp(float from, float to, float t);
