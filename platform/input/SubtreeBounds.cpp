/*
 * Answers whether a point can hit anything in an item's subtree from rectangles computed on
 * demand. A query runs down the tree, from MayContain through InParent and Local into each child's
 * InParent, filling what is not valid. A change signal runs up it, through the parent's
 * LocalChanged, and only clears flags. Both directions find the other items' bounds through the
 * Attached map.
 */
#include "platform/input/SubtreeBounds.h"

#include <QHash>
#include <QQuickItem>
#include <QTransform>

namespace {

// Rounding between this and Qt's own mapping never decides a hit.
constexpr qreal kMargin = 0.5;

QHash<const QQuickItem*, SubtreeBounds*>& Attached()
{
    static QHash<const QQuickItem*, SubtreeBounds*> attached;
    return attached;
}

// The item's own transform into its parent, as Qt composes it (no transform list).
QTransform ToParent(const QQuickItem* item)
{
    // The step added last acts on a point first. A 40x20 item at (100, 50), scaled by 2 about its
    // centre (20, 10), takes its corner (0, 0) to (-20, -10), (-40, -20), (-20, -10) and finally
    // (80, 40).
    QTransform transform;
    transform.translate(item->x(), item->y());
    if (item->scale() != 1 || item->rotation() != 0) {
        const QPointF origin = item->transformOriginPoint();
        transform.translate(origin.x(), origin.y());
        transform.scale(item->scale(), item->scale());
        transform.rotate(item->rotation());
        transform.translate(-origin.x(), -origin.y());
    }
    return transform;
}

bool HasTransformList(QQuickItem* item)
{
    QQmlListProperty<QQuickTransform> transforms = item->transform();
    return transforms.count && transforms.count(&transforms) > 0;
}

} // namespace

SubtreeBounds& SubtreeBounds::Of(QQuickItem* item)
{
    // This reference into the map must survive the construction below, so the constructor may not
    // add to the map.
    SubtreeBounds*& bounds = Attached()[item];
    if (!bounds)
        bounds = new SubtreeBounds(item);
    return *bounds;
}

SubtreeBounds::SubtreeBounds(QQuickItem* item)
    : QObject(item)
    , item_(item)
{
    for (auto changed : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::childrenChanged})
        connect(item, changed, this, &SubtreeBounds::LocalChanged);
    for (auto moved :
        {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::scaleChanged, &QQuickItem::rotationChanged})
        connect(item, moved, this, &SubtreeBounds::PlacementChanged);
    connect(item, &QQuickItem::transformOriginChanged, this, &SubtreeBounds::PlacementChanged);
}

SubtreeBounds::~SubtreeBounds()
{
    // The item is already being destroyed here, so its pointer serves only as a key. Left in
    // place, the entry would hand a dangling object to a later item at the same address.
    Attached().remove(item_);
}

bool SubtreeBounds::MayContain(QPointF parentPoint)
{
    const std::optional<QRectF>& bounds = InParent();
    return !bounds || bounds->contains(parentPoint);
}

const std::optional<QRectF>& SubtreeBounds::InParent()
{
    if (!inParentValid_) {
        const std::optional<QRectF>& local = Local();
        if (local && !HasTransformList(item_))
            inParent_ = ToParent(item_).mapRect(*local).adjusted(-kMargin, -kMargin, kMargin, kMargin);
        else
            inParent_.reset();
        inParentValid_ = true;
    }
    return inParent_;
}

const std::optional<QRectF>& SubtreeBounds::Local()
{
    if (!localValid_) {
        // A negative width is turned round: -10 by 20 becomes a rectangle from x = -10 to 0. A 0x0
        // item adds nothing of its own, as united() ignores a null rectangle.
        std::optional<QRectF> bounds;
        if (!item_->containmentMask())
            bounds = QRectF(0, 0, item_->width(), item_->height()).normalized();
        // Every child is brought up to date, even once the bounds are lost, so
        // that a later change of any of them reaches this item.
        for (QQuickItem* child : item_->childItems()) {
            const std::optional<QRectF>& inParent = Of(child).InParent();
            if (!inParent)
                bounds.reset();
            else if (bounds)
                bounds = bounds->united(*inParent);
        }
        local_ = bounds;
        localValid_ = true;
    }
    return local_;
}

void SubtreeBounds::LocalChanged()
{
    if (!localValid_)
        return;
    localValid_ = false;
    inParentValid_ = false;
    if (SubtreeBounds* parent = ParentBounds())
        parent->LocalChanged();
}

void SubtreeBounds::PlacementChanged()
{
    if (!inParentValid_)
        return;
    // The local bounds stay valid, so the next query maps them again without visiting the
    // children.
    inParentValid_ = false;
    if (SubtreeBounds* parent = ParentBounds())
        parent->LocalChanged();
}

SubtreeBounds* SubtreeBounds::ParentBounds() const
{
    QQuickItem* parent = item_->parentItem();
    // Looks up without creating: a parent with no entry has nothing cached to clear.
    return parent ? Attached().value(parent) : nullptr;
}
