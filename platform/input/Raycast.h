#pragma once

#include <QPointF>

class QQuickItem;
class QQuickWindow;

// Finds what the pointer is over, as an engine's graphic raycaster does: the
// topmost raycast target under a point, in reverse drawing order (children
// above their parent unless their z is negative, later siblings and higher z
// above earlier ones). Invisible items, items scaled to nothing, subtrees
// whose canvas group does not block raycasts and children outside a clipping
// parent are skipped. A raycast target is an item of non-zero size containing
// the point that draws something (QQuickItem::ItemHasContents: Rectangle,
// Image, Text...) or implements a pointer handler, unless it was marked as no
// target. A target without a handler still hides what lies below it.
// A subtree whose bounds (SubtreeBounds, kept per item between calls) lie
// away from the point is skipped without being walked.

// The topmost target under `windowPoint` (logical window coordinates); nothing if none.
QQuickItem* RaycastTopmost(const QQuickWindow* window, QPointF windowPoint);

// Marks an item as a raycast target or not; stored as its "raycastTarget"
// property, which QML sets with `property bool raycastTarget: false`.
void SetRaycastTarget(QQuickItem* item, bool target);
// Whether the item itself would be hit at a point inside it (ignores its ancestors).
bool IsRaycastTarget(const QQuickItem* item);
