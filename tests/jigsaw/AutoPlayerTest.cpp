#include "jigsaw/RestoredPlayScreenTest.h"

#include "jigsaw/model/StartTurn.h"
#include "jigsaw/zones/EdgePiece.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RecyclingList.h"
#include "support/AutoPlay.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace {

using testing::IsEmpty;

class AutoPlayerTest : public RestoredPlayScreenTest {
protected:
    bool RunToEnd(AutoPlayer* player, const std::function<void()>& watch = nullptr)
    {
        return AutoPlay::RunToEnd(
            player, [this] { Step(); }, 20000, watch);
    }

    void ExpectSolved()
    {
        EXPECT_TRUE(view->IsComplete());
        EXPECT_THAT(Tray()->PieceViews(), IsEmpty());
        EXPECT_THAT(Free()->PieceViews(), IsEmpty());
        for (PieceView* piece : view->PieceViews())
            ExpectNear(WorldPosition(piece), CellWorld(piece));
    }

    // The most pieces any group lying in the free area holds right now.
    int LargestFreeGroup() const
    {
        int largest = 0;
        for (PieceView* piece : Free()->PieceViews())
            largest = std::max(largest, piece->Root()->ChildrenCount() + 1);
        return largest;
    }
};

// A tray in shuffled order, laid out again as a new game's is.
void ShuffleTray(SortedZone* tray)
{
    tray->Shuffle();
    tray->ScrollView()->setCount(0);
    tray->Refresh();
}

TEST_F(AutoPlayerTest, PlacesEveryPieceOfAShuffledTrayThroughTheTrayAndTheFreeArea)
{
    StartGame();
    ShuffleTray(Tray());
    int mostFree = 0;
    AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Place);

    ASSERT_TRUE(RunToEnd(player, [&] { mostFree = std::max(mostFree, int(Free()->PieceViews().size())); }));
    EXPECT_TRUE(player->IsSolved());
    EXPECT_EQ(player->Drops(), 36) << "one drop per piece, each on its cell";
    EXPECT_EQ(mostFree, 1) << "each piece passes through the free area on its way";
    ExpectSolved();
}

TEST_F(AutoPlayerTest, LinkModeFormsGroupsInTheFreeAreaBeforePlacingThem)
{
    StartGame();
    int largest = 0;
    AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Link);

    ASSERT_TRUE(RunToEnd(player, [&] { largest = std::max(largest, LargestFreeGroup()); }));
    EXPECT_TRUE(player->IsSolved());
    EXPECT_GE(largest, player->groupSize);
    EXPECT_LT(player->Drops(), 36 * 2) << "groups go to the board in one drop";
    ExpectSolved();
}

TEST_F(AutoPlayerTest, LinkModeSolvesAShuffledTray)
{
    StartGame();
    ShuffleTray(Tray());
    AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Link);

    ASSERT_TRUE(RunToEnd(player));
    EXPECT_TRUE(player->IsSolved());
    ExpectSolved();
}

TEST_F(AutoPlayerTest, LinkModeSolvesAShuffledTrayOfTheLargestPattern)
{
    StartGame(QStringLiteral("10_100"), 10);
    ShuffleTray(Tray());
    AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Link);

    ASSERT_TRUE(RunToEnd(player)) << player->Drops() << " drops";
    EXPECT_TRUE(player->IsSolved());
    ExpectSolved();
}

TEST_F(AutoPlayerTest, LinkModeStoppedMidWayLeavesPiecesInAllThreeZones)
{
    StartGame();
    AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Link, 6);

    // In grid order: three pieces joined and placed, two joined and resting, the rest in the tray.
    ASSERT_TRUE(RunToEnd(player));
    RunFor(0.5f);
    EXPECT_EQ(player->Drops(), 6);
    EXPECT_FALSE(Board()->PieceViews().empty());
    EXPECT_FALSE(Free()->PieceViews().empty());
    EXPECT_FALSE(Tray()->PieceViews().empty());
    EXPECT_GE(LargestFreeGroup(), 2);
    EXPECT_EQ(Board()->TotalPieces() + int(Free()->PieceViews().size() + Tray()->PieceViews().size()), 36);
}

TEST_F(AutoPlayerTest, WaitsUntilThePlayScreenTakesInput)
{
    StartGame();
    view->SetBlockRayCast(false);
    AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Place, 1);

    RunFor(1.0f);
    EXPECT_EQ(player->Drops(), 0);
    EXPECT_EQ(Tray()->PieceViews().size(), 36u);
    view->SetBlockRayCast(true);
    ASSERT_TRUE(RunToEnd(player));
    EXPECT_EQ(player->Drops(), 1);
    EXPECT_EQ(Board()->TotalPieces(), 1);
}

// Every cell of a 6 x 6 game but those listed.
std::vector<Vector2Int> CellsBut(const std::vector<Vector2Int>& left)
{
    std::vector<Vector2Int> cells;
    for (int i = 0; i < 36; ++i) {
        const Vector2Int cell{i % 6, i / 6};
        if (std::find(left.begin(), left.end(), cell) == left.end())
            cells.push_back(cell);
    }
    return cells;
}

// A resumed game's free pieces are still sliding to their saved places when
// the screen first takes input. Here the free piece lies where the player
// parks a piece with no free neighbour, and both tray pieces are such pieces.
TEST_F(AutoPlayerTest, AResumedGameWithAFreePieceWhereThePlayerParksIsSolved)
{
    StartGame();
    AutoPlayer* first = AutoPlay::Start(view, AutoPlayer::Mode::Link, 1);
    ASSERT_TRUE(RunToEnd(first));
    RunFor(0.5f);
    const std::shared_ptr<PuzzleSave> save = JigsawSnapShot::MakeSave(*view);
    ASSERT_EQ(save->freeZone.size(), 1u);
    ASSERT_EQ(save->freeZone[0].position, (Vector2Int{0, 0})) << "parked, not linked";
    save->boardZone = CellsBut({{0, 0}, {5, 5}, {3, 5}});
    save->sortZone = {{5, 5}, {3, 5}};

    ASSERT_NO_FATAL_FAILURE(OpenRestored(save));
    LogCapture log;
    AutoPlayer* player = AutoPlay::Start(view, AutoPlayer::Mode::Link);
    ASSERT_TRUE(RunToEnd(player));
    EXPECT_TRUE(player->IsSolved()) << log.Texts().join(u'\n').toStdString();
    EXPECT_FALSE(player->GaveUp());
    ExpectSolved();
}

// The tray filtered to its edge pieces: the player plays what it shows and
// taps the filter's control off once no edge piece is left in the tray.
class AutoPlayerEdgeFilterTest : public AutoPlayerTest, public testing::WithParamInterface<AutoPlayer::Mode> {};

TEST_P(AutoPlayerEdgeFilterTest, SolvesAndTurnsTheFilterOffOnceNoEdgePieceIsLeftInTheTray)
{
    StartGame();
    ShuffleTray(Tray());
    Tray()->SetEdgesOnly(true);
    ASSERT_EQ(Tray()->ShownPieces().size(), 20u);
    // The tray's pieces with a side on the border, or those without.
    const auto inTray = [this](bool edges) {
        const std::vector<PieceView*>& pieces = Tray()->PieceViews();
        return std::count_if(
            pieces.begin(), pieces.end(), [edges](const PieceView* p) { return IsEdgePiece(*p) == edges; });
    };
    std::optional<long> edgesLeftWhenOff;
    long fewestInnerWhileOn = 16;
    AutoPlayer* player = AutoPlay::Start(view, GetParam());

    ASSERT_TRUE(RunToEnd(player, [&] {
        if (Tray()->EdgesOnly())
            fewestInnerWhileOn = std::min(fewestInnerWhileOn, long(inTray(false)));
        else if (!edgesLeftWhenOff)
            edgesLeftWhenOff = inTray(true);
    }));
    EXPECT_TRUE(player->IsSolved());
    EXPECT_FALSE(Tray()->EdgesOnly());
    ASSERT_TRUE(edgesLeftWhenOff);
    EXPECT_EQ(*edgesLeftWhenOff, 0);
    EXPECT_EQ(fewestInnerWhileOn, 16) << "only what the tray shows is taken";
    ExpectSolved();
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoPlayerEdgeFilterTest,
    testing::Values(AutoPlayer::Mode::Place, AutoPlayer::Mode::Link),
    [](const testing::TestParamInfo<AutoPlayer::Mode>& info) {
        return std::string(info.param == AutoPlayer::Mode::Place ? "Place" : "Link");
    });
struct ZoomedPlay {
    const char* name;
    AutoPlayer::Mode mode;
    double notches; // of the wheel, zooming in
    bool keepsZoom; // place moves pan; link moves fit the board first
};

void PrintTo(const ZoomedPlay& play, std::ostream* os)
{
    *os << play.name;
}

class ZoomedAutoPlayerTest : public AutoPlayerTest, public testing::WithParamInterface<ZoomedPlay> {};

// Zoomed in and panned to a corner, most cells lie outside the view: the
// player pans to each target (or fits the board) with real gestures and solves.
TEST_P(ZoomedAutoPlayerTest, SolvesAZoomedPlayAreaWithTargetsOutOfView)
{
    const ZoomedPlay& play = GetParam();
    StartGame();
    ShuffleTray(Tray());
    ZoomArea* zoom = view->GetZoomArea();
    const QVector2D centre = WorldPosition(zoom);
    TurnWheel(QuickWindow(), Root(), ViewPoint(centre), play.notches);
    Step();
    pointerWorld = centre;
    finger->Press(ViewPoint(centre));
    Step();
    MovePointer(centre + QVector2D(500, -500));
    Release();
    const float zoomed = zoom->Zoom();
    ASSERT_GT(zoomed, 1.5f);
    ASSERT_FALSE(zoom->VisibleWorldRect().contains(CellWorld(Piece(5, 0)).toPointF()));

    std::vector<QVector2D> contentPlaces;
    float lowest = zoomed;
    AutoPlayer* player = AutoPlay::Start(view, play.mode);
    ASSERT_TRUE(RunToEnd(player,
        [&] {
            if (view->IsComplete())
                return;
            lowest = std::min(lowest, zoom->Zoom());
            const QVector2D at = WorldPosition(zoom->Content());
            if (contentPlaces.empty() || contentPlaces.back() != at)
                contentPlaces.push_back(at);
        }))
        << player->Drops() << " drops";
    EXPECT_TRUE(player->IsSolved());
    EXPECT_FALSE(player->GaveUp());
    if (play.keepsZoom) {
        EXPECT_FLOAT_EQ(lowest, zoomed);
        EXPECT_GT(contentPlaces.size(), 3u) << "panned between drops";
        EXPECT_EQ(player->Drops(), 36) << "each piece dropped on its cell";
    } else {
        EXPECT_FLOAT_EQ(lowest, 1.0f);
    }
    // The finished board is shown whole, for the completion effects.
    EXPECT_FLOAT_EQ(zoom->Zoom(), 1.0f);
    ExpectSolved();
}

INSTANTIATE_TEST_SUITE_P(Modes, ZoomedAutoPlayerTest,
    testing::Values(ZoomedPlay{"PlaceAtTwo", AutoPlayer::Mode::Place, 3, true},
        ZoomedPlay{"PlaceAtFour", AutoPlayer::Mode::Place, 6, true},
        ZoomedPlay{"LinkAtTwo", AutoPlayer::Mode::Link, 3, false}),
    [](const testing::TestParamInfo<ZoomedPlay>& info) { return std::string(info.param.name); });

// A rotating game, its pieces dealt turned as a new game deals them: the
// player turns pieces and groups with taps, and solves it in either way of playing.
class RotatingAutoPlayerTest : public AutoPlayerTest, public testing::WithParamInterface<AutoPlayer::Mode> {};

TEST_P(RotatingAutoPlayerTest, TapsEveryTurnedPieceUprightAndSolvesTheGame)
{
    StartGame();
    view->Model->rotate = true;
    view->Model->seed = 100;
    int turned = 0;
    for (PieceView* piece : Tray()->PieceViews()) {
        piece->SetTurn(StartTurn(view->Model->seed, piece->Position()));
        turned += piece->Turn() != 0 ? 1 : 0;
    }
    ASSERT_GT(turned, 20);
    int turnedGroups = 0;
    AutoPlayer* player = AutoPlay::Start(view, GetParam());

    ASSERT_TRUE(RunToEnd(player,
        [&] {
            for (PieceView* piece : Free()->PieceViews())
                turnedGroups += piece->IsRoot() && piece->ChildrenCount() > 0 && piece->Turn() != 0 ? 1 : 0;
        }))
        << player->Drops() << " drops";
    EXPECT_TRUE(player->IsSolved());
    EXPECT_FALSE(player->GaveUp());
    ExpectSolved();
    if (GetParam() == AutoPlayer::Mode::Link) {
        EXPECT_GT(turnedGroups, 0) << "groups form at their pieces' turn and are turned upright as one";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RotatingAutoPlayerTest,
    testing::Values(AutoPlayer::Mode::Place, AutoPlayer::Mode::Link),
    [](const testing::TestParamInfo<AutoPlayer::Mode>& info) {
        return std::string(info.param == AutoPlayer::Mode::Link ? "Link" : "Place");
    });

} // namespace
