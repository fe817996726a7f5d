#include "jigsaw/RestoredPlayScreenTest.h"

#include "jigsaw/header/HeaderView.h"
#include "platform/input/Raycast.h"

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// World rectangle: left, bottom, right, top.
struct Box {
    float left, bottom, right, top;
};

// Where a player can reach every cell of a resting group on the shipped play
// screen: below the header, above the tray's top edge and inside the canvas.
class PlayAreaReachTest : public RestoredPlayScreenTest {
protected:
    // A new game with the header shown, as the start pipeline leaves it.
    void StartPlaying()
    {
        StartGame();
        ShowHeader();
    }

    void ShowHeader()
    {
        view->Header()->Appear();
        RunFor(1.0f);
    }

    Box Reach() const
    {
        const auto* header = view->findChild<QQuickItem*>(QStringLiteral("Header"));
        const auto* bottom = Free()->findChild<QQuickItem*>(QStringLiteral("FreeBottom"));
        EXPECT_TRUE(header && bottom);
        const float headerBottom = WorldPosition(header).y() - float(header->height()) / 2;
        return {-float(Root()->width()) / 2, WorldPosition(bottom).y(), float(Root()->width()) / 2, headerBottom};
    }

    // The cells of the piece's group, without their tabs.
    static Box Cells(PieceView* piece)
    {
        Box box{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
            std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (PieceView* member : piece->Root()->PieceViews()) {
            const QVector2D centre = WorldPosition(member);
            const float half = member->Size() * WorldScale(member) / 2;
            box.left = std::min(box.left, centre.x() - half);
            box.bottom = std::min(box.bottom, centre.y() - half);
            box.right = std::max(box.right, centre.x() + half);
            box.top = std::max(box.top, centre.y() + half);
        }
        return box;
    }

    void ExpectInReach(PieceView* piece) const
    {
        const Box cells = Cells(piece);
        const Box reach = Reach();
        constexpr float kSlack = 0.01f;
        EXPECT_GE(cells.left, reach.left - kSlack);
        EXPECT_LE(cells.right, reach.right + kSlack);
        EXPECT_LE(cells.top, reach.top + kSlack);
        EXPECT_GE(cells.bottom, reach.bottom - kSlack);
    }

    // A press on the root's cell begins a drag of its group, and the group follows the finger.
    void ExpectPickedUpAgain(PieceView* piece)
    {
        PieceView* root = piece->Root();
        Grab(root);
        const auto& dragged = Tray()->IgnorePosition();
        EXPECT_NE(std::find(dragged.begin(), dragged.end(), root), dragged.end()) << "the press did not reach it";
        const QVector2D before = WorldPosition(root);
        MovePointer(pointerWorld + QVector2D(0, -40));
        EXPECT_NEAR(WorldPosition(root).y(), before.y() - 40, 0.5f);
        Release();
        RunFor(0.5f);
    }

    // Two true neighbours joined into a group lying in the free area.
    PieceView* LayPair(QVector2D world)
    {
        PieceView* root = Lay(2, 3, world);
        Join(root, Lay(3, 3, world + QVector2D(100, 0)));
        return root;
    }
};

struct Drop {
    std::string name;
    bool pair; // a group of two instead of a single piece
    QVector2D finger; // world point the finger lets go at
    // Which edges the resting group should touch: it moves no further than it must.
    bool onLeft, onBottom, onRight, onTop;
};

void PrintTo(const Drop& drop, std::ostream* out)
{
    *out << drop.name;
}

class DropOutOfReachTest : public PlayAreaReachTest, public testing::WithParamInterface<Drop> {};

// Lifted above the finger, a piece carried on the board's top row is over the
// header; a finger can also leave the window while it carries a piece.
TEST_P(DropOutOfReachTest, TheDroppedGroupRestsWithEveryCellInReach)
{
    const Drop& drop = GetParam();
    StartPlaying();
    PieceView* root = drop.pair ? LayPair({-100, -250}) : Lay(2, 3, {0, -250});
    Grab(root);
    MovePointer(drop.finger, 6);
    Release();
    RunFor(0.5f);

    EXPECT_TRUE(Free()->IsContains(root));
    EXPECT_EQ(root->parentItem(), Free());
    ExpectInReach(root);
    const Box cells = Cells(root);
    const Box reach = Reach();
    if (drop.onLeft) {
        EXPECT_NEAR(cells.left, reach.left, 0.01f);
    }
    if (drop.onBottom) {
        EXPECT_NEAR(cells.bottom, reach.bottom, 0.01f);
    }
    if (drop.onRight) {
        EXPECT_NEAR(cells.right, reach.right, 0.01f);
    }
    if (drop.onTop) {
        EXPECT_NEAR(cells.top, reach.top, 0.01f);
    }
    ExpectPickedUpAgain(root);
}

INSTANTIATE_TEST_SUITE_P(ShippedPlayScreen, DropOutOfReachTest,
    testing::Values(Drop{"FingerOnTheBoardsTopRow", false, {0, 450}, false, false, false, true},
        Drop{"FingerOnTheHeader", false, {-200, 600}, false, false, false, true},
        Drop{"PastTheTopEdge", true, {0, 720}, false, false, false, true},
        Drop{"PastTheLeftEdge", false, {-430, -250}, true, false, false, false},
        Drop{"PastTheRightEdge", true, {440, -250}, false, false, true, false},
        Drop{"PastTheBottomEdge", true, {100, -700}, false, true, false, false},
        Drop{"PastTheTopLeftCorner", false, {-450, 720}, true, false, false, true}),
    [](const testing::TestParamInfo<Drop>& info) { return info.param.name; });

// The lift of a pick-up goes on after an early release: the group is kept in
// reach where the lift leaves it, not where the finger let go.
TEST_F(PlayAreaReachTest, APieceLetGoWhileItStillRisesEndsBelowTheHeader)
{
    StartPlaying();
    PieceView* piece = Lay(2, 3, {100, 380});
    pointerWorld = WorldPosition(piece);
    finger->Press(ViewPoint(pointerWorld));
    Step();
    MovePointer(pointerWorld + QVector2D(0, 20), 2);
    const float topAtRelease = Cells(piece).top;
    ASSERT_LT(topAtRelease, Reach().top) << "the case needs a release still in reach";
    Release();
    RunFor(0.5f);

    ExpectInReach(piece);
    EXPECT_NEAR(Cells(piece).top, Reach().top, 0.01f);
    EXPECT_NEAR(WorldPosition(piece).x(), 100, 0.5f);
    ExpectPickedUpAgain(piece);
}

TEST_F(PlayAreaReachTest, ACarriedPieceIsDrawnAboveTheHeader)
{
    StartPlaying();
    PieceView* piece = Lay(2, 3, {0, -250});
    Grab(piece);
    MovePointer({0, 450});
    RunFor(0.3f);
    const QVector2D centre = WorldPosition(piece);
    ASSERT_GT(centre.y(), Reach().top) << "carried over the header";

    EXPECT_EQ(RaycastTopmost(QuickWindow(), ViewPoint(centre)), piece->Draggable());
    Release();
}

// A drop next to a true neighbour joins it where the neighbour would be; along
// the top edge that can be under the header, so the joined group moves down.
TEST_F(PlayAreaReachTest, AGroupJoinedAlongTheTopEdgeIsKeptInReach)
{
    StartPlaying();
    PieceView* resting = Lay(2, 2, {0, Reach().top - 50});
    PieceView* above = Lay(2, 3, {-200, -250});
    Grab(above);
    MoveHeldTo(above, WorldPosition(resting) + QVector2D(5, 95));
    Release();
    RunFor(0.5f);

    EXPECT_EQ(resting->Children(), std::vector<PieceView*>{above});
    ExpectInReach(resting);
    EXPECT_NEAR(Cells(resting).top, Reach().top, 0.01f);
    ExpectNear(WorldPosition(above) - WorldPosition(resting), {0, 100});
    ExpectPickedUpAgain(above);
}

struct SavedPlace {
    std::string name;
    QVector2D viewPosition; // the root's saved place in the free area's frame
};

void PrintTo(const SavedPlace& place, std::ostream* out)
{
    *out << place.name;
}

class RestoredOutOfReachTest : public PlayAreaReachTest, public testing::WithParamInterface<SavedPlace> {};

// A save written before groups were kept in reach, or damaged, may hold a
// place no finger reaches; the restore brings such a group back in.
TEST_P(RestoredOutOfReachTest, ARestoredFreeGroupIsBroughtBackInReach)
{
    PieceSave pair{{2, 3}, GetParam().viewPosition, {{3, 3}}};
    PieceSave lone{{0, 0}, {-200, 0}, {}};
    ASSERT_NO_FATAL_FAILURE(OpenRestored(MakeSave({pair, lone})));
    ShowHeader();

    PieceView* root = Piece(2, 3);
    ASSERT_TRUE(Free()->IsContains(root));
    EXPECT_EQ(root->Children(), std::vector<PieceView*>{Piece(3, 3)});
    ExpectInReach(root);
    // A group in reach keeps its saved place.
    ExpectNear(LocalPosition(Piece(0, 0)), {-200, 0});
    ExpectPickedUpAgain(root);
}

INSTANTIATE_TEST_SUITE_P(SavedPlaces, RestoredOutOfReachTest,
    testing::Values(SavedPlace{"UnderTheHeader", {0, 855}}, SavedPlace{"AboveTheCanvas", {100, 2000}},
        SavedPlace{"PastTheLeftEdge", {-420, 0}}, SavedPlace{"PastTheRightEdge", {330, 0}},
        SavedPlace{"BelowTheBottomLine", {0, -400}}, SavedPlace{"FarAway", {-1.0e6f, 1.0e6f}},
        SavedPlace{"Infinite", {std::numeric_limits<float>::infinity(), 0}},
        SavedPlace{"NotANumber", {0, std::numeric_limits<float>::quiet_NaN()}}),
    [](const testing::TestParamInfo<SavedPlace>& info) { return info.param.name; });

} // namespace
