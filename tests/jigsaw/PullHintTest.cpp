#include "jigsaw/FirstRunGameTest.h"

#include "jigsaw/records/TutorialData.h"
#include "platform/input/Raycast.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

class PullHintTest : public FirstRunGameTest {};

TEST_F(PullHintTest, TheFirstGameShowsAHandPullingUpFromTheFirstTrayPiece)
{
    ASSERT_TRUE(OpenFirstRunGame());
    EXPECT_TRUE(view->Argument()->firstRun);
    ASSERT_TRUE(HintShows());
    ASSERT_TRUE(Hand());
    ASSERT_TRUE(FirstSlot());
    const QPointF slot = CentreInRoot(FirstSlot());
    EXPECT_NEAR(CentreInRoot(Hint()).x(), slot.x(), 1.0);
    EXPECT_NEAR(CentreInRoot(Hint()).y(), slot.y(), 1.0);

    // The fingertip starts on the piece and travels straight up.
    const QPointF start = HandTipInRoot();
    RunFor(0.5f);
    const QPointF later = HandTipInRoot();
    EXPECT_NEAR(later.x(), start.x(), 0.5);
    EXPECT_LT(later.y(), start.y() - 50.0);
    EXPECT_GT(later.y(), slot.y() - 250.0);
    // It keeps showing the pull while the player waits.
    RunFor(3.0f);
    EXPECT_TRUE(HintShows());
    EXPECT_EQ(PulledOnDisk(), false);
}

TEST_F(PullHintTest, APullThroughTheHandTakesThePieceAndTheHintIsGoneForGood)
{
    ASSERT_TRUE(OpenFirstRunGame());
    ASSERT_TRUE(HintShows());
    // The press lands on the drawn hand, and passes through it to the tray.
    PieceView* first = Tray()->FindPieceView(0);
    const QPointF press = ViewPoint(WorldPosition(first));
    ASSERT_TRUE(Hint()->contains(Hint()->mapFromItem(Root(), press)));
    QQuickItem* hit = RaycastTopmost(QuickWindow(), Root()->mapToScene(press));
    EXPECT_FALSE(hit == Hint() || (hit && Hint()->isAncestorOf(hit)));

    PieceView* pulled = PullFirstPiece();
    EXPECT_EQ(pulled, first);
    EXPECT_FALSE(Tray()->IsContains(pulled));
    // Gone the moment the piece left the tray, and stored before the finger lifts.
    EXPECT_FALSE(HintShows());
    EXPECT_EQ(PulledOnDisk(), true);
    ReleaseFinger();
    RunFor(2.0f);
    EXPECT_FALSE(HintShows());
}

// Sideways drags over the hand scroll the tray beneath it; the hand keeps to
// the first piece, unseen while that piece is scrolled out of view, and still teaches.
TEST_F(PullHintTest, SidewaysDragsThroughTheHandScrollTheTrayAndTheHandKeepsToTheFirstPiece)
{
    ASSERT_TRUE(OpenFirstRunGame());
    ASSERT_TRUE(HintShows());
    const int pieces = int(Tray()->PieceViews().size());
    PieceView* first = Tray()->FindPieceView(0);
    const auto swipe = [this](QVector2D from, float by) {
        fingerAt = from;
        finger->Press(ViewPoint(fingerAt));
        Step();
        MoveFinger(fingerAt + QVector2D(by, 0), 10);
        finger->Release(ViewPoint(fingerAt));
        Step();
        RunFor(0.5f);
    };

    swipe(WorldPosition(first), -400);
    EXPECT_EQ(FirstSlot(), nullptr) << "the tray did not scroll the first piece out of view";
    EXPECT_TRUE(HintShows());
    EXPECT_FALSE(Hand()->isVisible());

    swipe(WorldPosition(Tray()->FindPieceView(3)), 600);
    ASSERT_TRUE(FirstSlot());
    EXPECT_TRUE(Hand()->isVisible());
    EXPECT_NEAR(CentreInRoot(Hint()).x(), CentreInRoot(FirstSlot()).x(), 1.0);
    EXPECT_NEAR(CentreInRoot(Hint()).y(), CentreInRoot(FirstSlot()).y(), 1.0);

    EXPECT_EQ(int(Tray()->PieceViews().size()), pieces);
    EXPECT_EQ(Tray()->FindPieceView(0), first);
    EXPECT_EQ(PulledOnDisk(), false);
}

// What follows a first game: whatever the player did there, no other game teaches.
struct Later {
    const char* name;
    bool pulledInFirstGame;
    std::function<std::shared_ptr<JigsawArgument>(const QString& puzzle)> argument;
};

void PrintTo(const Later& later, std::ostream* out)
{
    *out << later.name;
}

class LaterGameTest : public PullHintTest, public testing::WithParamInterface<Later> {};

TEST_P(LaterGameTest, ShowsNoHint)
{
    ASSERT_TRUE(OpenFirstRunGame());
    const QString puzzle = view->Argument()->puzzle;
    if (GetParam().pulledInFirstGame) {
        PullFirstPiece();
        ReleaseFinger();
    }
    Leave();
    Restart();
    EXPECT_EQ(Database::Find<TutorialData>()->pulled, GetParam().pulledInFirstGame);

    ASSERT_TRUE(Open(GetParam().argument(puzzle)));
    ASSERT_FALSE(Tray()->PieceViews().empty());
    EXPECT_FALSE(HintShows());
    RunFor(1.0f);
    EXPECT_FALSE(HintShows());
    EXPECT_EQ(PulledOnDisk(), GetParam().pulledInFirstGame);
}

std::shared_ptr<JigsawArgument> FirstRunAgain(const QString& puzzle)
{
    auto argument = JigsawArgument::MakeNewGame(puzzle, QStringLiteral("6_36"));
    argument->firstRun = true;
    return argument;
}

INSTANTIATE_TEST_SUITE_P(AfterTheFirstGame, LaterGameTest,
    testing::Values(Later{"NewGameAfterAPull", true,
                        [](const QString&) {
                            return JigsawArgument::MakeNewGame(
                                QStringLiteral("Categories_flowers_01"), QStringLiteral("6_36"));
                        }},
        Later{"NewGameWithNoPullYet", false,
            [](const QString&) {
                return JigsawArgument::MakeNewGame(QStringLiteral("Categories_flowers_01"), QStringLiteral("6_36"));
            }},
        Later{"ResumedFirstGameWithNoPullYet", false,
            [](const QString& puzzle) { return JigsawArgument::MakeRestoreGame(puzzle); }},
        // A first run repeated (its played flag did not reach the disk) after a pull.
        Later{"FirstRunAgainAfterAPull", true, FirstRunAgain}),
    [](const testing::TestParamInfo<Later>& info) { return std::string(info.param.name); });

// A record file that does not read: the game starts, and only a first-run game may teach again.
struct DamagedRecord {
    const char* name;
    const char* bytes;
};

void PrintTo(const DamagedRecord& damaged, std::ostream* out)
{
    *out << damaged.name;
}

class DamagedTutorialRecordTest : public PullHintTest, public testing::WithParamInterface<DamagedRecord> {};

TEST_P(DamagedTutorialRecordTest, StartsAndTeachesAtMostOnAFirstGame)
{
    ASSERT_TRUE(OpenFirstRunGame());
    const QString puzzle = view->Argument()->puzzle;
    PullFirstPiece();
    ReleaseFinger();
    Leave();
    WriteAll(RecordFile(), QByteArray(GetParam().bytes));

    Restart();
    ASSERT_TRUE(Database::Find<TutorialData>());
    ASSERT_TRUE(Open(JigsawArgument::MakeRestoreGame(puzzle)));
    EXPECT_FALSE(HintShows());
    Leave();
    ASSERT_TRUE(Open(JigsawArgument::MakeNewGame(QStringLiteral("Categories_flowers_01"), QStringLiteral("6_36"))));
    EXPECT_FALSE(HintShows());
    Leave();

    ASSERT_TRUE(Open(FirstRunAgain(QStringLiteral("Categories_flowers_01"))));
    if (HintShows()) {
        // The lost flag is learnt again by the next pull.
        PullFirstPiece();
        EXPECT_FALSE(HintShows());
        EXPECT_EQ(PulledOnDisk(), true);
        ReleaseFinger();
    }
}

INSTANTIATE_TEST_SUITE_P(RecordFile, DamagedTutorialRecordTest,
    testing::Values(DamagedRecord{"Empty", ""}, DamagedRecord{"CutHalfWay", R"({"pulled":tr)"},
        DamagedRecord{"FlagIsText", R"({"pulled":"yes","name":"TutorialData","hideFlags":0})"},
        DamagedRecord{"ArrayInsteadOfObject", R"([true])"}, DamagedRecord{"NotText", "\xff\xfe\x00\x01"}),
    [](const testing::TestParamInfo<DamagedRecord>& info) { return std::string(info.param.name); });

} // namespace
