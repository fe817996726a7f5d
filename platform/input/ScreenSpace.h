#pragma once

#include <QPointF>
#include <QVector2D>

class QQuickItem;
class QQuickWindow;
class QWindow;

// Conversions between a window's points (logical units, top-left origin, y
// down, as Qt delivers them), screen points (physical pixels, bottom-left
// origin, y up, as pointer events carry them) and world points (the world
// root's frame, see platform/scene/Transform.h). Without a window every
// conversion gives (0, 0).

QPointF WindowToScreen(const QWindow* window, QPointF windowPoint);
QPointF ScreenToWindow(const QWindow* window, QPointF screenPoint);

// The item whose frame is world space for the items of `window`: the world
// root when it is shown in that window, otherwise the window's content item.
QQuickItem* WorldRootOf(const QQuickWindow* window);

QVector2D ScreenToWorld(const QQuickWindow* window, QPointF screenPoint);
QPointF WorldToScreen(const QQuickWindow* window, QVector2D world);
