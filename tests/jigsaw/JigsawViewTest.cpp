/*
 * Plays games on the play screen and checks what is stored, what is reported and how the screen
 * appears and leaves. GameFlowTest supplies the steps: a new game opens with 36 pieces in the
 * tray, PlaceDirectly sets up an almost finished board, and the moves under test are then made by
 * a drop or a command. Results are read from the stored save, the puzzle's record in Data() and
 * the events in recorder. Effects and fades need frames to pass, so the tests step or run the game
 * before they look.
 */
#include "jigsaw/GameFlowTest.h"

#include "catalogue/categories/CategoriesView.h"
#include "jigsaw/commands/PlacePieceCommand.h"
#include "platform/log/Log.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using testing::SizeIs;

namespace {

using JigsawViewTest = GameFlowTest;

// Reads the save through the storage class, so a test sees what was stored and not the view's own
// state. The tests take a null result as "no save".
std::shared_ptr<PuzzleSave> StoredSave(const QString& puzzle)
{
    return JigsawUserDataStorage::LoadPuzzle(puzzle);
}

TEST_F(JigsawViewTest, EveryMoveShortOfTheLastIsSavedAndTheLastRunsTheResultInstead)
{
    ASSERT_TRUE(OpenNewGame());
    ASSERT_THAT(Tray()->PieceViews(), SizeIs(36));
    // 34 of 36 leaves two tray pieces: the first drop makes 35 and keeps the game open, the second
    // completes it.
    PlaceDirectly(34);
    // Placing directly leaves no save behind, so the one found below must come from the drop.
    ASSERT_FALSE(SaveExists());

    DropOnItsCell(Tray()->PieceViews().front());
    RunFor(0.5f);
    ASSERT_EQ(Board()->TotalPieces(), 35);
    std::shared_ptr<PuzzleSave> saved = StoredSave(kPuzzle);
    ASSERT_TRUE(saved) << "a move that leaves the game open is saved";
    EXPECT_THAT(saved->boardZone, SizeIs(35));
    EXPECT_THAT(saved->sortZone, SizeIs(1));

    DropOnItsCell(Tray()->PieceViews().front());
    RunFor(0.5f);
    ASSERT_TRUE(view->IsComplete());
    // The completion is recorded before anything waits on the player.
    EXPECT_FALSE(StoredSave(kPuzzle)) << "the completing move is not saved, and the save goes with the record";
    EXPECT_FALSE(SaveExists());
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 1);
    // The comparison is exact, so timeSec must not have moved on since the best time was recorded.
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).FindBestTime(QStringLiteral("6_36")), view->Model->timeSec);
    const auto completed = recorder.Named(QStringLiteral("completed_game"));
    ASSERT_THAT(completed, SizeIs(1));
    ASSERT_THAT(completed[0]->parameters, SizeIs(3));
    // std::get throws when the value holds another type, so these lines check the parameter's type
    // as well as its number.
    EXPECT_EQ(std::get<float>(completed[0]->parameters[1].Value()), 1.0f);
    EXPECT_EQ(std::get<float>(completed[0]->parameters[2].Value()), view->Model->timeSec);
    EXPECT_EQ(LocalScale(view->findChild<QQuickItem*>(QStringLiteral("MenuButton"))), 0.0f);

    // The effects, the prompts and the result screen, then the bar's way home.
    ASSERT_TRUE(LeaveThroughHome());
    for (PieceView* piece : view->PieceViews())
        EXPECT_EQ(LocalScale(piece), 0.0f);
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>() != nullptr; }));
    EXPECT_FALSE(Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)));
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 1) << "recorded once";
}

TEST_F(JigsawViewTest, TheResultRunsOnceWhenTheEffectsOfTheLastTwoMovesOverlap)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(34);
    const std::vector<PieceView*> last = Tray()->PieceViews();
    ASSERT_THAT(last, SizeIs(2));
    // No drag lifts these pieces, so the test takes them out of the tray itself. It loops over its
    // own copy of the list, which RemoveItem cannot change.
    for (PieceView* piece : last)
        Tray()->RemoveItem(piece);
    // Both start in one frame: the second's state change lands during the first's flash.
    view->Execute(PlacePieceCommand::Make(last[0]));
    view->Execute(PlacePieceCommand::Make(last[1]));
    ASSERT_TRUE(view->IsComplete());

    ASSERT_TRUE(LeaveThroughHome());
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>() != nullptr; }));
    // Gives a second run of the result time to show up before the counts are taken.
    RunFor(3.0f);
    EXPECT_THAT(recorder.Named(QStringLiteral("completed_game")), SizeIs(1));
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 1);
}

TEST_F(JigsawViewTest, SavingACompleteGameWritesNothing)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(36);
    ASSERT_TRUE(view->IsComplete());

    view->Save();
    view->QuitGame();
    EXPECT_FALSE(SaveExists());
    EXPECT_FALSE(Data().FindOrCreate(kPuzzle).IsPlaying());
}

TEST_F(JigsawViewTest, APlayScreenOpenedWithoutAGameArgumentLogsAndClosesItself)
{
    const LogCapture log;
    builder = Views::AddView<JigsawView>();
    bool removed = false;
    builder->EventRemove([&removed] { removed = true; });
    ASSERT_TRUE(StepUntil([&removed] { return removed; }));
    EXPECT_TRUE(log.Contains(QStringLiteral("The play screen was opened without a game argument")));
    EXPECT_FALSE(Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)));
    EXPECT_THAT(recorder.Named(QStringLiteral("start_game")), testing::IsEmpty()) << "no game was started";
}

// The screen is built hidden and fades in while the game is set up, so the
// player never sees it flash up opaque before the fade.
TEST_F(JigsawViewTest, TheScreenFadesInAsItAppears)
{
    builder = Views::AddView<JigsawView>(JigsawArgument::MakeNewGame(kPuzzle, QStringLiteral("6_36")));
    std::vector<double> opacities; // one per frame, from the first frame the screen exists
    // The predicate samples before it tests the end, so the frame in which the adding stops is
    // recorded too and back() can be 1.
    ASSERT_TRUE(WaitFor([this, &opacities] {
        if (builder->view)
            opacities.push_back(builder->view->opacity());
        return !builder->adding.IsRunning();
    }));
    ASSERT_FALSE(opacities.empty());
    EXPECT_EQ(opacities.front(), 0.0) << "built hidden";
    EXPECT_EQ(opacities.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(opacities.begin(), opacities.end())) << "it only ever fades in";
    const auto between = std::count_if(opacities.begin(), opacities.end(), [](double o) { return o > 0 && o < 1; });
    EXPECT_GE(between, 20) << "the half-second fade shows over many frames";
}

TEST_F(JigsawViewTest, LeavingFadesTheScreenOut)
{
    ASSERT_TRUE(OpenNewGame());
    ASSERT_EQ(view->opacity(), 1.0);
    // Remove only starts the leaving: the view is still there a quarter of a second later, partly
    // faded, and its builder goes after that.
    Views::Remove(view);
    RunFor(0.25f);
    EXPECT_GT(view->opacity(), 0.0);
    EXPECT_LT(view->opacity(), 1.0);
    ASSERT_TRUE(StepUntil([this] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }, 60));
}

} // namespace
