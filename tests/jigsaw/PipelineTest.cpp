/*
 * Checks how play-screen tasks are run in order and in parallel, and what the start of a game
 * leaves behind. The first fixture hands small tracing tasks to RunTask as a routine on a bare
 * view; every trace entry carries its frame number, so order and waiting are checked together. The
 * second fixture opens new or restored games and then reads the model, the recorded events, the
 * header and the timer. Time moves only when a test steps it, so frames must be run before a
 * delayed effect is read.
 */
#include "jigsaw/GameFlowTest.h"

#include "catalogue/config/CategoriesConfig.h"
#include "catalogue/widgets/ProcessView.h"
#include "jigsaw/game/ParallelTask.h"
#include "jigsaw/game/StartGameTask.h"
#include "jigsaw/header/HeaderView.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::SizeIs;

namespace {

int CurrentFrame()
{
    return FrameLoop::Instance().Clock().FrameCount();
}

// A step with both an action and a routine, which the factories never make.
class BothTask : public JigsawViewTask {
public:
    // Hands both functions to the base class. In the parallel test the trace has "C@2" before "C
    // start@2": the action runs first, then the routine starts in the same frame.
    BothTask(Sync syncFunc, Async asyncFunc)
        : JigsawViewTask(std::move(syncFunc), std::move(asyncFunc))
    {}
};

class ParallelTaskTest : public GameTest {
protected:
    void SetUp() override
    {
        // The two frames run below are why the traces in these tests begin at frame 2.
        GameTest::SetUp();
        view = CreateComponent<JigsawView>(Root());
        RunFrames(2);
    }

    JigsawViewTask::Sync Note(const QString& name)
    {
        // The name is captured by value because the task runs after this call has returned, when a
        // reference could dangle.
        return [this, name](JigsawView&) { trace << QStringLiteral("%1@%2").arg(name).arg(CurrentFrame()); };
    }
    JigsawViewTask::Async NoteFrames(const QString& name, int frames)
    {
        // A coroutine lambda reads its captures from the closure object, not from the coroutine
        // frame, so the closure has to outlive the routine. Each NextFrame costs one frame:
        // started at 2 with 3 frames, it ends at 5. With 0 frames it would start and end in one
        // go.
        return [this, name, frames](JigsawView&) -> Routine {
            trace << QStringLiteral("%1 start@%2").arg(name).arg(CurrentFrame());
            for (int i = 0; i < frames; ++i)
                co_await NextFrame{};
            trace << QStringLiteral("%1 end@%2").arg(name).arg(CurrentFrame());
        };
    }
    RoutineHandle Run(JigsawViewTaskList list) { return view->StartRoutine(RunTask(*view, std::move(list))); }

    JigsawView* view = nullptr;
    QStringList trace;
};

TEST_F(ParallelTaskTest, StartsEveryTaskInOneStepAndEndsWhenTheLastRoutineEnds)
{
    std::shared_ptr<ParallelTask> parallel = JigsawViewTask::MakeParallel({JigsawViewTask::MakeSync(Note("A"))});
    parallel->Add(JigsawViewTask::MakeAsync(NoteFrames("B", 3)))
        .Add(std::make_shared<BothTask>(Note("C"), NoteFrames("C", 5)));
    // The sync task behind the parallel one marks the moment the list moves on, which must wait
    // for C, the longer routine.
    const RoutineHandle run = Run({parallel, JigsawViewTask::MakeSync(Note("after"))});
    EXPECT_EQ(trace, (QStringList{"A@2", "B start@2", "C@2", "C start@2"}));

    RunFrames(3);
    EXPECT_EQ(trace.last(), "B end@5");
    EXPECT_TRUE(run.IsRunning()) << "C still runs";
    RunFrames(2);
    EXPECT_EQ(trace.last(), "C end@7");
    // The play screen's routines run after the pipeline's in a frame, so the
    // end is noticed by the next one.
    RunFrames(1);
    // Entries 0 to 3 are the starts and entry 4 is "B end@5", so mid(5) leaves C's end and the
    // follow-up one frame later.
    EXPECT_THAT(trace.mid(5), ElementsAre("C end@7", "after@8"));
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(ParallelTaskTest, StoppingItLeavesTheStartedRoutinesRunningOnThePlayScreen)
{
    const RoutineHandle run = Run({JigsawViewTask::MakeParallel({JigsawViewTask::MakeAsync(NoteFrames("B", 2))})});
    // Only the routine that waits is stopped. B was started at frame 2 and still ends two frames
    // later, at 4.
    view->StopRoutine(run);
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("B start@2", "B end@4"));
}

TEST_F(ParallelTaskTest, AnEmptyOneEndsAtOnce)
{
    const RoutineHandle run = Run({JigsawViewTask::MakeParallel(), JigsawViewTask::MakeSync(Note("after"))});
    // No frame is run between the start and this check, so an empty group must not cost even one
    // frame of waiting.
    EXPECT_THAT(trace, ElementsAre("after@2"));
    EXPECT_FALSE(run.IsRunning());
}

// The shipped start pipelines, run by the play screen's appear step.
class PipelineTest : public GameFlowTest {
protected:
    HeaderView* Header() const { return view->Header(); }
    float Interval() const { return view->StartGame()->intervalUpdateSec; }
    // Reads the text through Qt's property system, as the label is known only as a QQuickItem. An
    // item with no such property gives an empty string.
    QString Text(QQuickItem* label) const { return label->property("text").toString(); }

    static void ExpectReport(const EventRecorder::Event& event, float percent, float timePlayed)
    {
        // A failed ASSERT leaves only this helper, before the indexing below; the calling test
        // carries on. Parameter order is part of the check.
        ASSERT_THAT(event.parameters, SizeIs(3));
        EXPECT_EQ(event.parameters[0].Name(), QStringLiteral("puzzle_id"));
        EXPECT_EQ(std::get<QString>(event.parameters[0].Value()), kPuzzle);
        EXPECT_EQ(event.parameters[1].Name(), QStringLiteral("percent"));
        EXPECT_EQ(std::get<float>(event.parameters[1].Value()), percent);
        EXPECT_EQ(event.parameters[2].Name(), QStringLiteral("time_played"));
        EXPECT_EQ(std::get<float>(event.parameters[2].Value()), timePlayed);
    }
};

TEST_F(PipelineTest, ANewGameBuildsItsModelReportsTheStartAndShowsTheHeader)
{
    ASSERT_TRUE(OpenNewGame());
    const JigsawModel& model = *view->Model;
    EXPECT_EQ(model.puzzle, kPuzzle);
    EXPECT_EQ(model.pattern, QStringLiteral("6_36"));
    EXPECT_EQ(model.number, 6);
    EXPECT_EQ(model.seed, 100);
    EXPECT_LT(model.timeSec, 1.0f);
    EXPECT_THAT(Tray()->PieceViews(), SizeIs(36));
    EXPECT_EQ(Board()->TotalPieces(), 0);

    const auto started = recorder.Named(QStringLiteral("start_game"));
    ASSERT_THAT(started, SizeIs(1));
    ExpectReport(*started[0], 0.0f, 0.0f);

    EXPECT_EQ(Header()->opacity(), 1.0) << "the header appears once the game is set up";
    EXPECT_TRUE(ActiveSelf(Header()->PuzzleNameRoot()));
    EXPECT_EQ(Text(Header()->PuzzleNameLabel()), QStringLiteral("Garden"));
    EXPECT_EQ(Text(Header()->TimeLabel()), QStringLiteral("0s"));
}

TEST_F(PipelineTest, ARestoredGamePlaysOnTheSavedModelItself)
{
    auto save = std::make_shared<PuzzleSave>();
    save->model = std::make_shared<JigsawModel>(JigsawModel{kPuzzle, QStringLiteral("6_36"), 6, 100, 12.0f});
    // Rows 0 to 2 go to the board and rows 3 to 5 to the tray, 18 pieces each.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            (y < 3 ? save->boardZone : save->sortZone).push_back({x, y});
    Data().SnapShot(kPuzzle, save);

    ASSERT_TRUE(Open(JigsawArgument::MakeRestoreGame(kPuzzle)));
    // Compares addresses, not values: the timer must write into the saved model itself, which the
    // last check of this test relies on.
    EXPECT_EQ(view->Model.get(), Data().FindOrCreate(kPuzzle).playingSave->model.get());
    // Reported before the pieces are back: half the board done still reads 0.
    const auto resumed = recorder.Named(QStringLiteral("resume_game"));
    ASSERT_THAT(resumed, SizeIs(1));
    ExpectReport(*resumed[0], 0.0f, 12.0f);

    const float before = view->Model->timeSec;
    RunFor(Interval());
    EXPECT_GT(view->Model->timeSec, before);
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).playingSave->model->timeSec, view->Model->timeSec);
}

TEST_F(PipelineTest, TheHeaderHidesTheNameOfAPuzzleWithoutOne)
{
    // The name is cleared before the game opens, so the header is set up without it.
    Database::Find<CategoriesConfig>()->items[0].puzzles[0].name.clear();
    ASSERT_TRUE(OpenNewGame());
    EXPECT_FALSE(ActiveSelf(Header()->PuzzleNameRoot()));
}

TEST_F(PipelineTest, TheTimerCountsRealTimeBetweenItsStepsNotGameTime)
{
    ASSERT_TRUE(OpenNewGame());
    RunFor(Interval());
    FrameClock& clock = Loop().Clock();

    // A slowed game: four intervals of game time are sixteen of real time.
    clock.SetTimeScale(0.25f);
    float before = view->Model->timeSec;
    double realBefore = clock.RealTime();
    RunFor(4.0f * Interval());
    const float added = view->Model->timeSec - before;
    // The bound is 8 intervals: above the 4 of game time, well below the 16 of real time.
    EXPECT_GT(added, 2.0f * 4.0f * Interval()) << "far more than the game time";
    // At a quarter speed one timer interval spans 4 intervals of real time, hence the tolerance.
    EXPECT_NEAR(added, clock.RealTime() - realBefore, 4.0f * Interval()) << "within one step of the timer";
    clock.SetTimeScale(1.0f);

    // A minute in the background is one frame of clamped game time; the
    // minute counts at the next step all the same.
    RunFor(Interval());
    before = view->Model->timeSec;
    realBefore = clock.RealTime();
    // One frame with a third of a second of game time and 60 seconds of real time.
    Step(1.0f / 3.0f, 60.0);
    RunFor(Interval());
    EXPECT_GE(view->Model->timeSec - before, 60.0f);
    EXPECT_LE(view->Model->timeSec - before, float(clock.RealTime() - realBefore));
}

TEST_F(PipelineTest, OnceTheLastPieceLandsTheTimerStopsAndTheHeaderShowsCompletion)
{
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(36);
    ASSERT_TRUE(view->IsComplete());
    // Gives the timer one more interval to notice the completed board before the final time is
    // read.
    RunFor(Interval());
    const float final = view->Model->timeSec;
    // A timer still running would add this whole minute, so the exact comparison below would fail
    // clearly.
    Step(1.0f / 60.0f, 60.0);
    RunFor(3.0f * Interval());
    EXPECT_EQ(view->Model->timeSec, final);

    auto* completed = Header()->Process()->rootCompleted();
    auto* processing = Header()->Process()->rootProcessing();
    EXPECT_TRUE(ActiveSelf(completed));
    EXPECT_FALSE(ActiveSelf(processing));
}

} // namespace
