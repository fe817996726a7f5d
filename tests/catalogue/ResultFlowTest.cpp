/*
 * Plays a jigsaw to its last piece and follows what comes after: the recorded completion, the
 * result screen counting up its times, a rating question when one is due, and the bar that leads
 * home or to the next puzzle. Tests that play a game call Finish, then a Wait helper that steps
 * frames and taps prompts until the wanted screen has arrived, and then compare labels, stored
 * data, music and open views. Other tests open one view directly with an argument built by hand.
 * The fixture shares the sound service and the track chosen before the game, both set in SetUp.
 */
#include "jigsaw/GameFlowTest.h"

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/newgame/NewGameDialog.h"
#include "catalogue/newgame/PatternSelection.h"
#include "catalogue/newgame/PatternSelectionItem.h"
#include "catalogue/result/CompleteArgument.h"
#include "catalogue/result/CompleteDialog.h"
#include "catalogue/result/NextActionView.h"
#include "catalogue/result/ResultView.h"
#include "catalogue/widgets/ProcessView.h"
#include "framework/registry/Ref.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/menu/MenuInGame.h"
#include "jigsaw/result/NextActionArgument.h"
#include "jigsaw/result/ResultArgument.h"
#include "jigsaw/result/TapToContinue.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/system/AppVersion.h"
#include "services/dialogs/MessageDialog.h"
#include "services/rateme/RateMeConfig.h"
#include "services/rateme/RateMeData.h"
#include "services/rateme/RateMeDialog.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundData.h"
#include "support/Pointer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using testing::IsEmpty;
using testing::SizeIs;

namespace {

const QString kPattern = QStringLiteral("6_36");
const QString kResultName = QString::fromUtf8(ResultView::kViewName);
const QString kBarName = QString::fromUtf8(NextActionView::kViewName);

// A missing label yields a marker text that matches none of the expected strings, so a renamed
// label fails the comparison with a readable message instead of a null dereference. The view
// itself must not be null.
QString Text(const QQuickItem* view, const char* name)
{
    auto* label = view->findChild<QQuickItem*>(QString::fromUtf8(name));
    return label ? label->property("text").toString() : QStringLiteral("<no label>");
}

// False covers two cases, no item of that name and an item that is not active in the hierarchy, so
// a check for false alone does not prove that the item exists.
bool Shown(const QQuickItem* view, const char* name)
{
    auto* item = view->findChild<QQuickItem*>(QString::fromUtf8(name));
    return item && ActiveInHierarchy(item);
}

// A finished game taken from the last move through the result flow: the
// result screen, its prompt, and the bar.
class ResultFlowTest : public GameFlowTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the service and database lookups below depend
        // on what it builds.
        GameFlowTest::SetUp();
        sound = Ref::Find<Sound>();
        ASSERT_TRUE(sound);
        // With music off the service only remembers the track asked for, at once.
        auto* soundData = Database::Find<SoundData>();
        ASSERT_TRUE(soundData);
        soundData->bgm = false;
        sound->PlayBGM();
        // This is the track the flow must restore. The checks below make sure it is set and
        // differs from the completion track, otherwise waiting for it to come back would succeed
        // without any change of music.
        chosenMusic = sound->bgm();
        ASSERT_FALSE(chosenMusic.isEmpty());
        ASSERT_NE(chosenMusic, QStringLiteral("game_complete"));
    }

    // Plays the puzzle to its last piece, dropped by finger; the game took `seconds`.
    void Finish(const QString& puzzle, float seconds)
    {
        ASSERT_TRUE(Open(JigsawArgument::MakeNewGame(puzzle, kPattern)));
        // With 35 pieces placed, one is left in the tray, so the drop below is the move that
        // completes the board.
        PlaceDirectly(35);
        ASSERT_THAT(Tray()->PieceViews(), SizeIs(1));
        // Read before the drop, so the check after it can show that completing the board has not
        // yet changed the count.
        completedBefore = Data().FindOrCreate(puzzle).numberCompleted;
        DropOnItsCell(Tray()->PieceViews().front());
        ASSERT_TRUE(view->IsComplete());
        ASSERT_EQ(Data().FindOrCreate(puzzle).numberCompleted, completedBefore)
            << "the last piece's flash is still running";
        // The timer has stopped with the board complete; this is the time recorded and shown.
        view->Model->timeSec = seconds;
    }
    void Finish(float seconds) { Finish(kPuzzle, seconds); }

    ResultView* Result() const { return FindOpenView<ResultView>(kResultName); }
    NextActionView* Bar() const { return FindOpenView<NextActionView>(kBarName); }

    // Taps the completion prompt away until the result screen opens.
    ResultView* WaitForResult()
    {
        // The lookup is repeated after the wait because the predicate only reports that the screen
        // exists. A wait that gives up returns null, which callers assert on.
        return TapThroughUntil([this] { return Result() != nullptr; }) ? Result() : nullptr;
    }

    // Steps until the result screen has slid in and counted up.
    ResultView* WaitForCountedResult()
    {
        if (!WaitForResult())
            return nullptr;
        const ViewBuilderPtr builder = Views::FindBuilder(kResultName);
        // The builder's adding step covers both the slide and the counting, so its end means the
        // labels hold their final values. The wait is capped at 600, which leaves room for the
        // whole count.
        StepUntil([&builder] { return !builder->adding.IsRunning(); }, 600);
        return Result();
    }

    // Taps every prompt away until the bar has slid in.
    NextActionView* WaitForBar()
    {
        const bool open = TapThroughUntil([this] {
            const ViewBuilderPtr bar = Views::FindBuilder(kBarName);
            // A builder can be registered before its view has been created, so the view is tested
            // before the slide is. A tap sent while the bar still moves could miss a button whose
            // position was read earlier.
            return bar && bar->view && !bar->adding.IsRunning();
        });
        return open ? Bar() : nullptr;
    }

    void Tap(QQuickItem* inView, const char* name) { finger->Click(CentreOf(inView, name)); }
    void PressBack()
    {
        TapKey(QuickWindow(), Qt::Key_Escape);
        Step();
    }
    bool MusicIs(const QString& track)
    {
        // The track changes some frames after the event that causes it, so this steps until it
        // matches and gives false if it does not in time.
        return StepUntil([this, &track] { return sound->bgm() == track; });
    }
    // Counts the bars in the item tree instead of looking one up by name, so a duplicate bar shows
    // up as 2.
    int OpenBars() const { return int(Root()->findChildren<NextActionView*>().size()); }

    Sound* sound = nullptr;
    QString chosenMusic;
    int completedBefore = 0;
};

TEST_F(ResultFlowTest, TheCompletionIsRecordedTheMomentTheBoardCompletesBeforeAnythingWaits)
{
    // A fatal assertion inside Finish returns only from Finish. This wrapper stops the test as
    // well, so it does not carry on with a half-played game.
    ASSERT_NO_FATAL_FAILURE(Finish(75.0f));
    ASSERT_TRUE(StepUntil([] { return Data().FindOrCreate(kPuzzle).numberCompleted == 1; }));
    EXPECT_FALSE(Views::FindBuilder(kResultName)) << "recorded before the result screen opens";
    EXPECT_FALSE(Data().FindOrCreate(kPuzzle).IsPlaying());
    EXPECT_FALSE(SaveExists()) << "a game killed from here on is not resumable";
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).FindBestTime(kPattern), 75.0f);
    // Reads the file on disk, since the checks above would also pass if the new values existed
    // only in memory.
    const QByteArray written = ReadAll(DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json"));
    EXPECT_TRUE(written.contains(R"("numberCompleted":1)")) << written.toStdString();

    NextActionView* bar = WaitForBar();
    ASSERT_TRUE(bar);
    Tap(bar, "HomeButton");
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>() != nullptr; }));
    // Gives a second recording time to happen after the whole flow has ended, so that the count of
    // 1 below means something.
    RunFor(1.0f);
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 1) << "one completion is recorded once";
}

// A first completion has no best to show; it is a new best, so the stars come
// and the best becomes the time played.
TEST_F(ResultFlowTest, AFirstCompletionShowsNoBestThenStarsAndThePlayedTimeAsBest)
{
    ASSERT_NO_FATAL_FAILURE(Finish(75.0f));
    ASSERT_TRUE(WaitForResult());
    ResultView* result = Result();
    // Checked before the counting ends: this game's 75 seconds are already stored by now, yet the
    // screen must still show that there was no best before it.
    EXPECT_EQ(Text(result, "BestTime"), QStringLiteral("--"));
    EXPECT_FALSE(Shown(result, "AnimStars"));
    EXPECT_EQ(Text(result, "PuzzleName"), QStringLiteral("Garden"));
    EXPECT_TRUE(Shown(result, "PuzzleNameRoot"));
    const std::vector<PatternSelectionItem*>& items
        = result->findChild<PatternSelection*>(QStringLiteral("PatternSelection"))->Items();
    ASSERT_THAT(items, SizeIs(7)) << "every pattern the puzzle offers";
    // Exactly one toggle may be on, the one for the pattern just played; the comparison tests the
    // other six for being off.
    for (PatternSelectionItem* item : items)
        EXPECT_EQ(item->IsOn(), item->config()->Name() == kPattern) << item->config()->Name().toStdString();

    ASSERT_TRUE(WaitForCountedResult());
    // The same view pointer is still good here, because the wait steps frames until the count ends
    // and the screen stays open under its prompt.
    EXPECT_TRUE(Shown(result, "AnimStars"));
    EXPECT_TRUE(Shown(result, "AnimRadial"));
    EXPECT_EQ(Text(result, "PlayTime"), QStringLiteral("1m 15s"));
    EXPECT_EQ(Text(result, "BestTime"), QStringLiteral("1m 15s"));
}

// One game against a best stored beforehand. The best shown and the best recorded are separate
// fields because they can differ: a time of 0.5 seconds is recorded as 0.5 but shown as dashes.
struct StoredBestCase {
    const char* name;
    float storedBest;
    float played;
    bool stars;
    const char* playShown; // after the counting
    const char* bestShown;
    float bestRecorded;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure output; without
// it the struct would be dumped as raw bytes. The other case tables do the same.
void PrintTo(const StoredBestCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResultStoredBestTest : public ResultFlowTest, public testing::WithParamInterface<StoredBestCase> {};

TEST_P(ResultStoredBestTest, StarsComeOnlyForATimeFasterThanTheStoredBest)
{
    const StoredBestCase& c = GetParam();
    // The best must be stored before the game is played, since the result argument carries the
    // value from before this completion.
    Data().SetNewRecord(kPuzzle, kPattern, c.storedBest);
    ASSERT_NO_FATAL_FAILURE(Finish(c.played));
    ASSERT_TRUE(WaitForResult());
    // By now the record may already be the new time, so the old best has to travel in the
    // argument. With 100 stored and 75 played, the argument still says 100 and the label starts at
    // 1m 40s, then ends at 1m 15s.
    EXPECT_EQ(Result()->argument()->previousBestTime, c.storedBest) << "the best stored before this game";
    EXPECT_EQ(Text(Result(), "BestTime"), ResultView::TimeText(c.storedBest));

    ResultView* result = WaitForCountedResult();
    ASSERT_TRUE(result);
    // Lets stars that come slightly after the counting appear, so the cases that expect none are
    // not passed merely by looking too early.
    RunFor(0.5f);
    EXPECT_EQ(Shown(result, "AnimStars"), c.stars);
    EXPECT_EQ(Text(result, "PlayTime"), QString::fromUtf8(c.playShown));
    EXPECT_EQ(Text(result, "BestTime"), QString::fromUtf8(c.bestShown));
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).FindBestTime(kPattern), c.bestRecorded);
}

// The name field becomes the suffix of the generated test name, so it has to be unique within its
// table and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(ResultFlow, ResultStoredBestTest,
    testing::Values(StoredBestCase{"FasterThanTheBest", 100.0f, 75.0f, true, "1m 15s", "1m 15s", 75.0f},
        // An equal time is no new best on this screen, though the record takes it.
        StoredBestCase{"EqualToTheBest", 75.0f, 75.0f, false, "1m 15s", "1m 15s", 75.0f},
        StoredBestCase{"SlowerThanTheBest", 60.0f, 75.0f, false, "1m 15s", "1m 0s", 60.0f},
        StoredBestCase{"UnderASecond", 100.0f, 0.5f, true, "--", "--", 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimeTextCase {
    const char* name;
    float seconds;
    const char* text;
};

void PrintTo(const TimeTextCase& c, std::ostream* out)
{
    *out << c.name;
}

// TimeText is static and needs neither a scene nor a game, so this suite skips the flow fixture.
class ResultTimeTextTest : public testing::TestWithParam<TimeTextCase> {};

TEST_P(ResultTimeTextTest, UnderOneSecondIsDashesElseTheDuration)
{
    EXPECT_EQ(ResultView::TimeText(GetParam().seconds), QString::fromUtf8(GetParam().text));
}

// The cases sit on both sides of the one-second limit: 0.999 gives dashes and 1.0 gives 1s.
// Fractions are dropped, so 75.4 reads 1m 15s, and 3725 splits into 3600 + 120 + 5. A negative
// time, which stands for no record, also gives dashes.
INSTANTIATE_TEST_SUITE_P(ResultFlow, ResultTimeTextTest,
    testing::Values(TimeTextCase{"NoRecord", -1.0f, "--"}, TimeTextCase{"Zero", 0.0f, "--"},
        TimeTextCase{"JustUnderASecond", 0.999f, "--"}, TimeTextCase{"OneSecond", 1.0f, "1s"},
        TimeTextCase{"Minutes", 75.4f, "1m 15s"}, TimeTextCase{"Hours", 3725.0f, "1h 2m 5s"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultFlowTest, HomeOpensTheCategoriesScreenOnceEndsTheListAndBringsTheChosenMusicBack)
{
    ASSERT_NO_FATAL_FAILURE(Finish(75.0f));
    EXPECT_TRUE(MusicIs(QStringLiteral("game_complete")));
    NextActionView* bar = WaitForBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(Views::FindBuilder(kResultName)) << "the result screen went after its prompt";

    // The position is read once, before the first tap, so the second tap lands on the same spot
    // even if the bar has begun to leave. Two quick taps must still open a single categories
    // screen.
    const QPointF home = CentreOf(bar, "HomeButton");
    finger->Click(home);
    finger->Click(home);
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>() != nullptr; }));
    // Leaves time for a second screen from the second tap to turn up before the count is taken.
    RunFor(1.0f);
    EXPECT_THAT(Root()->findChildren<CategoriesView*>(), SizeIs(1));
    EXPECT_EQ(OpenBars(), 0);
    EXPECT_FALSE(Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName))) << "the play screen has gone";
    EXPECT_TRUE(MusicIs(chosenMusic));
}

TEST_F(ResultFlowTest, NextOpensTheNewGameDialogOfTheNextPuzzleAndItsCancelOneFreshBar)
{
    ASSERT_NO_FATAL_FAILURE(Finish(75.0f));
    NextActionView* bar = WaitForBar();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(Shown(bar, "NextButton"));
    const QPointF next = CentreOf(bar, "NextButton");
    finger->Click(next);
    finger->Click(next);
    // Waits for the slide to end, so that the position of the close button read further down is
    // its resting one.
    ASSERT_TRUE(StepUntil([] {
        const ViewBuilderPtr dialog = Views::FindBuilder(QString::fromUtf8(NewGameDialog::kViewName));
        return dialog && dialog->view && !dialog->adding.IsRunning();
    }));
    auto* dialog = Views::FindView<NewGameDialog>();
    EXPECT_EQ(dialog->argument()->puzzleId, QStringLiteral("Categories_flowers_02"));
    EXPECT_FALSE(dialog->argument()->onPlay);
    EXPECT_THAT(Root()->findChildren<NewGameDialog*>(), SizeIs(1));
    EXPECT_EQ(OpenBars(), 0) << "the bar went before the dialog opened";
    EXPECT_TRUE(MusicIs(chosenMusic)) << "the list ended with the bar";
    EXPECT_TRUE(Views::FindView<JigsawView>()) << "the finished game stays behind the dialog";

    finger->Click(CentreOf(dialog, "CloseButton"));
    // Cancelling brings a new bar instead of reviving the old one, which was gone before the
    // dialog opened. The extra half second after this wait would let a second bar, caused by the
    // double tap, show itself.
    ASSERT_TRUE(StepUntil([this] {
        const ViewBuilderPtr fresh = Views::FindBuilder(kBarName);
        return fresh && fresh->view && !fresh->adding.IsRunning();
    }));
    RunFor(0.5f);
    EXPECT_EQ(OpenBars(), 1);
    EXPECT_EQ(Bar()->puzzleId(), kPuzzle) << "the fresh bar is the finished puzzle's";
    EXPECT_FALSE(Views::FindView<NewGameDialog>());
}

struct NextButtonCase {
    const char* name;
    const char* puzzle;
    bool next;
};

void PrintTo(const NextButtonCase& c, std::ostream* out)
{
    *out << c.name;
}

class NextButtonTest : public ResultFlowTest, public testing::WithParamInterface<NextButtonCase> {};

// Opens the bar alone, with no finished game behind it, so the button depends only on the puzzle's
// place in the catalogue. An unknown puzzle still gets its Home button and simply has no Next.
TEST_P(NextButtonTest, NextShowsOnlyWhenThePuzzlesCategoryHasOneAfterIt)
{
    Views::AddView<NextActionView>(NextActionArgument::Make(QString::fromUtf8(GetParam().puzzle)));
    ASSERT_TRUE(StepUntil([this] { return Bar() != nullptr; }));
    RunFor(0.5f);
    EXPECT_TRUE(Shown(Bar(), "HomeButton"));
    EXPECT_EQ(Shown(Bar(), "NextButton"), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(ResultFlow, NextButtonTest,
    testing::Values(NextButtonCase{"FirstOfItsCategory", "Categories_flowers_01", true},
        // The nature category follows, but the way on stays inside a category.
        NextButtonCase{"LastOfItsCategory", "Categories_flowers_06", false},
        NextButtonCase{"UnknownPuzzle", "Categories_none_01", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The key is pressed at three stages of one run: shortly after the last piece, on the counted
// result screen, and on the bar. Only the last press may leave the game.
TEST_F(ResultFlowTest, TheBackKeyDoesNothingDuringTheListNorOnTheResultScreenAndIsHomeOnTheBar)
{
    ASSERT_NO_FATAL_FAILURE(Finish(75.0f));
    RunFor(0.5f);
    PressBack();
    RunFor(0.6f);
    // Looks for the builder and not the view, so a menu that has only started to open is caught
    // too.
    EXPECT_FALSE(Views::FindBuilder(QString::fromUtf8(MenuInGame::kViewName))) << "no menu over a finished game";

    ASSERT_TRUE(WaitForCountedResult());
    PressBack();
    RunFor(0.6f);
    EXPECT_TRUE(Result()) << "the result screen ignores the back key";
    EXPECT_FALSE(Views::FindBuilder(QString::fromUtf8(MenuInGame::kViewName)));
    EXPECT_FALSE(Views::FindView<CategoriesView>());

    ASSERT_TRUE(WaitForBar());
    PressBack();
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>() != nullptr; }));
    EXPECT_TRUE(MusicIs(chosenMusic));
}

TEST_F(ResultFlowTest, ThePlayScreenClosingMidListBringsTheChosenMusicBack)
{
    ASSERT_NO_FATAL_FAILURE(Finish(75.0f));
    ASSERT_TRUE(WaitForResult());
    // The completion track must be playing at this point, or the later return to the chosen track
    // would prove nothing.
    ASSERT_EQ(sound->bgm(), QStringLiteral("game_complete"));
    // Removes the play screen from under the open result screen, so the list never reaches its
    // normal end. The music still has to be restored and the completion must stay recorded once.
    Views::Remove(view);
    ASSERT_TRUE(StepUntil([] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));
    EXPECT_TRUE(MusicIs(chosenMusic));
    EXPECT_EQ(Data().FindOrCreate(kPuzzle).numberCompleted, 1);
}

TEST_F(ResultFlowTest, AnUnknownPuzzleShowsTheTimesWithoutANameOrPatterns)
{
    // The capture starts before the view is added, because the message is logged while the view
    // opens.
    const LogCapture log;
    // The last two values are the time played and the previous best. As 75 beats 100, both labels
    // end at 1m 15s even though the puzzle is unknown.
    Views::AddView<ResultView>(ResultArgument::Make(QStringLiteral("Categories_none_01"), kPattern, 75.0f, 100.0f));
    ASSERT_TRUE(StepUntil([this] { return Result() != nullptr; }));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("ResultView found no puzzle Categories_none_01 in the catalogue; it shows the times only")));
    EXPECT_FALSE(Shown(Result(), "PuzzleNameRoot"));
    EXPECT_THAT(Result()->findChild<PatternSelection*>(QStringLiteral("PatternSelection"))->Items(), IsEmpty());
    ASSERT_TRUE(WaitForCountedResult());
    EXPECT_EQ(Text(Result(), "PlayTime"), QStringLiteral("1m 15s"));
    EXPECT_EQ(Text(Result(), "BestTime"), QStringLiteral("1m 15s"));
}

// The pattern row keeps every toggle it is given, so a screen taken again
// from a cache would offer each pattern twice. Each screen goes while it is
// still counting up, which must end its steps with it.
TEST_F(ResultFlowTest, ASecondResultScreenShowsEachPatternOnce)
{
    for (int shown = 0; shown < 2; ++shown) {
        const ViewBuilderPtr builder
            = Views::AddView<ResultView>(ResultArgument::Make(kPuzzle, kPattern, 75.0f, 100.0f));
        ASSERT_TRUE(StepUntil([this] { return Result() != nullptr; }));
        EXPECT_THAT(Result()->findChild<PatternSelection*>(QStringLiteral("PatternSelection"))->Items(), SizeIs(7))
            << "screen " << shown + 1;
        bool removed = false;
        // The callback writes to a local of this loop pass, so the wait below also keeps the flag
        // in scope until the removal has been reported.
        builder->EventRemove([&removed] { removed = true; });
        Views::Remove(builder);
        ASSERT_TRUE(StepUntil([&removed] { return removed; }));
        Step();
    }
}

// The rate-me question after a finished game: asked once the result screen
// has gone and before the bar, when the start stamped by the boot is old
// enough and the question has not been asked at this version.
struct RateMeDueCase {
    const char* name;
    // Days that must have passed since the stamped start before the question is due. With 0 it is
    // due at once; with 3 a start stamped during the test is too recent.
    int numberDays;
    bool askedBefore; // at the running version
    bool asked;
};

void PrintTo(const RateMeDueCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResultRateMeTest : public ResultFlowTest, public testing::WithParamInterface<RateMeDueCase> {};

TEST_P(ResultRateMeTest, TheQuestionComesBetweenTheResultScreenAndTheBarOnlyWhenDue)
{
    const RateMeDueCase& c = GetParam();
    auto* config = Database::Find<RateMeConfig>();
    auto* rateMe = Database::Find<RateMeData>();
    ASSERT_TRUE(config && rateMe);
    // The boot task stamps the start time and Appear marks the question as already asked at this
    // version. Both happen before the game is finished, since the decision falls when the result
    // screen closes.
    config->numberDays = c.numberDays;
    RunBootTask(QStringLiteral("RateMe"));
    ASSERT_FALSE(rateMe->startVersionTime.isEmpty()) << "stamped as at boot";
    if (c.askedBefore)
        rateMe->Appear();

    ASSERT_NO_FATAL_FAILURE(Finish(75.0f));
    const QString questionName = QString::fromUtf8(MessageDialog::kViewName);
    const auto arrived = [](const QString& name) {
        const ViewBuilderPtr builder = Views::FindBuilder(name);
        return builder && builder->view && !builder->adding.IsRunning();
    };
    // Stops at whichever of the two arrives first, so the checks below can tell whether the
    // question came before the bar or not at all.
    ASSERT_TRUE(TapThroughUntil([&] { return arrived(questionName) || arrived(kBarName); }));
    EXPECT_FALSE(Views::FindBuilder(kResultName)) << "the result screen has gone first";
    if (!c.asked) {
        EXPECT_TRUE(arrived(kBarName));
        RunFor(1.0f);
        EXPECT_FALSE(Views::FindBuilder(questionName)) << "no question at all";
        // Without a question the stored version must stay as it was: the running version if it had
        // been asked before, empty if it was not yet due.
        EXPECT_EQ(rateMe->lastAppearVersion, c.askedBefore ? AppVersion::Text() : QString());
        return;
    }
    EXPECT_FALSE(Views::FindBuilder(kBarName)) << "the bar waits for the answer";
    auto* question = FindOpenView<MessageDialog>(questionName);
    ASSERT_TRUE(question);
    EXPECT_EQ(Text(question, "Title"), config->titleEnjoying);
    Tap(question, "BlueButton");
    const QString thanksName = QString::fromUtf8(RateMeDialog::kViewName);
    ASSERT_TRUE(StepUntil([&] { return arrived(thanksName); }));
    EXPECT_EQ(rateMe->lastAppearVersion, AppVersion::Text()) << "noted once the question has gone";
    // Checks the file as well as the object, so that the question stays answered after a restart.
    EXPECT_TRUE(ReadAll(DataFolder() + QStringLiteral("/Data/Meridian_RateMeData.json"))
                    .contains(QStringLiteral("\"lastAppearVersion\":\"%1\"").arg(AppVersion::Text()).toUtf8()));
    EXPECT_FALSE(Views::FindBuilder(kBarName)) << "nor does the bar come while the thanks show";

    Tap(FindOpenView<QQuickItem>(thanksName), "LaterButton");
    ASSERT_TRUE(WaitForBar());
    EXPECT_FALSE(Views::FindBuilder(thanksName));
    EXPECT_TRUE(rateMe->enjoying);
    EXPECT_FALSE(rateMe->rated) << "Not now opens no store page";
}

INSTANTIATE_TEST_SUITE_P(ResultFlow, ResultRateMeTest,
    testing::Values(RateMeDueCase{"DueOnTheDayOfTheStart", 0, false, true},
        RateMeDueCase{"AlreadyAskedAtThisVersion", 0, true, false}, RateMeDueCase{"NotDueYet", 3, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The result screen goes by its prompt, whether tapped or left to run out.
TEST_F(ResultFlowTest, TheResultScreenLeavesThroughItsPromptWhenItRunsOut)
{
    // A previous best of -1 means none. No game is played, so nothing but the prompt is there to
    // close this screen.
    const ViewBuilderPtr builder = Views::AddView<ResultView>(ResultArgument::Make(kPuzzle, kPattern, 75.0f, -1.0f));
    ASSERT_TRUE(WaitForCountedResult());
    ASSERT_TRUE(StepUntil([] { return Views::FindBuilder(QString::fromUtf8(TapToContinue::kViewName)) != nullptr; }));
    bool removed = false;
    builder->EventRemove([&removed] { removed = true; });
    // No taps from here on. The screen is still there after 18 seconds and gone after 21, so the
    // prompt's time runs out between the two.
    RunFor(18.0f);
    EXPECT_FALSE(removed) << "the prompt still counts";
    RunFor(3.0f);
    EXPECT_TRUE(removed);
}

struct WrongArgumentCase {
    const char* name;
    const char* view;
    const char* logLine;
};

void PrintTo(const WrongArgumentCase& c, std::ostream* out)
{
    *out << c.name;
}

// Both views are handed a NextActionArgument, a valid argument of the wrong type. They must log
// the mismatch and remove themselves; the test never asks for the removal.
class ResultWrongArgumentTest : public ResultFlowTest, public testing::WithParamInterface<WrongArgumentCase> {};

TEST_P(ResultWrongArgumentTest, AnArgumentOfAnotherTypeIsLoggedAndTheViewCloses)
{
    const LogCapture log;
    const ViewBuilderPtr builder
        = Views::AddView(QString::fromUtf8(GetParam().view), NextActionArgument::Make(kPuzzle));
    bool removed = false;
    builder->EventRemove([&removed] { removed = true; });
    ASSERT_TRUE(StepUntil([&removed] { return removed; }));
    EXPECT_TRUE(log.Contains(QString::fromUtf8(GetParam().logLine)));
}

INSTANTIATE_TEST_SUITE_P(ResultFlow, ResultWrongArgumentTest,
    testing::Values(WrongArgumentCase{"ResultView", "Games.ResultView",
                        "ResultView must be opened with a ResultArgument; it closes"},
        WrongArgumentCase{"CompleteDialog", "Games.CompleteDialog",
            "CompleteDialog must be opened with a CompleteArgument; it closes"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompleteButtonCase {
    const char* name;
    const char* button;
};

void PrintTo(const CompleteButtonCase& c, std::ostream* out)
{
    *out << c.name;
}

class CompleteDialogTest : public ResultFlowTest, public testing::WithParamInterface<CompleteButtonCase> {};

// Nothing opens the dialog; opened by name it counts the time up beside its
// bar, then shows the best and its buttons, each of which leads home.
TEST_P(CompleteDialogTest, OpenedByNameItCountsUpAndEveryButtonLeadsToTheCategoriesScreen)
{
    // In order these are the time played, the best to end on and the best shown at first. The best
    // label therefore goes from 1m 40s to 1m 0s while the play time climbs to 1m 15s.
    const ViewBuilderPtr builder
        = Views::AddView(QString::fromUtf8(CompleteDialog::kViewName), CompleteArgument::Make(75.0f, 60.0f, 100.0f));
    ASSERT_TRUE(StepUntil([&builder] { return builder->view != nullptr; }));
    auto* dialog = qobject_cast<CompleteDialog*>(builder->view.data());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(Text(dialog, "BestTime"), QStringLiteral("1m 40s")) << "the best before this game";
    EXPECT_FALSE(Shown(dialog, GetParam().button)) << "no way out before the counting";

    auto* progress = dialog->findChild<ProcessView*>(QStringLiteral("Progress"));
    ASSERT_TRUE(progress);
    std::vector<QString> counted;
    std::vector<float> filled;
    // Samples the label and the fill once per frame. The cap of 600 samples ends the loop if the
    // counting never stops, and the check after it then fails instead of hanging.
    while (builder->adding.IsRunning() && counted.size() < 600) {
        Step();
        counted.push_back(Text(dialog, "PlayTime"));
        filled.push_back(progress->Percent());
    }
    EXPECT_FALSE(builder->adding.IsRunning());
    const std::set<QString> distinct(counted.begin(), counted.end());
    EXPECT_GE(distinct.size(), 10u) << "the time is seen counting up";
    EXPECT_TRUE(distinct.count(QStringLiteral("--"))) << "it counts from nothing";
    // The fill may pause but must never move backwards during the count.
    EXPECT_TRUE(std::is_sorted(filled.begin(), filled.end()));
    EXPECT_EQ(counted.back(), QStringLiteral("1m 15s"));
    EXPECT_EQ(Text(dialog, "BestTime"), QStringLiteral("1m 0s"));
    EXPECT_TRUE(Shown(dialog, "Completed")) << "the bar shows its completed look";
    EXPECT_TRUE(Shown(dialog, "AnimProcessComplete"));
    ASSERT_TRUE(Shown(dialog, GetParam().button));

    bool removed = false;
    builder->EventRemove([&removed] { removed = true; });
    const QPointF button = CentreOf(dialog, GetParam().button);
    finger->Click(button);
    finger->Click(button);
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>() != nullptr; }));
    // The flag is read right after the categories screen is found, which proves the order: the
    // dialog was removed first.
    EXPECT_TRUE(removed) << "the categories screen opens once the dialog has gone";
    RunFor(1.0f);
    EXPECT_THAT(Root()->findChildren<CategoriesView*>(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(ResultFlow, CompleteDialogTest,
    testing::Values(CompleteButtonCase{"Home", "HomeButton"}, CompleteButtonCase{"Reset", "ResetButton"},
        CompleteButtonCase{"Next", "NextButton"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultFlowTest, ACompleteDialogClosedWhileItCountsEndsItsCounting)
{
    const ViewBuilderPtr builder
        = Views::AddView(QString::fromUtf8(CompleteDialog::kViewName), CompleteArgument::Make(75.0f, 60.0f, 100.0f));
    ASSERT_TRUE(StepUntil([&builder] { return builder->view != nullptr; }));
    // Long enough for the counting to have begun but not ended, which the next check confirms.
    // Removing the dialog later would not test an interrupted count.
    RunFor(0.6f);
    ASSERT_TRUE(builder->adding.IsRunning()) << "still counting";
    bool removed = false;
    builder->EventRemove([&removed] { removed = true; });
    Views::Remove(builder);
    ASSERT_TRUE(StepUntil([&removed] { return removed; }));
    RunFor(2.0f);
    // The test still holds the builder, so its adding step can be read after the view has gone.
    EXPECT_FALSE(builder->adding.IsRunning());
    EXPECT_FALSE(Views::FindView<CategoriesView>()) << "only its buttons lead home";
}

} // namespace
