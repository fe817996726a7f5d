#include "platform/input/Raycast.h"

#include "platform/input/PointerHandlers.h"
#include "platform/input/SubtreeBounds.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/util/NamedProperty.h"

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
    const QPointF local = item->mapFromScene(windowPoint);
    const bool inside = item->contains(local);
    if (item->clip() && !inside)
        return nullptr;
    // A child whose subtree lies wholly away from the point cannot be hit: most
    // of a crowded scene is skipped without being walked.
    const auto mayHit
        = [local](QQuickItem* child) { return child->isVisible() && SubtreeBounds::Of(child).MayContain(local); };

    // Qt draws children in z order (ties in child order), those with negative z beneath their parent.
    // Read through a const list: the common case (all z equal) needs no copy of it.
    const QList<QQuickItem*> listed = item->childItems();
    const auto byZ = [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); };
    QList<QQuickItem*> sorted;
    const QList<QQuickItem*>* children = &listed;
    if (!std::is_sorted(listed.cbegin(), listed.cend(), byZ)) {
        sorted = listed;
        std::stable_sort(sorted.begin(), sorted.end(), byZ);
        children = &sorted;
    }
    const auto begin = children->cbegin();
    const auto above = std::partition_point(begin, children->cend(), [](const QQuickItem* c) { return c->z() < 0; });
    for (auto it = children->cend(); it != above;) {
        --it;
        if (!mayHit(*it))
            continue;
        if (QQuickItem* hit = Hit(*it, windowPoint))
            return hit;
    }
    if (inside && IsRaycastTarget(item))
        return item;
    for (auto it = above; it != begin;) {
        --it;
        if (!mayHit(*it))
            continue;
        if (QQuickItem* hit = Hit(*it, windowPoint))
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
    const QVariant marked = ReadNamedProperty(item, kRaycastTarget);
    if (marked.isValid() && !marked.toBool())
        return false;
    return item->flags().testFlag(QQuickItem::ItemHasContents) || PointerDispatch::HasAnyHandler(item);
}
