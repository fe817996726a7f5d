/*
 * Gives items positions measured between centres with y pointing up, on top of Qt Quick's
 * top-left, y-down coordinates. World functions convert through the world root, and local ones
 * through the parent's centre. Reparenting builds on both, reading the old placement before the
 * parent changes. Activity is kept as a dynamic property beside visibility, because Qt's visible
 * value also depends on the ancestors.
 */
#include "platform/scene/Transform.h"

#include <QPointer>
#include <QQuickItem>

namespace {

const char* const kActiveSelf = "activeSelf";

QPointer<QQuickItem>& Root()
{
    static QPointer<QQuickItem> root;
    return root;
}

QPointF Centre(const QQuickItem* item)
{
    return {item->width() / 2, item->height() / 2};
}

// World point to the root item's own (top-left, y down) coordinates, and back.
QPointF WorldToRoot(const QQuickItem* root, QVector2D world)
{
    // In a root of 800 x 600, world (100, 50) becomes (500, 250); RootToWorld turns it back.
    return {world.x() + root->width() / 2, root->height() / 2 - world.y()};
}

QVector2D RootToWorld(const QQuickItem* root, QPointF point)
{
    return {float(point.x() - root->width() / 2), float(root->height() / 2 - point.y())};
}

// Where the item's pivot lies in its parent's coordinates, given a target in them.
void PlacePivot(QQuickItem* item, QPointF inParent)
{
    item->setPosition({inParent.x() - item->width() / 2, inParent.y() - item->height() / 2});
}

} // namespace

void SetWorldRoot(QQuickItem* root)
{
    Root() = root;
}

QQuickItem* WorldRootItem()
{
    return Root();
}

// Returns the set root if it is the item or one of its ancestors, otherwise the topmost ancestor,
// so items outside the set root still have a world. The result is null just for a null item.
QQuickItem* WorldRoot(const QQuickItem* item)
{
    QQuickItem* root = Root();
    for (auto* walk = const_cast<QQuickItem*>(item); walk; walk = walk->parentItem()) {
        if (walk == root)
            return root;
        if (!walk->parentItem())
            return walk;
    }
    return nullptr;
}

QVector2D LocalPosition(const QQuickItem* item)
{
    const QQuickItem* parent = item->parentItem();
    const QPointF pivot = item->position() + Centre(item);
    const QPointF parentPivot = parent ? Centre(parent) : QPointF();
    // A 40 x 20 item at (100, 10) in a 200 x 100 parent has its pivot at (120, 20) and the
    // parent's at (100, 50), which gives (20, 30).
    return {float(pivot.x() - parentPivot.x()), float(parentPivot.y() - pivot.y())};
}

void SetLocalPosition(QQuickItem* item, QVector2D position)
{
    const QQuickItem* parent = item->parentItem();
    const QPointF parentPivot = parent ? Centre(parent) : QPointF();
    PlacePivot(item, {parentPivot.x() + position.x(), parentPivot.y() - position.y()});
}

void SetLocalPositionX(QQuickItem* item, float x)
{
    SetLocalPosition(item, {x, LocalPosition(item).y()});
}

void SetLocalPositionY(QQuickItem* item, float y)
{
    SetLocalPosition(item, {LocalPosition(item).x(), y});
}

QVector2D WorldPosition(const QQuickItem* item)
{
    const QQuickItem* root = WorldRoot(item);
    // mapToItem applies the scales and rotations between the item and the root, which adding up
    // local positions would miss.
    return RootToWorld(root, item->mapToItem(root, Centre(item)));
}

void SetWorldPosition(QQuickItem* item, QVector2D position)
{
    QQuickItem* parent = item->parentItem();
    if (!parent) {
        PlacePivot(item, WorldToRoot(item, position));
        return;
    }
    const QQuickItem* root = WorldRoot(item);
    // The target is mapped into the parent's coordinates because an item's position is expressed
    // in them.
    PlacePivot(item, parent->mapFromItem(root, WorldToRoot(root, position)));
}

void SetWorldPositionX(QQuickItem* item, float x)
{
    SetWorldPosition(item, {x, WorldPosition(item).y()});
}

void SetWorldPositionY(QQuickItem* item, float y)
{
    SetWorldPosition(item, {WorldPosition(item).x(), y});
}

QVector2D InverseTransformPoint(const QQuickItem* item, QVector2D world)
{
    const QQuickItem* root = WorldRoot(item);
    const QPointF own = item->mapFromItem(root, WorldToRoot(root, world));
    // Mapping into the item also undoes its own scale: a point 10 world units right of an
    // unrotated item with world scale 2 is at local x 5.
    return {float(own.x() - item->width() / 2), float(item->height() / 2 - own.y())};
}

QVector2D TransformPoint(const QQuickItem* item, QVector2D local)
{
    const QQuickItem* root = WorldRoot(item);
    const QPointF own(item->width() / 2 + local.x(), item->height() / 2 - local.y());
    return RootToWorld(root, item->mapToItem(root, own));
}

float LocalScale(const QQuickItem* item)
{
    return float(item->scale());
}

void SetLocalScale(QQuickItem* item, float scale)
{
    item->setScale(scale);
}

float WorldScale(const QQuickItem* item)
{
    const QQuickItem* root = WorldRoot(item);
    double scale = 1;
    // The root's own scale is left out, matching positions, which are measured inside the root.
    for (const QQuickItem* walk = item; walk && walk != root; walk = walk->parentItem())
        scale *= walk->scale();
    return float(scale);
}

void SetParentKeepWorld(QQuickItem* item, QQuickItem* parent)
{
    // Both values are read first, since they depend on the old parent.
    const QVector2D world = WorldPosition(item);
    const float scale = WorldScale(item);
    SetParentKeepLocal(item, parent);
    const float parentScale = parent ? WorldScale(parent) : 1.0f;
    // World scale 1 under a parent of scale 2 needs a local scale of 0.5. A parent scale of zero
    // cannot be divided by, so the world scale is then set directly.
    item->setScale(parentScale != 0 ? scale / parentScale : scale);
    SetWorldPosition(item, world);
}

void SetParentKeepLocal(QQuickItem* item, QQuickItem* parent)
{
    // Read before the move, because the offset is measured from the old parent's centre; it is
    // then applied from the new one's.
    const QVector2D local = LocalPosition(item);
    item->setParentItem(parent);
    item->setParent(parent);
    SetAsLastSibling(item);
    SetLocalPosition(item, local);
}

int SiblingIndex(const QQuickItem* item)
{
    const QQuickItem* parent = item->parentItem();
    return parent ? int(parent->childItems().indexOf(const_cast<QQuickItem*>(item))) : 0;
}

void SetSiblingIndex(QQuickItem* item, int index)
{
    QQuickItem* parent = item->parentItem();
    if (!parent)
        return;
    QList<QQuickItem*> others = parent->childItems();
    // The index counts places among the other children. With A, B, C, D, moving A to 2 leaves B,
    // C, D and stacks A before D, giving B, C, A, D.
    others.removeOne(item);
    if (others.isEmpty())
        return;
    // An index past the end puts the item last, and a negative one is raised to 0.
    if (index >= others.size())
        item->stackAfter(others.last());
    else
        item->stackBefore(others[qMax(0, index)]);
}

void SetAsLastSibling(QQuickItem* item)
{
    SetSiblingIndex(item, INT_MAX);
}

void SetAsFirstSibling(QQuickItem* item)
{
    SetSiblingIndex(item, 0);
}

void SetActive(QQuickItem* item, bool active)
{
    // The item's own flag is stored, since isVisible also reports false for an active item under a
    // hidden parent.
    item->setProperty(kActiveSelf, active);
    item->setVisible(active);
}

bool ActiveSelf(const QQuickItem* item)
{
    const QVariant stored = item->property(kActiveSelf);
    if (stored.isValid())
        return stored.toBool();
    // Never switched here: its flag is its own visibility, known while its parent is visible.
    const QQuickItem* parent = item->parentItem();
    // Under a hidden parent the item's own flag cannot be told from isVisible, so it counts as
    // active.
    return !parent || !parent->isVisible() || item->isVisible();
}

bool ActiveInHierarchy(const QQuickItem* item)
{
    // Effective visibility already includes the ancestors, so no walk up the tree is needed.
    return item->isVisible();
}
