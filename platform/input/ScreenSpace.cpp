/*
 * Converts between logical window points (y down), physical screen pixels (y up from the bottom
 * edge) and world points centred on a root item. World conversions pass through the window and
 * screen steps.
 */
#include "platform/input/ScreenSpace.h"

#include "platform/scene/Transform.h"

#include <QQuickItem>
#include <QQuickWindow>

QPointF WindowToScreen(const QWindow* window, QPointF windowPoint)
{
    if (!window)
        return {};
    const qreal ratio = window->devicePixelRatio();
    // In a window 600 high with ratio 2, (10, 100) becomes (20, 1000).
    return {windowPoint.x() * ratio, (window->height() - windowPoint.y()) * ratio};
}

QPointF ScreenToWindow(const QWindow* window, QPointF screenPoint)
{
    if (!window)
        return {};
    const qreal ratio = window->devicePixelRatio();
    return {screenPoint.x() / ratio, window->height() - screenPoint.y() / ratio};
}

QQuickItem* WorldRootOf(const QQuickWindow* window)
{
    if (!window)
        return nullptr;
    QQuickItem* root = WorldRootItem();
    // A world root shown in another window would give wrong mappings, so the content item stands
    // in.
    return root && root->window() == window ? root : window->contentItem();
}

QVector2D ScreenToWorld(const QQuickWindow* window, QPointF screenPoint)
{
    QQuickItem* root = WorldRootOf(window);
    if (!root)
        return {};
    const QPointF inRoot = root->mapFromScene(ScreenToWindow(window, screenPoint));
    // In an 800 by 600 root, (500, 100) becomes (100, 200).
    return {float(inRoot.x() - root->width() / 2), float(root->height() / 2 - inRoot.y())};
}

QPointF WorldToScreen(const QQuickWindow* window, QVector2D world)
{
    QQuickItem* root = WorldRootOf(window);
    if (!root)
        return {};
    const QPointF inRoot(world.x() + root->width() / 2, root->height() / 2 - world.y());
    return WindowToScreen(window, root->mapToScene(inRoot));
}
