/*
 * Plays the jigsaw screen with quarter turns switched on and checks that a piece's counted turn,
 * its drawn angle, its place and its save agree. Finger input drives most tests: a tap turns the
 * piece or group under it, a drop places or links it. AssembledAt computes where a group member
 * belongs, and the link cases and the save test compare against it. Turns count 0 to 3 clockwise
 * while world y grows upwards, so one turn moves a right-hand neighbour below. The two new-game
 * tests skip StartGame and deal through SetupJigsawViewTask instead.
 */
#include "jigsaw/RestoredPlayScreenTest.h"

#include "jigsaw/config/PieceTurnConfig.h"
#include "jigsaw/game/SetupJigsawViewTask.h"
#include "jigsaw/model/QuarterTurn.h"
#include "jigsaw/model/StartTurn.h"
#include "platform/json/AssetJson.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

using testing::ElementsAre;

// The play screen of a rotating game, played with the finger.
class RotationTest : public RestoredPlayScreenTest {
protected:
    // The switch goes on only after StartGame has filled the tray, so pieces begin upright and a
    // first tap takes one from 0 to 1. Tests that need other turns set them with SetTurn.
    void StartRotatingGame()
    {
        StartGame();
        view->Model->rotate = true;
        view->Model->seed = 100;
    }

    // Reads a default-constructed config, not a database record. A test that registers its own
    // turn time, such as the 0.5 s one below, has to time its frames itself.
    static float TurnTime() { return PieceTurnConfig().turnTime; }

    // A tap where `world` is, and the turn it starts played out.
    void TapAt(QVector2D world)
    {
        finger->Click(ViewPoint(world));
        // The extra 0.1 s lets the last frames pass the end of the turn, so checks after a tap see
        // the final angle.
        RunFor(TurnTime() + 0.1f);
    }

    // Where a piece of `root`'s group at `cell` lies when the group is assembled and turned by `turns`.
    QVector2D AssembledAt(PieceView* root, Vector2Int cell, int turns) const
    {
        // The grid offset is scaled to world units first and turned second. From root (2, 0) to
        // cell (3, 0) it is (size, 0); one turn makes it (0, -size), straight below the root.
        const float size = Board()->PieceSize();
        const QVector2D offset(float(cell.x - root->Position().x) * size, float(cell.y - root->Position().y) * size);
        return WorldPosition(root) + QuarterTurn::Apply(offset, turns);
    }
};

TEST_F(RotationTest, ATurnedPieceDroppedOnItsCellIsNotPlacedUntilTapsTurnItUpright)
{
    StartRotatingGame();
    PieceView* piece = Piece(0, 0);
    piece->SetTurn(1);

    // The drop aims at the exact cell, so only the turn can keep the piece off the board.
    DropAt(piece, CellWorld(piece));
    EXPECT_FALSE(Board()->Contains(piece)) << "a turned piece is not placed";
    ASSERT_TRUE(Free()->IsContains(piece));

    // Three quarters more bring it upright; each tap turns it on its own centre.
    const QVector2D rest = WorldPosition(piece);
    for (int turn : {2, 3, 0}) {
        TapAt(WorldPosition(piece));
        EXPECT_EQ(piece->Turn(), turn);
        ExpectNear(WorldPosition(piece), rest);
    }
    // The fourth quarter has to end at 0 and not at 360, which would look the same but fail here.
    EXPECT_FLOAT_EQ(float(piece->rotation()), 0.0f);

    DropAt(piece, CellWorld(piece));
    EXPECT_TRUE(Board()->Contains(piece));
}

// The tap has to leave the piece in the slot it had. The pull that follows keeps the turn of 1
// from the tap and adds none of its own.
TEST_F(RotationTest, ATapOnATrayPieceTurnsItThereAndAPullTakesItOutUnturned)
{
    StartRotatingGame();
    PieceView* piece = Piece(0, 0);
    SortedZoneSlot* slot = Tray()->FindSlot(piece);
    ASSERT_TRUE(slot);

    TapAt(WorldPosition(piece));
    EXPECT_EQ(piece->Turn(), 1);
    EXPECT_FLOAT_EQ(float(piece->rotation()), 90.0f) << "the tray shows the turn";
    EXPECT_EQ(Tray()->FindSlot(piece), slot);
    ExpectNear(WorldPosition(piece), WorldPosition(slot));

    DropAt(piece, {-100, -150});
    EXPECT_EQ(piece->Turn(), 1) << "a drag turns nothing";
    EXPECT_TRUE(Free()->IsContains(piece));
}

// One piece lies in the free area and one is still in the tray, so both places a tap can reach are
// covered with the switch left off.
TEST_F(RotationTest, WithoutRotationATapTurnsNothing)
{
    StartGame();
    PieceView* piece = Lay(2, 2, {-100, -150});
    TapAt(WorldPosition(piece));
    TapAt(WorldPosition(Piece(0, 0)));
    EXPECT_EQ(piece->Turn(), 0);
    EXPECT_EQ(Piece(0, 0)->Turn(), 0);
    EXPECT_FLOAT_EQ(float(piece->rotation()), 0.0f);
}

TEST_F(RotationTest, AGroupTurnsAroundTheTappedCellAndTakesItsTurnToTheSave)
{
    StartRotatingGame();
    PieceView* root = Lay(2, 0, {-60, -130});
    Join(root, Lay(3, 0, {50, -130}));
    PieceView* member = Piece(3, 0);
    // Read after the join, which may shift the member, and before the tap, since this point must
    // stay fixed while the root swings around it.
    const QVector2D pivot = WorldPosition(member);

    TapAt(pivot);

    EXPECT_EQ(root->Turn(), 1);
    EXPECT_EQ(member->Turn(), 1);
    ExpectNear(WorldPosition(member), pivot, 0.05f);
    // The root, a cell left of the tapped piece, is now a cell above it.
    ExpectNear(WorldPosition(root), pivot + QVector2D(0, Board()->PieceSize()), 0.05f);
    // The angles are local to the parent item. The root's 90 degrees carry the member along, so
    // the member's own angle stays 0 although its Turn() is 1.
    EXPECT_FLOAT_EQ(float(root->rotation()), 90.0f);
    EXPECT_FLOAT_EQ(float(member->rotation()), 0.0f) << "the member turns inside its root";
    // The drag anchor is on the group's lowest edge as it lies now.
    ExpectNear(root->Draggable()->DragAnchorWorld(), pivot - QVector2D(0, Board()->PieceSize() / 2), 0.05f);

    const std::shared_ptr<PuzzleSave> save = JigsawSnapShot::MakeSave(*view);
    // There is one turn per cell of the 6 x 6 grid, at index x + 6 * y. Entries 2 and 3 are the
    // group's cells (2, 0) and (3, 0); entry 4 is a tray piece nobody tapped.
    ASSERT_EQ(save->turns.size(), 36u);
    EXPECT_EQ(save->turns[2], 1);
    EXPECT_EQ(save->turns[3], 1);
    EXPECT_EQ(save->turns[4], 0);
}

TEST_F(RotationTest, ATurnTakesTheConfiguredTimeAndADragThatBeginsMidWayEndsItAtOnce)
{
    PieceTurnConfig slow;
    slow.turnTime = 0.5f;
    // With linear easing half the time is half the angle: 0.25 s of 0.5 s gives 45 degrees, give
    // or take a frame.
    slow.turnEase = Ease::Linear;
    DatabaseSource::Records records;
    records.emplace(AssetTypeOf<PieceTurnConfig>().id, &slow);
    Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY));
    StartRotatingGame();
    PieceView* root = Lay(2, 0, {-60, -130});
    Join(root, Lay(3, 0, {50, -130}));
    const QVector2D pivot = WorldPosition(Piece(3, 0));

    // A bare click instead of TapAt, whose wait would not stop at the half-way point this test
    // needs.
    finger->Click(ViewPoint(pivot));
    RunFor(0.25f);
    EXPECT_NEAR(root->rotation(), 45.0, 2.0) << "half way after half the time";
    EXPECT_EQ(root->Turn(), 1) << "the turn counts at once";

    // Picked up by the tapped piece, which lies where the turn leaves it.
    pointerWorld = pivot;
    finger->Press(ViewPoint(pointerWorld));
    Step();
    pointerWorld += QVector2D(0, 20);
    finger->Move(ViewPoint(pointerWorld));
    Step();
    // Only two steps have passed since the half-way check, so the angle is full because the drag
    // ended the turn, not because its time ran out.
    EXPECT_FLOAT_EQ(float(root->rotation()), 90.0f);
    MovePointer(pointerWorld + QVector2D(0, 30));
    Release();
    // Runs for another whole turn time, so that a turn still animating in the background would
    // show as a changed angle.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(float(root->rotation()), 90.0f);
    ExpectNear(WorldPosition(Piece(3, 0)) - WorldPosition(root), QVector2D(0, -Board()->PieceSize()));
}

// A dropped piece beside a resting true neighbour (the neighbour a cell to its
// left): it joins only at the neighbour's turn, where the turned offset puts it.
struct LinkCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    int restingTurn;
    int droppedTurn;
    // True aims the drop at the grid offset turned by droppedTurn, false at the offset of an
    // upright group.
    bool atTurnedOffset;
    bool links;
};

class RotationLinkTest : public RotationTest, public testing::WithParamInterface<LinkCase> {};

TEST_P(RotationLinkTest, NeighboursJoinOnlyAtEqualTurns)
{
    const LinkCase& c = GetParam();
    StartRotatingGame();
    PieceView* resting = Lay(2, 0, {-60, -130});
    resting->SetTurn(c.restingTurn);
    PieceView* dropped = Piece(3, 0);
    dropped->SetTurn(c.droppedTurn);

    // For two pieces at one quarter the turned aim is a cell below the resting piece and links.
    // The unturned aim is a cell to its right, where the pictures do not meet, so equal turns
    // alone are not enough.
    const QVector2D aim = AssembledAt(resting, dropped->Position(), c.atTurnedOffset ? c.droppedTurn : 0);
    DropAt(dropped, aim);

    EXPECT_EQ(dropped->Parent() == resting, c.links);
    if (c.links) {
        EXPECT_THAT(resting->Children(), ElementsAre(dropped));
        // A link also snaps the dropped piece to its exact place in the group. Either turn would
        // do here, as the linking cases have equal ones.
        ExpectNear(WorldPosition(dropped), AssembledAt(resting, dropped->Position(), c.restingTurn));
    } else {
        EXPECT_TRUE(dropped->IsRoot());
        EXPECT_TRUE(resting->Children().empty());
    }
}

// Four cases cover each equal turn, two cover unequal turns both ways round, and the last has
// equal turns at the wrong spot.
INSTANTIATE_TEST_SUITE_P(Cases, RotationLinkTest,
    testing::Values(LinkCase{"BothUpright", 0, 0, true, true}, LinkCase{"BothAQuarter", 1, 1, true, true},
        LinkCase{"BothAHalf", 2, 2, true, true}, LinkCase{"BothThreeQuarters", 3, 3, true, true},
        LinkCase{"AQuarterBesideAHalf", 2, 1, true, false}, LinkCase{"AHalfBesideAQuarter", 1, 2, true, false},
        LinkCase{"BothAQuarterAtTheUnturnedOffset", 1, 1, false, false}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(RotationTest, ANewGameDealsEachPieceTheTurnOfItsSeedAndCell)
{
    view->Model->puzzle = QStringLiteral("Categories_flowers_01");
    view->Model->pattern = QStringLiteral("6_36");
    view->Model->number = 6;
    view->Model->seed = 100;
    view->Model->rotate = true;
    // The pieces have to exist before NewGame runs, because it deals turns to the pieces already
    // cut.
    ASSERT_FALSE(CutFlowerPieces(view, [this] { Step(); }).empty());

    SetupJigsawViewTask::NewGame(*view);

    std::set<int> dealt;
    for (PieceView* piece : view->PieceViews()) {
        EXPECT_EQ(piece->Turn(), StartTurn(100, piece->Position())) << piece->objectName().toStdString();
        EXPECT_FLOAT_EQ(float(piece->rotation()), 90.0f * float(piece->Turn()));
        dealt.insert(piece->Turn());
    }
    EXPECT_EQ(dealt.size(), 4u) << "every turn is dealt";
    // Packs the turns of three cells into one number in base 4, so that a difference in any one of
    // them shows: turns 1, 2 and 3 give 1 + 8 + 48 = 57.
    EXPECT_NE(StartTurn(100, {0, 0}) + 4 * StartTurn(100, {1, 0}) + 16 * StartTurn(100, {2, 0}),
        StartTurn(101, {0, 0}) + 4 * StartTurn(101, {1, 0}) + 16 * StartTurn(101, {2, 0}))
        << "another seed deals other turns";
}

// The seed is set but the switch is not, so a seed alone must deal nothing. The save then carries
// an empty turn list instead of 36 zeros.
TEST_F(RotationTest, ANewGameWithoutRotationDealsNoTurns)
{
    view->Model->puzzle = QStringLiteral("Categories_flowers_01");
    view->Model->pattern = QStringLiteral("6_36");
    view->Model->number = 6;
    view->Model->seed = 100;
    ASSERT_FALSE(CutFlowerPieces(view, [this] { Step(); }).empty());

    SetupJigsawViewTask::NewGame(*view);

    for (PieceView* piece : view->PieceViews())
        EXPECT_EQ(piece->Turn(), 0);
    EXPECT_TRUE(JigsawSnapShot::MakeSave(*view)->turns.empty());
}

TEST_F(RotationTest, TurnsAndTurnedGroupsComeBackFromTheSave)
{
    StartRotatingGame();
    // StartGame left the tray upright, so the seeded turns are put on by hand to give the save a
    // mix of values.
    for (PieceView* piece : Tray()->PieceViews())
        piece->SetTurn(StartTurn(100, piece->Position()));
    PieceView* root = Lay(1, 1, {-150, -120});
    Join(root, Lay(2, 1, {-40, -120}));
    root->SetTurn(3);
    PieceView* lone = Lay(4, 4, {150, -150});
    lone->SetTurn(2);
    const std::shared_ptr<PuzzleSave> save = JigsawSnapShot::MakeSave(*view);
    const QByteArray text = QByteArray::fromStdString(Json::Write(*save));
    EXPECT_TRUE(text.contains(R"("timeSec":0.0,"rotate":true})")) << text.toStdString();
    EXPECT_TRUE(text.contains(R"("turns":[)")) << text.toStdString();
    // Turns and place are copied now because OpenRestored replaces the play screen, after which
    // the old piece pointers must not be used.
    std::vector<int> turns;
    for (PieceView* piece : view->PieceViews())
        turns.push_back(piece->Turn());
    const QVector2D place = LocalPosition(root);

    ASSERT_NO_FATAL_FAILURE(OpenRestored(save));
    RunFor(0.5f);

    EXPECT_TRUE(view->Model->rotate);
    for (PieceView* piece : view->PieceViews()) {
        // The list was filled in piece order, which is grid order, so cell (2, 1) is found at
        // index 8.
        const std::size_t index = std::size_t(piece->Position().x + piece->Position().y * 6);
        EXPECT_EQ(piece->Turn(), turns[index]) << piece->objectName().toStdString();
        // Members are left out because their own angle stays 0 inside a turned root.
        if (piece->IsRoot()) {
            EXPECT_FLOAT_EQ(float(piece->rotation()), 90.0f * float(piece->Turn()));
        }
    }
    PieceView* restored = Piece(1, 1);
    EXPECT_THAT(restored->Children(), ElementsAre(Piece(2, 1)));
    ExpectNear(LocalPosition(restored), place);
    ExpectNear(WorldPosition(Piece(2, 1)), AssembledAt(restored, {2, 1}, 3));
    EXPECT_TRUE(Free()->IsContains(Piece(4, 4)));
}

} // namespace
