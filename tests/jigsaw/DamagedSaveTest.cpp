/*
 * Starts the game on save files that are damaged in many ways and checks that one bad file costs
 * the player only that one game. The helpers at the top build save text from raw JSON pieces, so a
 * case can put a wrong type or value in any place. A test writes the files with WriteEarlierRun,
 * then calls Restart, which reloads the records as the next start would and is where a save is
 * judged. A damaged file is moved aside and its puzzle can be played anew, while a file that
 * cannot be read at all is left alone for the whole run.
 */
#include "jigsaw/GameFlowTest.h"

#include "platform/log/Log.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::SizeIs;

// The control: its good save lies beside the damaged one and must come through each start
// unchanged.
const QString kOtherPuzzle = QStringLiteral("Categories_flowers_02");

// The cells with indices from `first` up to but not including `end`, as a JSON array counted row
// by row: with number 6, index 33 is x 3, y 5. An empty range gives "[]".
QByteArray Cells(int first, int end, int number = 6)
{
    QByteArray text;
    for (int i = first; i < end; ++i) {
        if (!text.isEmpty())
            text += ',';
        text += QStringLiteral(R"({"x":%1,"y":%2})").arg(i % number).arg(i / number).toUtf8();
    }
    return "[" + text + "]";
}

// `number` goes in without quotes or checks, so a case can write a value that no int holds. Turned
// searches for the text of the last field, so "timeSec" has to stay last and keep its value.
QByteArray Model(const QByteArray& puzzle, const QByteArray& pattern, const QByteArray& number)
{
    return R"({"puzzle":")" + puzzle + R"(","pattern":")" + pattern + R"(","number":)" + number
        + R"(,"seed":100,"timeSec":12.5})";
}

// Each part is pasted in as it is and may be any JSON, such as "null" or "5".
QByteArray Save(
    const QByteArray& model, const QByteArray& tray, const QByteArray& board = "[]", const QByteArray& free = "[]")
{
    return R"({"model":)" + model + R"(,"sortZone":)" + tray + R"(,"boardZone":)" + board + R"(,"freeZone":)" + free
        + "}";
}

// A 6 x 6 game of the test's puzzle with every piece in the tray.
QByteArray GoodSave(const QByteArray& puzzle = "Categories_flowers_01")
{
    return Save(Model(puzzle, "6_36", "6"), Cells(0, 36));
}

// A rotating game's save: `save` with the switch on and `turns` added.
QByteArray Turned(QByteArray save, const QByteArray& turns)
{
    // The switch belongs inside the model, so it is added at the model's closing brace. The outer
    // brace is then cut off, so that the turns become the last field of the save itself.
    save.replace(R"("timeSec":12.5})", R"("timeSec":12.5,"rotate":true})");
    save.chop(1);
    return save + R"(,"turns":)" + turns + "}";
}

QByteArray RandomBytes(int size)
{
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(20261224);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

QByteArray Nested(int depth)
{
    // Every bracket is closed again, so the depth and the wrong type are what the reader has to
    // cope with, not a cut text.
    return R"({"model":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

struct DamagedCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    QByteArray stored;
};

// Without this a failing case would be printed as raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<DamagedCase> DamagedCases()
{
    const QByteArray good = GoodSave();
    const QByteArray tray = Cells(0, 36);
    // Most cases break one thing and keep the rest right, so that a simpler check cannot catch
    // them first. ACellTwice has 35 cells in the tray and (0, 0) again on the board: 36 entries,
    // but (5, 5) is missing. AChildOffTheGrid has 34 in the tray, a group root at (4, 5) and its
    // child at (5, 9), again 36. ATurnOfFour and ANegativeTurn list 36 turns of which only the
    // last is wrong. Keep these counts when a case is changed.
    return {
        {"Empty", ""},
        {"CutHalfWay", good.left(good.size() / 2)},
        {"RandomBytes", RandomBytes(4096)},
        {"AnArray", "[]"},
        {"AnEmptyObject", "{}"},
        {"NullModel", Save("null", tray)},
        {"ModelOfTheWrongType", Save("[6,36]", tray)},
        {"ZonesOfTheWrongType", Save(Model("Categories_flowers_01", "6_36", "6"), "5")},
        {"NumberOf1000", Save(Model("Categories_flowers_01", "6_36", "1000"), tray)},
        {"NumberOfTheLargestInteger", Save(Model("Categories_flowers_01", "6_36", "2147483647"), tray)},
        {"NumberPastTheLargestInteger", Save(Model("Categories_flowers_01", "6_36", "99999999999"), tray)},
        {"NumberOfZero", Save(Model("Categories_flowers_01", "6_36", "0"), "[]")},
        {"NegativeNumber", Save(Model("Categories_flowers_01", "6_36", "-1"), "[]")},
        {"NumberThatIsNotThePatterns", Save(Model("Categories_flowers_01", "8_64", "6"), tray)},
        {"PatternNoLongerConfigured", Save(Model("Categories_flowers_01", "7_49", "7"), Cells(0, 49, 7))},
        {"ModelOfAnotherPuzzle", GoodSave("Categories_flowers_02")},
        {"VeryLongPattern", Save(Model("Categories_flowers_01", QByteArray(1 << 20, 'x'), "6"), tray)},
        {"Nested100000Deep", Nested(100000)},
        {"ACellMissing", Save(Model("Categories_flowers_01", "6_36", "6"), Cells(0, 35))},
        {"ACellTwice", Save(Model("Categories_flowers_01", "6_36", "6"), Cells(0, 35), Cells(0, 1))},
        {"ACellOffTheGrid", Save(Model("Categories_flowers_01", "6_36", "6"), Cells(0, 35), R"([{"x":6,"y":0}])")},
        {"ANegativeCell", Save(Model("Categories_flowers_01", "6_36", "6"), Cells(1, 36), R"([{"x":-1,"y":0}])")},
        {"AChildOffTheGrid",
            Save(Model("Categories_flowers_01", "6_36", "6"), Cells(0, 34), "[]",
                R"([{"position":{"x":4,"y":5},"viewPosition":{"x":0,"y":0},"children":[{"x":5,"y":9}]}])")},
        {"AGridPositionOfFloats", Save(Model("Categories_flowers_01", "6_36", "6"), R"([{"x":0.5,"y":0}])")},
        {"TurnsForTooFewCells", Turned(good, "[1,2,3]")},
        {"ATurnOfFour", Turned(good, "[" + QByteArray("0,").repeated(35) + "4]")},
        {"ANegativeTurn", Turned(good, "[" + QByteArray("0,").repeated(35) + "-1]")},
        {"TurnsThatAreNotNumbers", Turned(good, R"(["a"])")},
    };
}

// The shipped game with a save file of the test's puzzle written by an
// earlier run, and a good save of another puzzle beside it.
class DamagedSaveTest : public GameFlowTest, public testing::WithParamInterface<DamagedCase> {
protected:
    QString OtherSavePath() const { return JigsawUserDataStorage::MakePath(kOtherPuzzle); }

    // Both puzzles listed in the game record; the saves stored as they are.
    void WriteEarlierRun(const QByteArray& stored)
    {
        // A puzzle needs its entry in the game record as well as its file; the record is what is
        // asked later whether a save can be resumed.
        Data().FindOrCreate(kPuzzle);
        Data().FindOrCreate(kOtherPuzzle);
        WriteAll(SavePath(), stored);
        WriteAll(OtherSavePath(), GoodSave("Categories_flowers_02"));
    }

    // The next start: the game record and the saves read back from the data folder.
    void Restart()
    {
        // The records in memory have to go first, or the test would see the earlier run's state
        // and not what was read from disk.
        Database::RemoveSource(QStringLiteral("UserData"));
        RunBootTask(QStringLiteral("LoadJigsawData"));
        ASSERT_TRUE(Database::Find<JigsawData>());
    }
};

TEST_P(DamagedSaveTest, IsKeptAsideAndThePuzzleStartsAfresh)
{
    const DamagedCase& c = GetParam();
    WriteEarlierRun(c.stored);
    // Made before the restart, because the error is logged while the saves are loaded.
    LogCapture log;

    // A failed ASSERT inside Restart only leaves Restart; this wrapper makes it end the test too.
    ASSERT_NO_FATAL_FAILURE(Restart());

    EXPECT_FALSE(Data().IsSaving(kPuzzle)) << "a damaged save is never offered for resume";
    EXPECT_FALSE(QFile::exists(SavePath()));
    // Compared as a plain bool, so a failure does not print the stored bytes, which run to over a
    // megabyte in one case.
    EXPECT_TRUE(ReadAll(SavePath() + QStringLiteral(".corrupt")) == c.stored) << "kept aside unchanged";
    const QStringList errors = log.Texts(LogLevel::Error);
    // Exactly one error, so the good save raises none. It has to be an ASSERT, as the next line
    // reads the first entry.
    ASSERT_THAT(errors, SizeIs(1)) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("The file Categories_flowers_01.json is unreadable (")))
        << errors[0].toStdString();
    EXPECT_TRUE(Data().IsSaving(kOtherPuzzle)) << "the good save beside it stays";
    EXPECT_EQ(ReadAll(OtherSavePath()), GoodSave("Categories_flowers_02"));

    // A new game of the puzzle plays and saves; the copy aside stays as it was.
    ASSERT_TRUE(OpenNewGame());
    ASSERT_THAT(view->PieceViews(), SizeIs(36));
    // One placed piece is enough to make the new game write its save, under the name the damaged
    // file had before it was moved.
    DropOnItsCell(Tray()->PieceViews().front());
    RunFor(0.5f);
    ASSERT_EQ(Board()->TotalPieces(), 1);
    const std::shared_ptr<PuzzleSave> saved = JigsawUserDataStorage::LoadPuzzle(kPuzzle);
    ASSERT_TRUE(saved);
    EXPECT_THAT(saved->boardZone, SizeIs(1));
    // Checked again after the new save, which must not touch or replace the copy.
    EXPECT_TRUE(ReadAll(SavePath() + QStringLiteral(".corrupt")) == c.stored);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSaveTest, testing::ValuesIn(DamagedCases()),
    [](const auto& info) { return std::string(info.param.name); });

using SaveFileTest = DamagedSaveTest;

// Grids, free groups and the board: a save that holds every cell once is played.
TEST_F(SaveFileTest, ASaveOfEveryCellOnceIsResumed)
{
    // Two free groups: (4, 5) with (5, 5) attached to it, and (3, 5) alone. They are the cells
    // with indices 34, 35 and 33.
    const QByteArray free = R"([{"position":{"x":4,"y":5},"viewPosition":{"x":-20.5,"y":30},)"
                            R"("children":[{"x":5,"y":5}]},{"position":{"x":3,"y":5},"viewPosition":{"x":1,"y":2},)"
                            R"("children":[]}])";
    // Indices 2 to 32 in the tray make 31 cells, with 2 on the board and 3 free: 36 in all, each
    // once.
    const QByteArray stored = Save(Model("Categories_flowers_01", "6_36", "6"), Cells(2, 33), Cells(0, 2), free);
    WriteEarlierRun(stored);

    ASSERT_NO_FATAL_FAILURE(Restart());

    ASSERT_TRUE(Data().IsSaving(kPuzzle));
    // Loading a good save leaves its file as it was, byte for byte.
    EXPECT_EQ(ReadAll(SavePath()), stored);
    ASSERT_TRUE(Open(JigsawArgument::MakeRestoreGame(kPuzzle)));
    EXPECT_EQ(Board()->TotalPieces(), 2);
    EXPECT_THAT(Tray()->PieceViews(), SizeIs(31));
}

// A save file that is there but cannot be read (here a folder in its place,
// which stops root too) is left alone for the whole run: the game starts
// afresh, and neither its moves nor its completion replace what is there.
TEST_F(SaveFileTest, AFileThatCannotBeReadIsNeverReplacedInThatRun)
{
    Data().FindOrCreate(kPuzzle);
    // The entry exists but cannot be opened as a file, which is a different case from a file with
    // bad content.
    ASSERT_TRUE(QDir().mkpath(SavePath()));
    LogCapture log;

    ASSERT_NO_FATAL_FAILURE(Restart());

    EXPECT_FALSE(Data().IsSaving(kPuzzle));
    EXPECT_TRUE(QFileInfo(SavePath()).isDir()) << "left in place";
    // Nothing is moved aside here, unlike a file that was read and found damaged.
    EXPECT_FALSE(QFileInfo::exists(SavePath() + QStringLiteral(".corrupt")));
    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_THAT(errors, SizeIs(1)) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("The save file Categories_flowers_01.json cannot be read (")))
        << errors[0].toStdString();

    // Whatever stood there becomes readable later in the run: it is still not replaced.
    ASSERT_TRUE(QDir(SavePath()).removeRecursively());
    // No Restart follows, so the run still holds what it learned at the start; a new start would
    // read this file afresh.
    WriteAll(SavePath(), "the player's own");
    ASSERT_TRUE(OpenNewGame());
    DropOnItsCell(Tray()->PieceViews().front());
    RunFor(0.5f);
    ASSERT_EQ(Board()->TotalPieces(), 1);
    // Quitting and deleting are tried after the move, since each of them could otherwise write or
    // remove the file.
    view->QuitGame();
    Data().DeleteSave(kPuzzle);
    EXPECT_EQ(ReadAll(SavePath()), QByteArray("the player's own"));
    // The drop, the quit and the deletion together leave a single message, not one for each
    // attempt.
    EXPECT_EQ(log.Count(QStringLiteral("The save file of Categories_flowers_01 could not be read at start; this run "
                                       "does not replace it")),
        1)
        << log.Texts().join(u'\n').toStdString();
}

} // namespace
