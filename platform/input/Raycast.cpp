#include "platform/input/Raycast.h"

#include "platform/input/PointerHandlers.h"
#include "platform/ui/CanvasGroup.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {

const char* const kRaycastTarget = "raycastTarget";

QQuickItem* Hit(QQuickItem* item, QPointF windowPoint)
{
    // Scaled to nothing, an item cannot be mapped into (its transform has no inverse).
    if (!item->isVisible() || item->scale() == 0 || !BlocksRaycasts(item))
        return nullptr;
    const bool inside = item->contains(item->mapFromScene(windowPoint));
    if (item->clip() && !inside)
        return nullptr;

    // Qt draws children in z order (ties in child order), those with negative z beneath their parent.
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    auto above = std::partition_point(children.begin(), children.end(), [](QQuickItem* c) { return c->z() < 0; });
    for (auto it = children.end(); it != above;) {
        if (QQuickItem* hit = Hit(*--it, windowPoint))
            return hit;
    }
    if (inside && IsRaycastTarget(item))
        return item;
    for (auto it = above; it != children.begin();) {
        if (QQuickItem* hit = Hit(*--it, windowPoint))
            return hit;
    }
    return nullptr;
}

} // namespace

QQuickItem* RaycastTopmost(const QQuickWindow* window, QPointF windowPoint)
{
    if (!window || !window->contentItem())
        return nullptr;
    return Hit(window->contentItem(), windowPoint);
}

void SetRaycastTarget(QQuickItem* item, bool target)
{
    item->setProperty(kRaycastTarget, target);
}

bool IsRaycastTarget(const QQuickItem* item)
{
    if (item->width() <= 0 || item->height() <= 0)
        return false;
    const QVariant marked = item->property(kRaycastTarget);
    if (marked.isValid() && !marked.toBool())
        return false;
    return item->flags().testFlag(QQuickItem::ItemHasContents) || PointerDispatch::HasAnyHandler(item);
}
