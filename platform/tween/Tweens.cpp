/*
 * Builds tweens for items, object properties and plain values and hands them to the frame loop's
 * TweenManager. Each factory passes two callbacks: a setup that reads the start value and an apply
 * that writes the value blended for t. The two share the start value through a heap cell, since
 * each lambda is a separate object.
 */
#include "platform/tween/Tweens.h"

#include "platform/loop/FrameLoop.h"
#include "platform/scene/Transform.h"

#include <QQuickItem>

#include <memory>

namespace {

TweenManager& Manager()
{
    return FrameLoop::Instance().Tweens();
}

QVector2D Lerp(QVector2D from, QVector2D to, float t)
{
    return from + (to - from) * t;
}

QColor Lerp(const QColor& from, const QColor& to, float t)
{
    // The :: is needed: inside this namespace the two Lerp overloads above hide the global float
    // one.
    return QColor::fromRgbF(::Lerp(from.redF(), to.redF(), t), ::Lerp(from.greenF(), to.greenF(), t),
        ::Lerp(from.blueF(), to.blueF(), t), ::Lerp(from.alphaF(), to.alphaF(), t));
}

} // namespace

float Lerp(float from, float to, float t)
{
    // From 10 to 20 at t 0.25 gives 12.5.
    return from + (to - from) * t;
}

TweenHandle DoMove(QQuickItem* item, QVector2D world, float duration)
{
    auto start = std::make_shared<QVector2D>();
    return Manager().Add(
        item, duration, [item, start] { *start = WorldPosition(item); },
        [item, start, world](float t) { SetWorldPosition(item, Lerp(*start, world, t)); });
}

TweenHandle DoLocalMove(QQuickItem* item, QVector2D local, float duration)
{
    auto start = std::make_shared<QVector2D>();
    return Manager().Add(
        item, duration, [item, start] { *start = LocalPosition(item); },
        [item, start, local](float t) { SetLocalPosition(item, Lerp(*start, local, t)); });
}

TweenHandle DoScale(QQuickItem* item, float scale, float duration)
{
    auto start = std::make_shared<float>();
    return Manager().Add(
        item, duration, [item, start] { *start = float(item->scale()); },
        [item, start, scale](float t) { item->setScale(Lerp(*start, scale, t)); });
}

TweenHandle DoFade(QQuickItem* item, float alpha, float duration)
{
    auto start = std::make_shared<float>();
    return Manager().Add(
        item, duration, [item, start] { *start = float(item->opacity()); },
        [item, start, alpha](float t) { item->setOpacity(Lerp(*start, alpha, t)); });
}

TweenHandle DoColor(QObject* target, const char* property, QColor color, float duration)
{
    // The property name is captured as a bare pointer, so the string must outlive the tween, as a
    // literal does.
    auto start = std::make_shared<QColor>();
    return Manager().Add(
        target, duration, [target, property, start] { *start = target->property(property).value<QColor>(); },
        [target, property, start, color](float t) { target->setProperty(property, Lerp(*start, color, t)); });
}

TweenHandle DoValue(float from, float to, float duration, std::function<void(float)> setter, QObject* target)
{
    // No setup is needed because the start is given by the caller, not read from a target.
    return Manager().Add(
        target, duration, nullptr, [from, to, setter = std::move(setter)](float t) { setter(Lerp(from, to, t)); });
}
