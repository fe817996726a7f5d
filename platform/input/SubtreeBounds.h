#pragma once

#include <QObject>
#include <QRectF>

#include <optional>

class QQuickItem;

// Where an item and everything under it can be hit, kept per item so the
// raycast can skip a subtree without walking it: the rectangle holding the
// item's own rectangle and every descendant's (visible or not), in the item's
// parent's coordinates. It is kept until the item's or a descendant's size,
// position, scale, rotation, transform origin or children change; a change
// clears it and every ancestor's. An item with a transform list or a
// containment mask reports no bounds (its changes are not signalled), and
// neither does any ancestor of it: those are always walked.
// Made on first use, as a child object of the item; main thread only.
class SubtreeBounds : public QObject {
public:
    static SubtreeBounds& Of(QQuickItem* item);

    // Whether a point in the item's parent's coordinates may hit the item or
    // a descendant: false only when it lies outside the bounds.
    bool MayContain(QPointF parentPoint);
    // The bounds in the parent's coordinates; nothing when unbounded.
    const std::optional<QRectF>& InParent();

    ~SubtreeBounds() override;

private:
    explicit SubtreeBounds(QQuickItem* item);

    // The bounds in the item's own coordinates; nothing when unbounded.
    const std::optional<QRectF>& Local();
    // The item's size or children changed.
    void LocalChanged();
    // The item moved, turned or scaled within its parent.
    void PlacementChanged();
    SubtreeBounds* ParentBounds() const;

    QQuickItem* item_;
    // A parent's valid local bounds imply its children's valid placements, so
    // a change stops climbing at the first ancestor already cleared.
    bool localValid_ = false;
    bool inParentValid_ = false;
    std::optional<QRectF> local_;
    std::optional<QRectF> inParent_;
};
