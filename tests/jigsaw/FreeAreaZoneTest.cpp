/*
 * Runs the free area, the zone where pieces lie loose, through adding, dropping, restacking and
 * removing pieces on the fixture's board. Each test makes pieces, hands them to the zone with
 * AddView and then reads back positions, scale, membership or child order. AddView and
 * AdjustDragPosition can start movements that need frames, so checks made before RunFor see the
 * immediate result and checks after it the settled one.
 */
#include "jigsaw/BoardFixture.h"

#include "jigsaw/pieces/Draggable.h"

#include <limits>
#include <vector>

namespace {

// World height of the free area's bottom line in the test screen.
constexpr float kBottom = -380.0f;

} // namespace

class FreeAreaZoneTest : public BoardFixture {
protected:
    static float AnchorY(PieceView* root) { return root->Draggable()->DragAnchorWorld().y(); }
};

TEST_F(FreeAreaZoneTest, ADroppedGroupIsLiftedOntoTheBottomLineOnly)
{
    ASSERT_FLOAT_EQ(WorldPosition(Find("freeBottom")).y(), kBottom);
    struct Case {
        const char* name;
        std::vector<Vector2Int> members; // the root is cell (2, 2)
        float anchorBelow; // world units from the line down to the group's anchor
        float lift;
    };
    // The anchor starts at -380 - anchorBelow: 30 puts it at -410, so a lift of 30 brings it to
    // the line, while -45 puts it at -335, already above, where it must stay.
    const std::vector<Case> cases = {
        {"single 30 below", {}, 30, 30},
        {"group 30 below", {{2, 1}, {3, 1}}, 30, 30},
        {"single on the line", {}, 0, 0},
        {"group above", {{2, 1}}, -45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PieceView* root = MakePiece(2, 2, {120, 0});
        ASSERT_TRUE(root);
        root->AdjustDragAnchor();
        for (const Vector2Int cell : c.members)
            root->AddChild(MakePiece(cell.x, cell.y, {120, 0}));
        freeArea_->AddView(root);
        // Lets the growth that AddView starts come to its end before the anchor is measured.
        RunFor(0.25f);
        // Puts the group's anchor the case's distance below the line.
        SetWorldPosition(root, {120, WorldPosition(root).y() + (kBottom - c.anchorBelow) - AnchorY(root)});
        const QVector2D dropped = WorldPosition(root);

        freeArea_->AdjustDragPosition(root);
        if (c.lift > 0) {
            // Part way through, the root must be over 1 unit from both ends, between 1 and 29 up
            // for a lift of 30, which a jump would fail.
            RunFor(0.1f);
            EXPECT_GT(WorldPosition(root).y(), dropped.y() + 1);
            EXPECT_LT(WorldPosition(root).y(), dropped.y() + c.lift - 1);
        }
        RunFor(0.15f);
        ExpectNear(WorldPosition(root), dropped + QVector2D(0, c.lift));
        if (c.lift > 0) {
            EXPECT_NEAR(AnchorY(root), kBottom, 0.01f);
        }
    }
}

TEST_F(FreeAreaZoneTest, ADroppedGroupWithNoPlaceThatIsANumberGoesToTheMiddleAtOnce)
{
    // Only x gets the bad value; y stays at a finite 10, so one bad coordinate is enough to send
    // the group to the middle.
    const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (const float value : values) {
        SCOPED_TRACE(value);
        PieceView* root = MakePiece(2, 2, {120, 0});
        ASSERT_TRUE(root);
        root->AdjustDragAnchor();
        freeArea_->AddView(root);
        RunFor(0.25f);
        SetLocalPosition(root, {value, 10});

        freeArea_->AdjustDragPosition(root);
        ExpectNear(LocalPosition(root), {0, 0});
        // Frames pass to show that no movement is left running that would carry the piece off
        // again.
        RunFor(0.25f);
        ExpectNear(LocalPosition(root), {0, 0});
        freeArea_->Remove(root);
        SetWorldPosition(root, {-200, 300});
    }
}

TEST_F(FreeAreaZoneTest, ListsAGroupsMembersOnceAndForgetsTheWholeGroup)
{
    PieceView* root = MakePiece(1, 1, {0, 100});
    PieceView* b = MakePiece(2, 1, {100, 100});
    PieceView* c = MakePiece(1, 2, {0, 200});
    ASSERT_TRUE(root && b && c);
    SetLocalScale(root, 0.5f);
    freeArea_->AddView(b); // listed already, as a single piece laid down earlier
    root->AddChild(b);
    root->AddChild(c);

    freeArea_->AddView(root);
    // b keeps the place it had from its own AddView, and root and c follow without listing b
    // twice.
    EXPECT_EQ(freeArea_->PieceViews(), (std::vector<PieceView*>{b, root, c}));
    for (PieceView* piece : {root, b, c})
        EXPECT_TRUE(freeArea_->IsContains(piece));
    // It moves in keeping its place on screen and grows to full size.
    EXPECT_EQ(root->parentItem(), freeArea_);
    ExpectNear(WorldPosition(root), {0, 100});
    RunFor(0.25f);
    EXPECT_NEAR(LocalScale(root), 1.0f, 1e-4f);

    freeArea_->Remove(root);
    EXPECT_TRUE(freeArea_->PieceViews().empty());
    EXPECT_FALSE(freeArea_->IsContains(b));
}

TEST_F(FreeAreaZoneTest, SetAsLastSiblingDrawsThePieceOnTop)
{
    std::vector<PieceView*> pieces;
    for (int x = 0; x < 3; ++x) {
        pieces.push_back(MakePiece(x, 0, {float(x) * 150, 0}));
        freeArea_->AddView(pieces.back());
    }
    const QList<QQuickItem*> order = freeArea_->childItems();
    ASSERT_EQ(order.back(), pieces[2]);

    // Already the last child, so the order must not change.
    freeArea_->SetAsLastSibling(pieces[2]);
    EXPECT_EQ(freeArea_->childItems(), order);

    freeArea_->SetAsLastSibling(pieces[0]);
    EXPECT_EQ(freeArea_->childItems().back(), pieces[0]);
    // An equal count shows the piece was moved within the list, with no sibling lost.
    EXPECT_EQ(freeArea_->childItems().size(), order.size());
}
