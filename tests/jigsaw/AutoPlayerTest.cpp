#include "jigsaw/RestoredPlayScreenTest.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RecyclingList.h"
#include "support/AutoPlay.h"

#include "jigsaw/model/StartTurn.h"

#include <gmock/gmock.h>

#include <algorithm>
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
