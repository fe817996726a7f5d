#include "jigsaw/PlayScreenTest.h"

#include "jigsaw/zoom/ZoomArea.h"
#include "platform/ui/RecyclingList.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A 6 x 6 game (cells of 100 units, tolerance 20) on the real play screen.
// Pieces are laid in the free area by hand, as a restored game has them;
// the drops themselves go through the pointer.
class DropRulesTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        UseNears({{1, 0}});
        StartGame();
    }

    // Grabs `piece`, carries it near `spot` and, once the lift has ended, lays
    // `other` down at `offset` in the piece's own frame, then lets go.
    void DropWithOtherAt(PieceView* piece, PieceView* other, QVector2D offset, QVector2D spot = {-150, -200})
    {
        Grab(piece);
        MoveHeldTo(piece->Root(), spot);
        SetWorldPosition(other, TransformPoint(piece, offset));
        Release();
    }

    static bool Linked(PieceView* root, PieceView* member)
    {
        return member->Parent() == root && root->IsContainChild(member);
    }
};

TEST_F(DropRulesTest, TheNearRuleMeasuresTheRestingPieceInTheDroppedOnesFrame)
{
    struct Case {
        QVector2D actual;
        bool near;
    };
    const Case cases[] = {
        {{110, -15}, true},
        {{120, 0}, false}, // upper bounds are exclusive
        {{80, -20}, true}, // lower bounds are inclusive
        {{100, 20}, false},
        {{79, 0}, false},
        {{100, 0}, true},
    };
    PieceView* source = Lay(2, 3, {-150, -200});
    PieceView* dest = Lay(3, 3, {200, -300});
    for (const Case& c : cases) {
        SetWorldPosition(dest, WorldPosition(source) + c.actual);
        EXPECT_EQ(view->DraggableObserver()->IsNear(source, dest), c.near) << c.actual.x() << "," << c.actual.y();
    }
    // Measured where the source would see it: the other way round, the offset flips.
    SetWorldPosition(dest, WorldPosition(source) + QVector2D(100, 0));
    EXPECT_TRUE(view->DraggableObserver()->IsNear(dest, source));
    SetWorldPosition(dest, WorldPosition(source) + QVector2D(-100, 0));
    EXPECT_FALSE(view->DraggableObserver()->IsNear(dest, source));
}

TEST_F(DropRulesTest, ADropNextToATrueNeighbourJoinsItsGroup)
{
    struct Case {
        int row;
        QVector2D at; // where the resting piece lies in the dropped piece's frame
        bool links;
    };
    const Case cases[] = {{3, {110, -15}, true}, {1, {120, 0}, false}, {5, {80, -20}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        PieceView* dropped = Lay(2, c.row, {-150, -250});
        PieceView* resting = Lay(3, c.row, {150, -250});
        DropWithOtherAt(dropped, resting, c.at);
        RunFor(0.3f);
        if (c.links) {
            // The resting piece keeps its root; the dropped one slides to its place beside it.
            EXPECT_TRUE(Linked(resting, dropped));
            EXPECT_EQ(dropped->parentItem(), resting->ChildTransform());
            ExpectNear(LocalPosition(dropped), {-100, 0});
            EXPECT_TRUE(Free()->IsContains(dropped));
            EXPECT_TRUE(Free()->IsContains(resting));
        } else {
            EXPECT_TRUE(dropped->IsRoot());
            EXPECT_THAT(resting->Children(), IsEmpty());
        }
        EXPECT_FALSE(Board()->Contains(dropped));
        // Joined or not, both stay off the way of the next case.
        SetWorldPosition(resting->Root(), {-150, 150});
    }
}

TEST_F(DropRulesTest, DraggingAMemberCarriesTheWholeGroup)
{
    PieceView* a = Lay(2, 3, {-150, -250});
    PieceView* b = Lay(3, 3, {-50, -250});
    Join(a, b);
    const QVector2D offset = WorldPosition(b) - WorldPosition(a);

    Grab(b);
    MoveHeldTo(a, {100, -200});
    Release();
    RunFor(0.3f);
    ExpectNear(WorldPosition(a), {100, -200});
    ExpectNear(WorldPosition(b) - WorldPosition(a), offset);
    EXPECT_EQ(b->parentItem(), a->ChildTransform());
}

TEST_F(DropRulesTest, ARootWithinToleranceOfItsCellIsPlacedRatherThanLinked)
{
    PieceView* dropped = Lay(2, 3, {-150, -250});
    PieceView* resting = Lay(3, 3, {150, -250});
    DropWithOtherAt(dropped, resting, {100, 0}, CellWorld(dropped) + QVector2D(15, -15));
    RunFor(0.3f);

    EXPECT_TRUE(Board()->Contains(dropped));
    EXPECT_FALSE(Board()->Contains(resting));
    EXPECT_TRUE(dropped->IsRoot());
    EXPECT_THAT(resting->Children(), IsEmpty());
    EXPECT_FALSE(Free()->IsContains(dropped));
    EXPECT_TRUE(Free()->IsContains(resting));
    ExpectNear(WorldPosition(dropped), CellWorld(dropped));
    EXPECT_FALSE(dropped->Draggable()->isEnabled());
}

TEST_F(DropRulesTest, OnlyTheRootDecidesWhetherAGroupIsPlaced)
{
    PieceView* a = Lay(2, 3, {-150, -250});
    PieceView* b = Lay(3, 3, {-50, -250});
    Join(a, b);
    // Dragged by its member, measured by its root.
    DropAt(b, CellWorld(a) + QVector2D(30, 0));
    EXPECT_EQ(Board()->TotalPieces(), 0);

    DropAt(b, CellWorld(a) + QVector2D(-19, 19));
    EXPECT_THAT(Board()->PieceViews(), ElementsAre(a, b));
    ExpectNear(WorldPosition(a), CellWorld(a));
    ExpectNear(WorldPosition(b), CellWorld(b));
    EXPECT_THAT(Free()->PieceViews(), IsEmpty());
}

TEST_F(DropRulesTest, NeverLinksWithItsOwnGroupATrayPieceOrABoardPiece)
{
    // Its own group: the member right of the root is near by construction.
    PieceView* a = Lay(2, 3, {-150, -250});
    PieceView* b = Lay(3, 3, {-50, -250});
    Join(a, b);
    DropAt(a, {0, -150});
    EXPECT_THAT(a->Children(), ElementsAre(b));
    EXPECT_TRUE(b->Children().empty());

    // A tray piece, and a board piece moved off its cell, lying where a neighbour would.
    PieceView* trayPiece = Piece(1, 0);
    ASSERT_TRUE(Tray()->IsContains(trayPiece));
    PieceView* dropped = Lay(0, 0, {-150, -250});
    DropWithOtherAt(dropped, trayPiece, {100, 0});
    EXPECT_TRUE(dropped->IsRoot());
    EXPECT_THAT(dropped->Children(), IsEmpty());
    EXPECT_TRUE(trayPiece->IsRoot());

    PieceView* boardPiece = Lay(5, 5, {0, -250});
    DropAt(boardPiece, CellWorld(boardPiece));
    ASSERT_TRUE(Board()->Contains(boardPiece));
    PieceView* left = Lay(4, 5, {-150, -250});
    DropWithOtherAt(left, boardPiece, {100, 0});
    RunFor(0.3f);
    EXPECT_TRUE(left->IsRoot());
    EXPECT_THAT(boardPiece->Children(), IsEmpty());
    EXPECT_THAT(left->Children(), IsEmpty());
}

TEST_F(DropRulesTest, WithNoNearsNoDropEverLinks)
{
    UseNears({});
    PieceView* dropped = Lay(2, 3, {-150, -250});
    PieceView* resting = Lay(3, 3, {150, -250});
    DropWithOtherAt(dropped, resting, {100, 0});
    RunFor(0.3f);
    EXPECT_TRUE(dropped->IsRoot());
    EXPECT_THAT(resting->Children(), IsEmpty());
    EXPECT_TRUE(Free()->IsContains(dropped));
}

TEST_F(DropRulesTest, AnOffsetLeadingOffTheGridIsSkipped)
{
    // Right of the right edge there is no cell; the next row's first piece lies there.
    PieceView* edge = Lay(5, 3, {-150, -250});
    PieceView* nextRow = Lay(0, 4, {150, -250});
    DropWithOtherAt(edge, nextRow, {100, 0});
    RunFor(0.3f);
    EXPECT_TRUE(edge->IsRoot());
    EXPECT_THAT(nextRow->Children(), IsEmpty());
    EXPECT_THAT(edge->Children(), IsEmpty());
}

TEST_F(DropRulesTest, TheFirstMemberAndOffsetThatFitWin)
{
    UseNears({{0, 1}, {1, 0}});
    // The dropped group (2,3)+(2,4) fits both (3,3) right of its root and (2,5) above its member.
    PieceView* root = Lay(2, 3, {-250, -250});
    PieceView* member = Lay(2, 4, {-250, -150});
    Join(root, member);
    PieceView* right = Lay(3, 3, {150, -250});
    PieceView* above = Lay(2, 5, {250, -250});
    Grab(root);
    MoveHeldTo(root, {-150, -200});
    SetWorldPosition(right, TransformPoint(root, {100, 0}));
    SetWorldPosition(above, TransformPoint(root, {0, 200}));
    Release();
    RunFor(0.3f);
    // The root is tried before its member: it joins the piece on its right.
    EXPECT_THAT(right->Children(), ElementsAre(root, member));
    EXPECT_TRUE(above->IsRoot());
    EXPECT_THAT(above->Children(), IsEmpty());
}

TEST_F(DropRulesTest, AGroupOverTheTrayStaysOutAndIsLiftedAboveItsEdge)
{
    PieceView* a = Lay(2, 3, {-150, -250});
    PieceView* b = Lay(3, 3, {-50, -250});
    Join(a, b);
    const std::size_t count = Tray()->PieceViews().size();
    Grab(a);
    MovePointer({-144, -540}); // over a slot of the tray
    EXPECT_TRUE(Tray()->CanMoveIn(*input.Gesture(1)));
    EXPECT_EQ(Tray()->PieceViews().size(), count);
    EXPECT_FALSE(Tray()->IsContains(a));
    EXPECT_TRUE(Free()->IsContains(a));
    EXPECT_EQ(a->parentItem(), view->GetZoomArea()->CarryLayer());

    // Dropped low, it rises until its bottom edge lies on the tray's top edge.
    MovePointer({-144, -620});
    Release();
    RunFor(0.5f);
    QQuickItem* bottom = Free()->findChild<QQuickItem*>(QStringLiteral("FreeBottom"));
    ASSERT_TRUE(bottom);
    EXPECT_NEAR(a->Draggable()->DragAnchorWorld().y(), WorldPosition(bottom).y(), 0.01f);
    EXPECT_NEAR(WorldPosition(a).y() - 50, WorldPosition(bottom).y(), 0.01f);
}

TEST_F(DropRulesTest, AFreePieceDroppedAboveTheTrayEdgeStaysWhereItIs)
{
    PieceView* piece = Lay(2, 3, {-150, -250});
    DropAt(piece, {100, -200});
    ExpectNear(WorldPosition(piece), {100, -200});
    EXPECT_TRUE(Free()->IsContains(piece));
}

TEST_F(DropRulesTest, ATrayPieceMovedAlongTheTraySlidesIntoItsNewSlotWithoutAReload)
{
    int reloads = 0;
    QObject::connect(Tray()->ScrollView(), &RecyclingList::itemReloaded, [&reloads] { ++reloads; });
    PieceView* piece = Piece(1, 0);
    ASSERT_EQ(Tray()->FindSlot(piece)->Index(), 1);

    pointerWorld = WorldPosition(piece);
    finger->Press(ViewPoint(pointerWorld));
    Step();
    MovePointer(pointerWorld + QVector2D(0, 30)); // a vertical travel takes the piece
    RunFrames(3);
    MovePointer({144, -500}); // along the tray, never above its margin
    EXPECT_TRUE(Tray()->IsContains(piece));
    Release();
    RunFor(0.5f);

    EXPECT_EQ(Tray()->PieceViews().size(), 36u);
    EXPECT_EQ(Tray()->PieceViews()[3], piece);
    EXPECT_EQ(Tray()->PieceViews()[1], Piece(2, 0));
    EXPECT_EQ(Tray()->PieceViews()[2], Piece(3, 0));
    SortedZoneSlot* slot = Tray()->FindSlot(piece);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Index(), 3);
    EXPECT_EQ(piece->parentItem(), slot->Anchor());
    ExpectNear(LocalPosition(piece), {0, 0});
    EXPECT_FALSE(Free()->IsContains(piece));
    EXPECT_THAT(Tray()->IgnorePosition(), IsEmpty());
    EXPECT_EQ(reloads, 0);
}

} // namespace
