#include "support/GameTest.h"

#include "platform/scene/Transform.h"

#include <QQuickItem>

#include <memory>

namespace {

#define EXPECT_VEC(actual, ex, ey)                                                                                     \
    do {                                                                                                               \
        const QVector2D v_ = (actual);                                                                                 \
        EXPECT_NEAR(v_.x(), (ex), 1e-3) << #actual;                                                                    \
        EXPECT_NEAR(v_.y(), (ey), 1e-3) << #actual;                                                                    \
    } while (0)

// Items of different sizes everywhere, so a helper that forgets a pivot (or
// uses the wrong item's) lands somewhere else.
class TransformTest : public GameTest {
protected:
    static QQuickItem* Make(QQuickItem* parent, qreal width, qreal height)
    {
        auto* item = new QQuickItem(parent);
        item->setSize({width, height});
        return item;
    }

    // grand (300 x 300, scale 3) at (-50, 100) under the root,
    // parent (200 x 100, scale 2) at (100, -200) in it,
    // child (40 x 60) at (30, 10) in the parent.
    void BuildScaledChain()
    {
        grand = Make(Root(), 300, 300);
        SetLocalPosition(grand, {-50, 100});
        grand->setScale(3);
        parent = Make(grand, 200, 100);
        SetLocalPosition(parent, {100, -200});
        parent->setScale(2);
        child = Make(parent, 40, 60);
        SetLocalPosition(child, {30, 10});
    }

    QQuickItem* grand = nullptr;
    QQuickItem* parent = nullptr;
    QQuickItem* child = nullptr;
};

TEST_F(TransformTest, LocalPositionIsThePivotRelativeToTheParentPivotWithYUp)
{
    QQuickItem* box = Make(Root(), 200, 100);
    SetLocalPosition(box, {100, -200});
    // Root is 720 x 1280: its pivot is at (360, 640) in Qt's top-left, y-down frame.
    EXPECT_DOUBLE_EQ(box->x(), 360 + 100 - 100);
    EXPECT_DOUBLE_EQ(box->y(), 640 + 200 - 50);

    QQuickItem* inner = Make(box, 40, 60);
    SetLocalPosition(inner, {30, 10});
    EXPECT_DOUBLE_EQ(inner->x(), 100 + 30 - 20);
    EXPECT_DOUBLE_EQ(inner->y(), 50 - 10 - 30);
    EXPECT_VEC(LocalPosition(inner), 30, 10);

    // Placed by Qt coordinates, read back in pivot terms.
    inner->setPosition({0, 0});
    EXPECT_VEC(LocalPosition(inner), 20 - 100, 50 - 30);

    SetLocalPosition(inner, {30, 10});
    SetLocalPositionX(inner, -5);
    EXPECT_VEC(LocalPosition(inner), -5, 10);
    SetLocalPositionY(inner, 7);
    EXPECT_VEC(LocalPosition(inner), -5, 7);

    // The local position is kept when the item is resized: the pivot stays put.
    inner->setSize({10, 10});
    SetLocalPosition(inner, {-5, 7});
    EXPECT_DOUBLE_EQ(inner->x(), 100 - 5 - 5);
    EXPECT_DOUBLE_EQ(inner->y(), 50 - 7 - 5);
}

TEST_F(TransformTest, WorldPositionIsTheRootFrameFromItsCentre)
{
    QQuickItem* box = Make(Root(), 200, 100);
    SetLocalPosition(box, {100, -200});
    QQuickItem* inner = Make(box, 40, 60);
    SetLocalPosition(inner, {30, 10});

    EXPECT_VEC(WorldPosition(Root()), 0, 0);
    EXPECT_VEC(WorldPosition(box), 100, -200);
    EXPECT_VEC(WorldPosition(inner), 130, -190);

    // Moving the parent carries the child; its local position does not change.
    SetLocalPosition(box, {-300, 400});
    EXPECT_VEC(WorldPosition(inner), -270, 410);
    EXPECT_VEC(LocalPosition(inner), 30, 10);

    SetWorldPosition(inner, {0, 0});
    EXPECT_VEC(LocalPosition(inner), 300, -400);
    EXPECT_VEC(WorldPosition(inner), 0, 0);

    SetWorldPositionX(inner, 12);
    EXPECT_VEC(WorldPosition(inner), 12, 0);
    SetWorldPositionY(inner, -34);
    EXPECT_VEC(WorldPosition(inner), 12, -34);
}

TEST_F(TransformTest, ScaledAncestorsScaleAboutTheirPivots)
{
    BuildScaledChain();

    EXPECT_VEC(WorldPosition(grand), -50, 100);
    EXPECT_VEC(WorldPosition(parent), -50 + 3 * 100, 100 + 3 * -200);
    EXPECT_VEC(WorldPosition(child), 250 + 6 * 30, -500 + 6 * 10);
    EXPECT_FLOAT_EQ(WorldScale(grand), 3);
    EXPECT_FLOAT_EQ(WorldScale(child), 6);
    EXPECT_FLOAT_EQ(WorldScale(Root()), 1);

    // An item's own scale is about its pivot: its position does not move.
    child->setScale(0.5);
    EXPECT_FLOAT_EQ(LocalScale(child), 0.5f);
    EXPECT_FLOAT_EQ(WorldScale(child), 3);
    EXPECT_VEC(WorldPosition(child), 430, -440);
    EXPECT_VEC(LocalPosition(child), 30, 10);

    // Local offsets are in the parent's scaled frame.
    SetWorldPosition(child, {250 - 60, -500 + 120});
    EXPECT_VEC(LocalPosition(child), -10, 20);
    EXPECT_VEC(WorldPosition(child), 190, -380);

    // The root's own scale does not count: world is the root's frame.
    Root()->setScale(4);
    EXPECT_FLOAT_EQ(WorldScale(child), 3);
    EXPECT_VEC(WorldPosition(child), 190, -380);
}

TEST_F(TransformTest, InverseTransformPointUndoesEveryScaleUpToTheRoot)
{
    BuildScaledChain();
    child->setScale(0.5);
    // The child's frame is scaled 3 * 2 * 0.5 = 3 and its pivot is at world (430, -440).
    EXPECT_VEC(InverseTransformPoint(child, {430 + 3 * 4, -440 + 3 * -7}), 4, -7);
    EXPECT_VEC(TransformPoint(child, {4, -7}), 442, -461);
    EXPECT_VEC(InverseTransformPoint(child, WorldPosition(child)), 0, 0);
    EXPECT_VEC(TransformPoint(child, {0, 0}), 430, -440);

    // A point given in the parent's frame equals the child's local position.
    EXPECT_VEC(InverseTransformPoint(parent, WorldPosition(child)), 30, 10);

    for (const QVector2D world : {QVector2D(0, 0), QVector2D(-360, 640), QVector2D(123.5f, -77.25f)})
        EXPECT_VEC(TransformPoint(grand, InverseTransformPoint(grand, world)), world.x(), world.y());
}

TEST_F(TransformTest, SetParentKeepWorldKeepsWorldPositionAndScale)
{
    BuildScaledChain();
    child->setScale(0.5);
    QQuickItem* target = Make(Root(), 80, 120);
    SetLocalPosition(target, {-200, 300});
    target->setScale(0.25);
    QQuickItem* earlier = Make(target, 10, 10);

    SetParentKeepWorld(child, target);

    EXPECT_EQ(child->parentItem(), target);
    EXPECT_EQ(child->parent(), target);
    EXPECT_EQ(target->childItems(), (QList<QQuickItem*>{earlier, child}));
    EXPECT_VEC(WorldPosition(child), 430, -440);
    EXPECT_FLOAT_EQ(WorldScale(child), 3);
    EXPECT_FLOAT_EQ(LocalScale(child), 12);
    EXPECT_VEC(LocalPosition(child), (430 + 200) / 0.25f, (-440 - 300) / 0.25f);

    // Back up to the unscaled root.
    SetParentKeepWorld(child, Root());
    EXPECT_EQ(child->parentItem(), Root());
    EXPECT_VEC(WorldPosition(child), 430, -440);
    EXPECT_VEC(LocalPosition(child), 430, -440);
    EXPECT_FLOAT_EQ(LocalScale(child), 3);
    EXPECT_EQ(Root()->childItems().last(), child);

    // And into the deepest scaled item, which moved in the meantime.
    SetLocalPosition(grand, {0, 0});
    SetParentKeepWorld(child, parent);
    EXPECT_VEC(WorldPosition(child), 430, -440);
    EXPECT_FLOAT_EQ(WorldScale(child), 3);
    EXPECT_FLOAT_EQ(LocalScale(child), 0.5f);
}

TEST_F(TransformTest, SetParentKeepLocalKeepsLocalPositionAndScale)
{
    BuildScaledChain();
    child->setScale(0.5);
    QQuickItem* target = Make(Root(), 80, 120);
    SetLocalPosition(target, {-200, 300});

    SetParentKeepLocal(child, target);

    EXPECT_EQ(child->parentItem(), target);
    EXPECT_VEC(LocalPosition(child), 30, 10);
    EXPECT_FLOAT_EQ(LocalScale(child), 0.5f);
    EXPECT_VEC(WorldPosition(child), -170, 310);
}

TEST_F(TransformTest, SiblingOrder)
{
    QQuickItem* box = Make(Root(), 100, 100);
    QQuickItem* a = Make(box, 1, 1);
    QQuickItem* b = Make(box, 2, 2);
    QQuickItem* c = Make(box, 3, 3);
    QQuickItem* d = Make(box, 4, 4);
    using Order = QList<QQuickItem*>;

    EXPECT_EQ(SiblingIndex(a), 0);
    EXPECT_EQ(SiblingIndex(d), 3);
    const std::unique_ptr<QQuickItem> loose(Make(nullptr, 1, 1));
    EXPECT_EQ(SiblingIndex(loose.get()), 0);

    SetSiblingIndex(d, 1);
    EXPECT_EQ(box->childItems(), (Order{a, d, b, c}));
    EXPECT_EQ(SiblingIndex(d), 1);

    // Moving down: the index is the item's place in the resulting order.
    SetSiblingIndex(a, 2);
    EXPECT_EQ(box->childItems(), (Order{d, b, a, c}));
    EXPECT_EQ(SiblingIndex(a), 2);

    SetSiblingIndex(a, 2);
    EXPECT_EQ(box->childItems(), (Order{d, b, a, c}));

    SetSiblingIndex(b, 99);
    EXPECT_EQ(box->childItems(), (Order{d, a, c, b}));
    SetSiblingIndex(b, -3);
    EXPECT_EQ(box->childItems(), (Order{b, d, a, c}));

    SetAsLastSibling(d);
    EXPECT_EQ(box->childItems(), (Order{b, a, c, d}));
    SetAsFirstSibling(c);
    EXPECT_EQ(box->childItems(), (Order{c, b, a, d}));
    SetAsFirstSibling(c);
    SetAsLastSibling(d);
    EXPECT_EQ(box->childItems(), (Order{c, b, a, d}));

    // Reordering never moves anything.
    SetLocalPosition(a, {5, 6});
    SetAsLastSibling(a);
    EXPECT_VEC(LocalPosition(a), 5, 6);
}

TEST_F(TransformTest, ActiveSelfAndActiveInHierarchy)
{
    QQuickItem* box = Make(Root(), 100, 100);
    QQuickItem* inner = Make(box, 10, 10);
    QQuickItem* leaf = Make(inner, 5, 5);

    EXPECT_TRUE(ActiveSelf(leaf));
    EXPECT_TRUE(ActiveInHierarchy(leaf));

    SetActive(box, false);
    EXPECT_FALSE(ActiveSelf(box));
    EXPECT_FALSE(ActiveInHierarchy(box));
    EXPECT_TRUE(ActiveSelf(inner));
    EXPECT_FALSE(ActiveInHierarchy(inner));
    EXPECT_TRUE(ActiveSelf(leaf));
    EXPECT_FALSE(ActiveInHierarchy(leaf));

    // Switched off under an inactive parent: it stays off when the parent comes back.
    SetActive(inner, false);
    SetActive(box, true);
    EXPECT_TRUE(ActiveInHierarchy(box));
    EXPECT_FALSE(ActiveSelf(inner));
    EXPECT_FALSE(ActiveInHierarchy(inner));
    EXPECT_TRUE(ActiveSelf(leaf));
    EXPECT_FALSE(ActiveInHierarchy(leaf));

    SetActive(inner, true);
    EXPECT_TRUE(ActiveSelf(inner));
    EXPECT_TRUE(ActiveInHierarchy(leaf));

    // Hidden directly (as a template may do) counts as inactive.
    leaf->setVisible(false);
    EXPECT_FALSE(ActiveSelf(leaf));
    EXPECT_FALSE(ActiveInHierarchy(leaf));
}

} // namespace
