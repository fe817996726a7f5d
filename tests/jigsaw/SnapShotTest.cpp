#include "jigsaw/PlayScreenTest.h"

#include "database/boot/LoadUserDataTask.h"
#include "framework/tasks/TypedTask.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "jigsaw/save/JigsawSnapShot.h"
#include "platform/assets/Assets.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RecyclingList.h"

#include <QFile>

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

const QString kPuzzle = QStringLiteral("Categories_flowers_01");

std::vector<std::string> KeysOf(const JsonValue& object)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

std::vector<Vector2Int> PositionsOf(const std::vector<PieceView*>& pieces)
{
    std::vector<Vector2Int> positions;
    for (const PieceView* piece : pieces)
        positions.push_back(piece->Position());
    return positions;
}

QByteArray CellsText(const std::vector<Vector2Int>& cells)
{
    QByteArray text = "[";
    for (const Vector2Int& cell : cells) {
        if (text.size() > 1)
            text += ',';
        text += QStringLiteral(R"({"x":%1,"y":%2})").arg(cell.x).arg(cell.y).toUtf8();
    }
    return text + "]";
}

// One group of the free area as the test expects to find it again.
struct FreeGroup {
    Vector2Int position;
    QVector2D viewPosition;
    std::vector<Vector2Int> children;
};

// The real play screen with the shipped game record on the temporary data
// folder and the shipped snapshot asset. A "new run" reads the record and the
// save files back through the game's storage and opens a fresh play screen
// whose pieces are cut and waiting in the piece group, as the start animation
// leaves them before the restore step.
class SnapShotTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        Assets::SetDatabase(&assets);
        snapShot = assets.Find<JigsawSnapShot>(QStringLiteral("JigsawSnapShot"));
        ASSERT_TRUE(snapShot);
        ASSERT_EQ(view->SnapShot(), snapShot);
        loadJigsawData = assets.Find<LoadUserDataTask>(QStringLiteral("LoadJigsawData"));
        ASSERT_TRUE(loadJigsawData);
        loadJigsawData->Execute();
        ASSERT_TRUE(Database::Find<JigsawData>());
    }

    void TearDown() override
    {
        Assets::SetDatabase(nullptr);
        PlayScreenTest::TearDown();
    }

    static JigsawData& Data() { return *Database::Find<JigsawData>(); }
    QString SaveFile() const { return DataFolder() + QStringLiteral("/Jigsaws/") + kPuzzle + QStringLiteral(".json"); }

    JsonValue ReadSave() const
    {
        JsonValue json;
        QString error;
        EXPECT_TRUE(AssetJson::Parse(ReadAll(SaveFile()).toStdString(), json, &error)) << error.toStdString();
        return json;
    }

    // The game's pieces, none in any zone yet (the first play screen's tray is filled by StartGame instead).
    void CutPieces()
    {
        ASSERT_FALSE(CutFlowerPieces(view, [this] { Step(); }).empty());
    }

    // Closes the game, starts the game anew from the files and opens the saved game on a fresh play screen.
    void NewRun()
    {
        delete view;
        view = nullptr;
        Step();
        Database::RemoveSource(QStringLiteral("UserData"));
        loadJigsawData->Execute();
        ASSERT_NO_FATAL_FAILURE(BuildPlayScreen());
        const std::shared_ptr<PuzzleSave> save = Data().FindOrCreate(kPuzzle).GetPlaying();
        ASSERT_TRUE(save);
        ASSERT_TRUE(save->model);
        view->Model = save->model;
        ASSERT_NO_FATAL_FAILURE(CutPieces());
        for (PieceView* piece : view->PieceViews())
            ASSERT_EQ(piece->parentItem(), view->PieceGroup());
    }

    // Runs the restore step as the saved-game pipeline does, then plays on, and lets its moves settle.
    void Restore()
    {
        Routine steps = RunTask(*view, JigsawViewTaskList{snapShot->MakeRestoreTask()});
        const RoutineHandle run = view->StartRoutine(std::move(steps));
        for (int frame = 0; run.IsRunning() && frame < 10; ++frame)
            Step();
        ASSERT_FALSE(run.IsRunning());
        view->BeginPlay();
        RunFor(0.3f);
    }

    std::vector<FreeGroup> FreeGroups() const
    {
        std::vector<FreeGroup> groups;
        for (PieceView* piece : Free()->PieceViews()) {
            if (piece->IsRoot())
                groups.push_back({piece->Position(), LocalPosition(piece), PositionsOf(piece->Children())});
        }
        return groups;
    }

    static void ExpectSameGroups(const std::vector<FreeGroup>& actual, const std::vector<FreeGroup>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].position, expected[i].position) << "group " << i;
            ExpectNear(actual[i].viewPosition, expected[i].viewPosition);
            EXPECT_EQ(actual[i].children, expected[i].children) << "group " << i;
        }
    }

    // Every piece is in exactly one zone, members with their root in the free area.
    void ExpectEveryPieceOnce() const
    {
        for (PieceView* piece : view->PieceViews()) {
            const int zones
                = int(Board()->Contains(piece)) + int(Tray()->IsContains(piece)) + int(Free()->IsContains(piece));
            EXPECT_EQ(zones, 1) << piece->objectName().toStdString();
        }
        EXPECT_EQ(Board()->TotalPieces() + int(Tray()->PieceViews().size()) + int(Free()->PieceViews().size()),
            view->TotalPieces());
    }

    // A save file of a 6 x 6 game written by hand; the tray gets every cell left, in reverse grid order.
    void WriteSave(const std::vector<Vector2Int>& board, const std::vector<FreeGroup>& free)
    {
        std::vector<Vector2Int> named = board;
        QByteArray freeText = "[";
        for (const FreeGroup& group : free) {
            if (freeText.size() > 1)
                freeText += ',';
            freeText += R"({"position":)" + CellsText({group.position}).mid(1).chopped(1);
            freeText += QStringLiteral(R"(,"viewPosition":{"x":%1,"y":%2},"children":)")
                            .arg(group.viewPosition.x())
                            .arg(group.viewPosition.y())
                            .toUtf8();
            freeText += CellsText(group.children) + "}";
            named.push_back(group.position);
            named.insert(named.end(), group.children.begin(), group.children.end());
        }
        freeText += "]";
        handTray.clear();
        for (int i = 35; i >= 0; --i) {
            const Vector2Int cell{i % 6, i / 6};
            if (std::find(named.begin(), named.end(), cell) == named.end())
                handTray.push_back(cell);
        }
        Data().FindOrCreate(kPuzzle);
        WriteAll(SaveFile(),
            R"({"model":{"puzzle":"Categories_flowers_01","pattern":"6_36","number":6,"seed":7,"timeSec":95.5},)"
            R"("sortZone":)"
                + CellsText(handTray) + R"(,"boardZone":)" + CellsText(board) + R"(,"freeZone":)" + freeText + "}");
    }

    const JigsawSnapShot* snapShot = nullptr;
    LoadUserDataTask* loadJigsawData = nullptr;
    std::vector<Vector2Int> handTray;
};

TEST_F(SnapShotTest, ANewGameLeftAtOnceListsEveryPieceInTrayOrder)
{
    StartGame();
    Tray()->Shuffle();
    Tray()->Refresh();
    const std::vector<Vector2Int> trayOrder = PositionsOf(Tray()->PieceViews());
    ASSERT_NE(trayOrder, PositionsOf(view->PieceViews())) << "the shuffle left grid order";
    view->Model->seed = 1234;
    view->Model->timeSec = 42.5f;

    view->QuitGame();

    const std::shared_ptr<PuzzleSave> kept = Data().FindOrCreate(kPuzzle).GetPlaying();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->model, view->Model) << "the save holds the play screen's own model";
    const JsonValue file = ReadSave();
    const JsonValue& model = file["model"];
    EXPECT_EQ(model["puzzle"], "Categories_flowers_01");
    EXPECT_EQ(model["pattern"], "6_36");
    EXPECT_EQ(model["number"], 6);
    EXPECT_EQ(model["seed"], 1234);
    EXPECT_EQ(model["timeSec"].get<float>(), 42.5f);
    std::vector<Vector2Int> sortZone;
    for (const JsonValue& cell : file["sortZone"])
        sortZone.push_back({cell["x"].get<int>(), cell["y"].get<int>()});
    EXPECT_EQ(sortZone, trayOrder);
    EXPECT_TRUE(file["boardZone"].empty());
    EXPECT_TRUE(file["freeZone"].empty());

    // The timer's later additions show in the kept save without another snapshot.
    view->Model->timeSec += 1.0f;
    EXPECT_EQ(kept->model->timeSec, 43.5f);
}

TEST_F(SnapShotTest, TheFileHoldsExactlyTheListedKeys)
{
    StartGame();
    Tray()->RemoveItem(Piece(0, 0));
    Board()->AddPiece(Piece(0, 0));
    PieceView* root = Lay(3, 3, {100, -250});
    Join(root, Lay(4, 3, {0, -250}));
    Lay(5, 5, {-200, -250});
    snapShot->SnapShot(*view);

    const JsonValue file = ReadSave();
    ASSERT_TRUE(file.is_object());
    EXPECT_THAT(KeysOf(file), ElementsAre("model", "sortZone", "boardZone", "freeZone"));
    EXPECT_THAT(KeysOf(file["model"]), ElementsAre("puzzle", "pattern", "number", "seed", "timeSec"));
    const auto expectCell = [](const JsonValue& cell) {
        ASSERT_TRUE(cell.is_object());
        EXPECT_THAT(KeysOf(cell), ElementsAre("x", "y"));
        EXPECT_TRUE(cell["x"].is_number_integer());
        EXPECT_TRUE(cell["y"].is_number_integer());
    };
    EXPECT_EQ(file["sortZone"].size(), 32u);
    EXPECT_EQ(file["boardZone"].size(), 1u);
    for (const char* list : {"sortZone", "boardZone"})
        for (const JsonValue& cell : file[list])
            expectCell(cell);
    ASSERT_EQ(file["freeZone"].size(), 2u);
    for (const JsonValue& group : file["freeZone"]) {
        EXPECT_THAT(KeysOf(group), ElementsAre("position", "viewPosition", "children"));
        expectCell(group["position"]);
        EXPECT_THAT(KeysOf(group["viewPosition"]), ElementsAre("x", "y"));
        EXPECT_TRUE(group["viewPosition"]["x"].is_number());
        for (const JsonValue& cell : group["children"])
            expectCell(cell);
    }
    EXPECT_EQ(file["freeZone"][0]["children"].size(), 1u);
    EXPECT_TRUE(file["freeZone"][1]["children"].empty());
}

TEST_F(SnapShotTest, AGroupOfThreeIsOneEntryAndComesBackWithItsRootAtItsPlace)
{
    StartGame();
    PieceView* root = Lay(1, 1, {120, -240});
    Join(root, Lay(2, 1, {-100, -300}));
    Join(root, Lay(1, 2, {-200, -300}));
    // Moved after joining, so the saved place is the group's, not where the root was laid.
    SetLocalPosition(root, LocalPosition(root) + QVector2D(-35.25f, 12.5f));
    const QVector2D place = LocalPosition(root);
    const std::vector<Vector2Int> trayOrder = PositionsOf(Tray()->PieceViews());

    snapShot->SnapShot(*view);

    const std::shared_ptr<PuzzleSave> save = Data().FindOrCreate(kPuzzle).GetPlaying();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->freeZone.size(), 1u);
    EXPECT_EQ(save->freeZone[0].position, (Vector2Int{1, 1}));
    EXPECT_THAT(save->freeZone[0].children, ElementsAre(Vector2Int{2, 1}, Vector2Int{1, 2}));
    ExpectNear(save->freeZone[0].viewPosition, place);
    EXPECT_EQ(save->sortZone, trayOrder);

    ASSERT_NO_FATAL_FAILURE(NewRun());
    ASSERT_NO_FATAL_FAILURE(Restore());

    PieceView* restored = Piece(1, 1);
    EXPECT_TRUE(restored->IsRoot());
    EXPECT_THAT(restored->Children(), ElementsAre(Piece(2, 1), Piece(1, 2)));
    EXPECT_EQ(Piece(2, 1)->Parent(), restored);
    EXPECT_EQ(Piece(1, 2)->Parent(), restored);
    EXPECT_THAT(Free()->PieceViews(), ElementsAre(restored, Piece(2, 1), Piece(1, 2)));
    EXPECT_EQ(restored->parentItem(), Free());
    ExpectNear(LocalPosition(restored), place);
    const float size = Board()->PieceSize();
    ExpectNear(WorldPosition(Piece(2, 1)), WorldPosition(restored) + QVector2D(size, 0));
    ExpectNear(WorldPosition(Piece(1, 2)), WorldPosition(restored) + QVector2D(0, size));
    EXPECT_EQ(PositionsOf(Tray()->PieceViews()), trayOrder);
    ExpectEveryPieceOnce();
}

TEST_F(SnapShotTest, TheTrayAndTheBoardComeBackInTheFilesOrder)
{
    const std::vector<Vector2Int> board{{4, 4}, {0, 0}, {1, 0}};
    WriteSave(board, {});
    ASSERT_NO_FATAL_FAILURE(NewRun());
    EXPECT_EQ(view->Model->timeSec, 95.5f);
    EXPECT_EQ(view->Model->seed, 7);

    ASSERT_NO_FATAL_FAILURE(Restore());

    EXPECT_EQ(PositionsOf(Tray()->PieceViews()), handTray);
    EXPECT_EQ(Tray()->ScrollView()->count(), int(handTray.size()));
    SortedZoneSlot* first = Tray()->FindSlot(Piece(handTray[0].x, handTray[0].y));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Index(), 0);
    EXPECT_EQ(PositionsOf(Board()->PieceViews()), board);
    for (PieceView* piece : Board()->PieceViews())
        ExpectNear(WorldPosition(piece), CellWorld(piece));
    EXPECT_THAT(Free()->PieceViews(), IsEmpty());
    ExpectEveryPieceOnce();
}

TEST_F(SnapShotTest, AFreeEntryWithoutChildrenComesBackAsALonePiece)
{
    const QVector2D place(-100.5f, 40.25f);
    WriteSave({}, {{{2, 2}, place, {}}});
    ASSERT_NO_FATAL_FAILURE(NewRun());

    Routine steps = RunTask(*view, JigsawViewTaskList{snapShot->MakeRestoreTask()});
    view->StartRoutine(std::move(steps));
    Step();
    PieceView* lone = Piece(2, 2);
    EXPECT_EQ(lone->parentItem(), Free());
    // It travels there over the tray's smoothlyTime rather than jumping.
    const float smoothly = PieceView::Smoothly();
    ASSERT_GT(smoothly, 0.05f);
    EXPECT_GT((LocalPosition(lone) - place).length(), 1.0f);
    RunFor(smoothly + 0.05f);

    EXPECT_TRUE(lone->IsRoot());
    EXPECT_THAT(lone->Children(), IsEmpty());
    EXPECT_THAT(Free()->PieceViews(), ElementsAre(lone));
    ExpectNear(LocalPosition(lone), place);
    EXPECT_FALSE(Tray()->IsContains(lone));
    EXPECT_EQ(PositionsOf(Tray()->PieceViews()), handTray);
    ExpectEveryPieceOnce();
}

// A damaged save that reaches the restore still leaves a game that can be
// finished: what it names twice or off the grid is skipped, what it leaves out
// joins the tray. (Such a file is set aside at start; this one is handed to
// the restore in memory.)
TEST_F(SnapShotTest, ADamagedSaveStillPutsEveryPieceInOneZone)
{
    WriteSave({{0, 0}}, {{{1, 1}, {10, 20}, {{2, 1}}}});
    ASSERT_NO_FATAL_FAILURE(NewRun());
    WriteSave({{0, 0}, {9, 9}}, {{{1, 1}, {10, 20}, {{0, 0}, {2, 1}}}});
    // Drops the last two tray cells from the file and names a board piece in the tray again.
    const std::vector<Vector2Int> fullTray = handTray;
    std::vector<Vector2Int> shortTray(fullTray.begin(), fullTray.end() - 2);
    shortTray.push_back({0, 0});
    QByteArray text = ReadAll(SaveFile());
    text.replace(CellsText(fullTray), CellsText(shortTray));
    auto damaged = std::make_shared<PuzzleSave>();
    ASSERT_TRUE(Json::Read(text.toStdString(), *damaged));
    damaged->model = view->Model;
    Data().FindOrCreate(kPuzzle).SavePlaying(damaged);
    LogCapture log;

    ASSERT_NO_FATAL_FAILURE(Restore());

    EXPECT_EQ(PositionsOf(Board()->PieceViews()), (std::vector<Vector2Int>{{0, 0}}));
    EXPECT_THAT(Piece(1, 1)->Children(), ElementsAre(Piece(2, 1)));
    std::vector<Vector2Int> tray(fullTray.begin(), fullTray.end() - 2);
    // The left-out cells, in grid order.
    tray.push_back(fullTray[fullTray.size() - 1]);
    tray.push_back(fullTray[fullTray.size() - 2]);
    EXPECT_EQ(PositionsOf(Tray()->PieceViews()), tray);
    ExpectEveryPieceOnce();
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2) << log.Texts().join(u'\n').toStdString();
}

// Moves played with the finger, each command saving the game; a new run
// restores it on a fresh play screen exactly as it was left.
TEST_F(SnapShotTest, AGamePlayedByHandComesBackExactlyInANewRun)
{
    StartGame();
    DropAt(Piece(0, 0), CellWorld(Piece(0, 0)) + QVector2D(6, -4));
    ASSERT_TRUE(Board()->Contains(Piece(0, 0)));
    EXPECT_EQ(ReadSave()["boardZone"].size(), 1u) << "the place command saved the game";

    // A group of three, built by two links.
    DropAt(Piece(3, 0), {150, -200});
    DropAt(Piece(2, 0), {40, -195});
    DropAt(Piece(4, 0), {262, -205});
    ASSERT_EQ(Piece(2, 0)->Parent(), Piece(3, 0));
    ASSERT_EQ(Piece(4, 0)->Parent(), Piece(3, 0));
    // A lone piece, and one more placed (pieces the tray shows, for the finger to take).
    DropAt(Piece(1, 1), {-220, -260});
    DropAt(Piece(1, 0), CellWorld(Piece(1, 0)));
    ASSERT_TRUE(Board()->Contains(Piece(1, 0)));
    // A tray piece taken out and put back at the tray's second slot.
    PieceView* moved = Piece(5, 0);
    DropAt(moved, {-200, -150});
    Grab(moved);
    SortedZoneSlot* second = nullptr;
    for (SortedZoneSlot* slot : Tray()->Slots())
        if (slot->Index() == 1)
            second = slot;
    ASSERT_TRUE(second);
    MovePointer(WorldPosition(second));
    Release();
    RunFor(0.3f);
    ASSERT_EQ(Tray()->PieceViews()[1], moved);

    view->QuitGame();
    const std::vector<Vector2Int> board = PositionsOf(Board()->PieceViews());
    const std::vector<Vector2Int> tray = PositionsOf(Tray()->PieceViews());
    const std::vector<FreeGroup> groups = FreeGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].children.size(), 2u);

    ASSERT_NO_FATAL_FAILURE(NewRun());
    ASSERT_NO_FATAL_FAILURE(Restore());

    EXPECT_EQ(PositionsOf(Board()->PieceViews()), board);
    EXPECT_EQ(PositionsOf(Tray()->PieceViews()), tray);
    ExpectSameGroups(FreeGroups(), groups);
    ExpectEveryPieceOnce();
    // The restored game plays on: the group can still be taken and the save follows.
    DropAt(Piece(1, 1), CellWorld(Piece(1, 1)));
    EXPECT_TRUE(Board()->Contains(Piece(1, 1)));
    EXPECT_EQ(ReadSave()["boardZone"].size(), board.size() + 1);
}

// The form of a game without rotation is the one its file had before pieces
// could turn: the same moves on the same tray order write the same bytes.
TEST_F(SnapShotTest, AGameWithoutRotationWritesTheEarlierFileByteForByte)
{
    StartGame();
    view->Model->seed = 100;
    DropAt(Piece(0, 0), CellWorld(Piece(0, 0)) + QVector2D(6, -4));
    DropAt(Piece(3, 0), {150, -200});
    DropAt(Piece(2, 0), {40, -195});
    DropAt(Piece(1, 1), {-220, -260});
    ASSERT_EQ(Piece(2, 0)->Parent(), Piece(3, 0));
    view->Model->timeSec = 61.25f;

    view->QuitGame();

    QFile fixture(QStringLiteral(":/fixtures/SaveWithoutRotation.json"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadAll(SaveFile()).toStdString(), fixture.readAll().toStdString());
}

// A file from before pieces could turn has neither the switch nor the turns:
// its game comes back without rotation, every piece upright, and stays so.
TEST_F(SnapShotTest, AnEarlierFileWithoutTurnsComesBackAsAGameWithoutRotation)
{
    QFile fixture(QStringLiteral(":/fixtures/SaveWithoutRotation.json"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray earlier = fixture.readAll();
    Data().FindOrCreate(kPuzzle);
    WriteAll(SaveFile(), earlier);
    ASSERT_NO_FATAL_FAILURE(NewRun());
    ASSERT_NO_FATAL_FAILURE(Restore());

    EXPECT_FALSE(view->Model->rotate);
    for (PieceView* piece : view->PieceViews()) {
        EXPECT_EQ(piece->Turn(), 0);
        EXPECT_FLOAT_EQ(float(piece->rotation()), 0.0f);
    }
    EXPECT_THAT(Piece(3, 0)->Children(), ElementsAre(Piece(2, 0)));
    view->QuitGame();
    EXPECT_EQ(ReadAll(SaveFile()).toStdString(), earlier.toStdString()) << "written back in its own form";
}

} // namespace
