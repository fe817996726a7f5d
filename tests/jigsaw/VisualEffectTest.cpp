/*
 * Runs the effect's tasks on the play screen and samples the result between frames: positions of
 * pieces, opacities, colours and the prompts and bursts that come and go. The fixture routes the
 * global asset database and the jigsaw record to its own objects. A test then cuts the pieces,
 * starts a task as a routine on the view, moves the clock on by fixed amounts and checks which
 * phase it has reached. Two tests look at the shipped effect instead of the fixture's, and so
 * depend on the shipped data.
 */
#include "jigsaw/PlayScreenTest.h"

#include "jigsaw/commands/PlacePieceCommand.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/result/TapToContinue.h"
#include "platform/assets/Assets.h"
#include "platform/render/DissolveEffect.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteImage.h"
#include "services/ui/AttachResources.h"
#include "views/core/ViewBridge.h"
#include "views/core/Views.h"

#include <QColor>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The effects on the real play screen with a game cut from a built-in picture.
// The pieces lie under the piece group, held by no zone, as the start pipeline
// leaves them before the start animation. The effect's timings are the test's own.
class VisualEffectTest : public PlayScreenTest {
protected:
    // The base runs first, because the steps after it build on what it prepares. The four
    // durations add up to 0.5 + 1.0 + 2.0 + 1.0 = 4.5 seconds, which is where the run times of the
    // start animation tests come from.
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        Assets::SetDatabase(&assets);
        DatabaseSource::Records records;
        // The source holds a plain pointer to the fixture's record, so what a test writes into
        // jigsawData is what the game looks up, with no copy to keep in step.
        records.emplace(AssetTypeOf<JigsawData>().id, &jigsawData);
        Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY));
        effect.fadeDuration = 0.5f;
        effect.appearShiny = 1.0f;
        effect.timeDissolve = 2.0f;
        effect.fallDuration = 1.0f;
        effect.gravity = 1000.0f;
        // Equal bounds leave a random draw one possible result, which makes the landing points
        // exact. Tests about the spread set their own bounds.
        effect.minVelocity = effect.maxVelocity = QVector3D(100, 300, 0);
        effect.AnimConfetti = QStringLiteral("AnimConfetti");
        effect.AnimRadial = QStringLiteral("AnimRadial");
    }

    // The database pointer is global and would outlast this test, so it is cleared before the base
    // takes the rest down.
    void TearDown() override
    {
        Assets::SetDatabase(nullptr);
        PlayScreenTest::TearDown();
    }

    // Cuts the game's pieces and leaves them in the piece group, scattered off their cells.
    void CutPieces()
    {
        view->Model->puzzle = QStringLiteral("Categories_flowers_01");
        view->Model->pattern = QStringLiteral("6_36");
        view->Model->number = 6;
        // Listed beforehand, so looking it up does not save the record.
        auto entry = std::make_shared<PuzzleData>();
        // The id must equal the model's puzzle, or the lookup would not find this entry.
        entry->id = view->Model->puzzle;
        jigsawData.puzzles.push_back(entry);
        // The callback lets the helper run frames while it waits for the pieces.
        const std::vector<PieceView*> pieces = CutFlowerPieces(view, [this] { Step(); });
        ASSERT_FALSE(pieces.empty());
        // A spot away from the cells makes later position checks meaningful: a piece found at its
        // cell was put there by the effect, not by the cutting.
        for (PieceView* piece : pieces)
            SetWorldPosition(piece, {-300, -500});
        Step();
    }

    // The pieces of the first `count` cells in grid order.
    std::vector<PieceView*> FirstPieces(int count) const
    {
        // Needs at least `count` pieces, as nothing here checks the range. Both calls must hand
        // out the same container for the two iterators to belong together.
        return {view->PieceViews().begin(), view->PieceViews().begin() + count};
    }

    // Wraps the one task in a list, the form RunTask takes, and runs it on the view. The handle
    // tells when the task has ended; a test that doesn't need this may drop it.
    RoutineHandle Run(const JigsawViewTaskPtr& task)
    {
        return view->StartRoutine(RunTask(*view, JigsawViewTaskList{task}));
    }

    // Needed by the completion test, whose prompt is looked up through Views. The properties are
    // set in the creation callback, so they belong to the component's setup and not to a later
    // change.
    void AddViewBridge()
    {
        CreateComponent<ViewBridge>(Root(), [](ViewBridge& bridge) {
            bridge.setProperty("config", QStringLiteral("Views"));
            bridge.setProperty("asset", QStringLiteral("ResourceLoader"));
            bridge.setProperty("groupViewTemplate", QStringLiteral("Views/GroupView"));
            bridge.setProperty("groupParent", QStringLiteral("Root"));
        });
    }

    // Searches the view's whole object tree by object name. An unknown name gives null, and the
    // callers use the result unchecked, so the name has to exist on the screen.
    AttachResources* Attach(const char* name) const
    {
        return view->findChild<AttachResources*>(QString::fromUtf8(name));
    }

    static QColor ColorOf(PieceView* piece) { return piece->MainImage()->Color(); }

    // Must live as long as the database source that points at it.
    JigsawData jigsawData;
    // The test's own instance, free to be changed; the screen's effect is reached through
    // view->VisualEffect().
    VisualEffectTask effect;
};

TEST_F(VisualEffectTest, ANewGameLetsEveryPieceFallFromItsCellWithTheSameVelocityWhenTheBoundsMeet)
{
    CutPieces();
    const RoutineHandle anim = Run(effect.MakeStartGameAnimTask());
    // Fade, shine, dissolve and fall in turn, plus 0.1 seconds of slack for frames that don't land
    // on a phase's end. The other tests write the same sum as 4.6.
    RunFor(0.5f + 1.0f + 2.0f + 1.0f + 0.1f);
    ASSERT_FALSE(anim.IsRunning());
    // One velocity (100, 300) for all: each ends at its cell + (100, 300 - 1000 / 2).
    for (PieceView* piece : view->PieceViews())
        ExpectNear(WorldPosition(piece), CellWorld(piece) + QVector2D(100, -200), 0.05f);
}

TEST_F(VisualEffectTest, ARestoredGameKeepsTheSavedBoardPiecesInPlace)
{
    CutPieces();
    const std::vector<PieceView*> placed = FirstPieces(10);
    auto save = std::make_shared<PuzzleSave>();
    for (PieceView* piece : placed) {
        // The same ten pieces go into the saved game and onto the live board, so the record and
        // the screen agree about what was already placed.
        save->boardZone.push_back(piece->Position());
        Board()->AddPiece(piece);
    }
    jigsawData.FindOrCreate(view->Model->puzzle).SavePlaying(save);
    RunFor(0.3f);

    const RoutineHandle anim = Run(effect.MakeStartGameAnimTask());
    RunFor(4.6f);
    ASSERT_FALSE(anim.IsRunning());
    for (PieceView* piece : view->PieceViews()) {
        const bool saved = std::find(placed.begin(), placed.end(), piece) != placed.end();
        // A saved piece is expected with no offset, the default vector being zero; the others end
        // at the fall's (100, -200).
        ExpectNear(WorldPosition(piece), CellWorld(piece) + (saved ? QVector2D() : QVector2D(100, -200)), 0.05f);
    }
}

TEST_F(VisualEffectTest, RandomVelocitiesStayWithinTheirBounds)
{
    CutPieces();
    // With upward speeds from 100 to 400, the pieces end between 400 and 100 below their cells. A
    // draw of 250, for instance, gives 250 - 500 = -250. The checks below add 0.05 on both sides
    // for rounding.
    effect.minVelocity = QVector3D(-200, 100, 0);
    effect.maxVelocity = QVector3D(200, 400, 0);
    const RoutineHandle anim = Run(effect.MakeStartGameAnimTask());
    RunFor(4.6f);
    ASSERT_FALSE(anim.IsRunning());
    // After one second the fall has moved each piece by its velocity, less 500 down.
    for (PieceView* piece : view->PieceViews()) {
        const QVector2D moved = WorldPosition(piece) - CellWorld(piece);
        EXPECT_GE(moved.x(), -200.05f);
        EXPECT_LE(moved.x(), 200.05f);
        EXPECT_GE(moved.y(), 100.0f - 500.0f - 0.05f);
        EXPECT_LE(moved.y(), 400.0f - 500.0f + 0.05f);
    }
}

// Follows one run through its phases: fade until 0.5 seconds, shine until 1.5, dissolve until 3.5,
// fall until 4.5. The checks come one frame in and then at about 0.6, 1.6, 3.6 and 4.6 seconds, so
// changing a duration in SetUp means moving these as well.
TEST_F(VisualEffectTest, TheStartShowsThePictureShinesThenDissolvesThenThePiecesFall)
{
    CutPieces();
    ASSERT_FLOAT_EQ(float(view->opacity()), 0.0f) << "the screen is built hidden";
    const RoutineHandle anim = Run(effect.MakeStartGameAnimTask());
    Step();
    // Pieces at their cells but hidden under the shining picture; the screen fading in.
    EXPECT_GT(view->opacity(), 0.0);
    EXPECT_LT(view->opacity(), 1.0);
    for (PieceView* piece : view->PieceViews())
        ExpectNear(WorldPosition(piece), CellWorld(piece));
    EXPECT_FLOAT_EQ(float(view->PieceGroup()->opacity()), 0.0f);
    EXPECT_FALSE(ActiveSelf(Board()->Pattern()));
    EXPECT_TRUE(ActiveSelf(Board()->Shiny()));
    EXPECT_FALSE(ActiveSelf(Board()->Dissolve()));

    RunFor(0.6f); // the fade is over; the shine plays
    EXPECT_FLOAT_EQ(float(view->opacity()), 1.0f);
    EXPECT_FLOAT_EQ(float(view->PieceGroup()->opacity()), 0.0f);
    EXPECT_LT(Board()->Shiny()->Progress(), 1.0);

    RunFor(1.0f); // the pieces show under the dissolving picture
    EXPECT_FLOAT_EQ(float(view->PieceGroup()->opacity()), 1.0f);
    EXPECT_TRUE(ActiveSelf(Board()->Pattern()));
    EXPECT_TRUE(ActiveSelf(Board()->Dissolve()));
    EXPECT_FALSE(ActiveSelf(Board()->Shiny()));
    EXPECT_GT(Board()->Dissolve()->Factor(), 0.0);
    EXPECT_LT(Board()->Dissolve()->Factor(), 1.0);
    for (PieceView* piece : view->PieceViews())
        ExpectNear(WorldPosition(piece), CellWorld(piece));

    RunFor(2.0f); // dissolved; falling
    EXPECT_DOUBLE_EQ(Board()->Dissolve()->Factor(), 0.0);
    PieceView* piece = view->PieceViews().front();
    // About 0.1 seconds into the fall a piece has moved by roughly (10, 30 - 5) = (10, 25), far
    // beyond the limit of 1.
    EXPECT_GT((WorldPosition(piece) - CellWorld(piece)).length(), 1.0f);
    EXPECT_TRUE(anim.IsRunning());
    RunFor(1.0f);
    EXPECT_FALSE(anim.IsRunning());
}

// One parameter set of the flash test. A yoyo spends one loop rising and the next falling, so two
// loops make one peak, while each restarted loop makes its own.
struct FlashCase {
    int loop;
    LoopType loopType;
    int peaks; // times the blue channel reaches maxFactor

    // GoogleTest finds this by argument lookup and uses it to print the parameter in its messages.
    friend void PrintTo(const FlashCase& c, std::ostream* os)
    {
        *os << "loop " << c.loop << (c.loopType == LoopType::Yoyo ? " yoyo" : " restart");
    }
};

// Adding WithParamInterface to the existing fixture allows TEST_P without deriving from
// TestWithParam.
class FlashTest : public VisualEffectTest, public testing::WithParamInterface<FlashCase> {};

TEST_P(FlashTest, RisesToMaxFactorPerCycleAndEndsAtBlueZeroWithRedAndGreenKept)
{
    CutPieces();
    PieceView* piece = view->PieceViews().front();
    piece->MainImage()->SetColor(QColor::fromRgbF(0.2f, 0.6f, 0.0f, 1.0f));
    // Read back from the image, so rounding in the stored colour affects both sides of the later
    // comparison alike.
    const QColor before = ColorOf(piece);
    effect.maxFactor = 0.5f;
    effect.time = 0.2f;
    effect.loop = GetParam().loop;
    effect.loopType = GetParam().loopType;
    effect.delayPerWave = 0.0f;

    view->StartRoutine(effect.Flash(std::vector<PieceView*>{piece}));
    // A cycle counts once the blue channel nears the peak after having been low;
    // frames need not land on a cycle's very end.
    int peaks = 0;
    bool low = true;
    float highest = 0.0f;
    // 120 frames of 0.01 seconds cover 1.2 seconds, twice the 0.6 that three cycles of 0.2 take,
    // so an extra cycle would be seen too.
    for (int frame = 0; frame < 120; ++frame) {
        Step(0.01f);
        const float blue = ColorOf(piece).blueF();
        highest = std::max(highest, blue);
        if (low && blue >= 0.45f)
            ++peaks;
        // Two thresholds keep one peak from counting twice. After a count, the blue must drop
        // below 0.25 before the next one: 0.46, 0.44, 0.46 counts once, while 0.46, 0.2, 0.46
        // counts twice.
        low = blue < 0.45f && (low || blue < 0.25f);
    }
    EXPECT_NEAR(highest, 0.5f, 1e-3f);
    EXPECT_EQ(peaks, GetParam().peaks);
    const QColor after = ColorOf(piece);
    EXPECT_EQ(after.red(), before.red());
    EXPECT_EQ(after.green(), before.green());
    EXPECT_EQ(after.blueF(), 0.0f);
    EXPECT_EQ(after.alphaF(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cycles, FlashTest,
    testing::Values(
        FlashCase{1, LoopType::Restart, 1}, FlashCase{2, LoopType::Yoyo, 1}, FlashCase{3, LoopType::Restart, 3}),
    [](const testing::TestParamInfo<FlashCase>& info) {
        // GoogleTest allows only letters, digits and underscores here and needs unique names; the
        // second case becomes "Loop2Yoyo".
        return "Loop" + std::to_string(info.param.loop) + (info.param.loopType == LoopType::Yoyo ? "Yoyo" : "Restart");
    });

TEST_F(VisualEffectTest, AGroupFlashEndsAfterDelayPerWaveWhileTheSingleFlashesGoOn)
{
    CutPieces();
    const std::vector<PieceView*> group = FirstPieces(5);
    effect.maxFactor = 0.5f;
    effect.time = 1.0f;
    effect.delayPerWave = 0.1f;

    const RoutineHandle wave = view->StartRoutine(effect.Flash(group));
    // The checks at 0.05 and 0.11 seconds lie on either side of the 0.1 second wave delay. At the
    // second one the one-second flashes have barely begun, so the blue is still between zero and
    // the peak.
    RunFor(0.05f);
    EXPECT_TRUE(wave.IsRunning());
    RunFor(0.06f);
    EXPECT_FALSE(wave.IsRunning());
    for (PieceView* piece : group) {
        EXPECT_GT(ColorOf(piece).blueF(), 0.0f);
        EXPECT_LT(ColorOf(piece).blueF(), 0.5f);
    }
    RunFor(1.0f);
    for (PieceView* piece : group)
        EXPECT_EQ(ColorOf(piece).blueF(), 0.0f);
}

TEST_F(VisualEffectTest, PlacingAGroupFlashesItThroughThePlayScreensEffect)
{
    CutPieces();
    const VisualEffectTask* shipped = view->VisualEffect();
    ASSERT_TRUE(shipped);
    // With a factor of zero the colour checks below would pass without any flash.
    ASSERT_GT(shipped->maxFactor, 0.0f);
    PieceView* piece = view->PieceViews().front();
    Free()->AddView(piece);
    // Puts the piece on its own cell, so that the command finds it where it belongs.
    SetWorldPosition(piece, CellWorld(piece));
    view->Execute(PlacePieceCommand::Make(piece));
    float highest = 0.0f;
    // The peak is brief, so the highest value is gathered frame by frame. The wide tolerance
    // allows for frames that miss the exact top.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        highest = std::max(highest, ColorOf(piece).blueF());
    }
    EXPECT_NEAR(highest, shipped->maxFactor, 0.05f);
    EXPECT_EQ(ColorOf(piece).blueF(), 0.0f);
}

TEST_F(VisualEffectTest, TheCompletionDissolvesShinesWaitsForThePromptThenThrowsConfetti)
{
    AddViewBridge();
    CutPieces();
    // The stages add up to 1.3 seconds. The first check at 0.3 falls inside the dissolve, from 0.1
    // to 0.6; the next at 1.4 comes after the last stage.
    effect.timeBeginDissolve = 0.1f;
    effect.timeDissolve = 0.5f;
    effect.timeDissolveToShiny = 0.1f;
    effect.timeShiny = 0.5f;
    effect.timeShinyToFinish = 0.1f;
    const RoutineHandle result = Run(effect.MakeResultAnimTask());
    RunFor(0.3f);
    EXPECT_TRUE(ActiveSelf(Board()->Dissolve()));
    EXPECT_EQ(Views::FindView<TapToContinue>(), nullptr);
    RunFor(1.1f);
    EXPECT_FALSE(ActiveSelf(Board()->Pattern()));
    ASSERT_TRUE(WaitFor([] { return Views::FindView<TapToContinue>() != nullptr; }));
    // Half a second more without a tap shows that the routine waits for the player and not for a
    // timer.
    RunFor(0.5f);
    EXPECT_TRUE(result.IsRunning());
    EXPECT_FALSE(Attach("AnimConfetti")->instantiate());

    finger->Click(ViewPoint({0, 0}));
    ASSERT_TRUE(WaitFor([this] { return Attach("AnimConfetti")->instantiate() != nullptr; }));
    EXPECT_EQ(Views::FindView<TapToContinue>(), nullptr);
    // The routine ends once the confetti is loaded, without waiting for the paper to fall.
    EXPECT_FALSE(result.IsRunning());
    // The paper falls and fades on the game clock, then the effect is gone.
    RunFor(2.2f);
    EXPECT_FALSE(Attach("AnimConfetti")->instantiate());
}

TEST_F(VisualEffectTest, TheRadialTaskLoadsTheBurstWhichRemovesItself)
{
    CutPieces();
    // The handle is dropped, since the burst is watched through its loader: an instance appears
    // and is gone 1.6 seconds later.
    Run(effect.MakeRadialAnimTask());
    ASSERT_TRUE(WaitFor([this] { return Attach("AnimRadial")->instantiate() != nullptr; }));
    RunFor(1.6f);
    EXPECT_FALSE(Attach("AnimRadial")->instantiate());
}

TEST_F(VisualEffectTest, TheShippedEffectNamesThePlayScreensEffectLoaders)
{
    const VisualEffectTask* shipped = Assets::Find<VisualEffectTask>(QStringLiteral("VisualEffectTask"));
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->loopType, LoopType::Yoyo);
    // Strictly ordered bounds, so the shipped fall really spreads the pieces, unlike the equal
    // bounds in SetUp.
    EXPECT_LT(shipped->minVelocity.x(), shipped->maxVelocity.x());
    EXPECT_LT(shipped->minVelocity.y(), shipped->maxVelocity.y());
    // The effect refers to its loaders by object name alone, so renaming one on the screen would
    // break the link without a compile error. They must not load on start, or the effects would
    // show before a task asks for them.
    for (const QString& name : {shipped->AnimConfetti, shipped->AnimRadial}) {
        auto* loader = view->findChild<AttachResources*>(name);
        ASSERT_TRUE(loader) << name.toStdString();
        EXPECT_FALSE(loader->loadOnStart());
    }
}
