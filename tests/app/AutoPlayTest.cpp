/*
 * Lets a scripted player solve real games and checks what it leaves: one completion, a best time
 * for the pattern and no save file. The tests of interrupted games run several processes on one
 * data folder, so the save left by one is the input of the next. The player logs how many pieces
 * it finds in each zone as it begins, and comparing that with counts taken from the save shows
 * whether the game was restored. The remaining tests expect a failing exit: code 2 for refused
 * arguments and code 3 when the player gives up.
 */
#include "support/GameProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The record written by the give-up test and one expected log line spell this id out, so they have
// to change with it.
const QString kPuzzle = QStringLiteral("Categories_flowers_01");
// A whole scripted 6_36 game, with the boot and the completion screens, is
// under a minute of game time, and far less of real time unthrottled.
constexpr int kGameTimeoutMs = 150000;

// Runs the real game headless and unthrottled on `dataDir` with `arguments`.
GameRun RunGame(const QString& dataDir, const QStringList& arguments, int timeoutMs = kGameTimeoutMs)
{
    // No --quit-after is added here. Unless a test passes it, the run has to end through the
    // player's result or a refused argument, and the timeout catches one that hangs.
    return RunGameProcess(
        dataDir, QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled")} + arguments, timeoutMs);
}

// Creates the parent folders first, since opening a file for writing does not. A failed assertion
// leaves this helper only, and the calling test goes on.
void WriteText(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(text), text.size());
}

// A missing, unreadable or invalid file gives an empty object, in which each value reads as
// absent. A test that depends on a save should therefore assert that the object is not empty.
QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// An unknown id gives an empty object, whose numberCompleted reads as 0 and so fails a check for
// 1.
QJsonObject FindPuzzle(const QJsonObject& record, const QString& id)
{
    for (const QJsonValue& puzzle : record.value(u"puzzles").toArray())
        if (puzzle.toObject().value(u"id").toString() == id)
            return puzzle.toObject();
    return {};
}

// Returns -1 when the pattern has no entry, and 0 when the entry has no number; both fail the
// check for a time above 0.
double BestTime(const QJsonObject& puzzle, const QString& pattern)
{
    for (const QJsonValue& entry : puzzle.value(u"records").toArray())
        if (entry.toObject().value(u"pattern").toString() == pattern)
            return entry.toObject().value(u"bestTime").toDouble();
    return -1;
}

// The filter needs the name to end in .json, so a file set aside as .json.corrupt is not listed. A
// missing folder gives an empty list.
QStringList SaveFiles(const QString& dataDir)
{
    return QDir(dataDir + QStringLiteral("/Jigsaws")).entryList({QStringLiteral("*.json")}, QDir::Files);
}

// Board, free pieces, free groups and tray pieces as the player found them when it began.
std::vector<int> StartCounts(const QString& log)
{
    // "34 pieces on the board, 2 in 2 free groups, 0 in the tray" gives {34, 2, 2, 0}. The second
    // number counts pieces and the third counts groups. The pattern is not anchored, so it finds
    // the first such line anywhere in the log.
    static const QRegularExpression line(QStringLiteral(
        "AutoPlayer plays \\S+: (\\d+) pieces on the board, (\\d+) in (\\d+) free groups, (\\d+) in the tray"));
    const QRegularExpressionMatch match = line.match(log);
    // An empty result equals no list of four counts, so a player that never began fails the
    // comparison.
    if (!match.hasMatch())
        return {};
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt()};
}

// Needs a data folder in which the puzzle had no completion before the run, because the count has
// to be exactly 1.
void ExpectSolvedAndRecorded(
    const GameRun& run, const QString& dataDir, const QString& pattern = QStringLiteral("6_36"))
{
    // A fatal failure inside the helper would return only from there. The wrapper ends this
    // function too, so a crashed run does not add a string of follow-up failures.
    ASSERT_NO_FATAL_FAILURE(ExpectCleanExit(run));
    EXPECT_TRUE(run.Log().contains(u"AutoPlayer placed the last piece")) << run.Log().toStdString();
    const QJsonObject puzzle = FindPuzzle(ReadJson(dataDir + QStringLiteral("/Data/Jigsaw_JigsawData.json")), kPuzzle);
    EXPECT_EQ(puzzle.value(u"numberCompleted").toInt(), 1) << run.Log().toStdString();
    EXPECT_GT(BestTime(puzzle, pattern), 0.0);
    EXPECT_TRUE(SaveFiles(dataDir).isEmpty()) << SaveFiles(dataDir).join(u' ').toStdString();
}

TEST(AutoPlayTest, ANewGameSolvedByTheScriptedPlayerIsRecordedAndLeavesNoSave)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const GameRun run = RunGame(data.path(),
        {QStringLiteral("--play"), kPuzzle, QStringLiteral("--pattern"), QStringLiteral("6_36"),
            QStringLiteral("--autoplay")});
    ExpectSolvedAndRecorded(run, data.path());
    // A new game starts with every piece in the tray, none on the board and no free groups.
    EXPECT_EQ(StartCounts(run.Log()), (std::vector<int>{0, 0, 0, 36}));
}

TEST(AutoPlayTest, ABigCutIsDealtIntoTheTrayAndSolvedPieceByPiece)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString pattern = QStringLiteral("12_144");
    const GameRun run = RunGame(data.path(),
        {QStringLiteral("--play"), kPuzzle, QStringLiteral("--pattern"), pattern, QStringLiteral("--autoplay")});
    ExpectSolvedAndRecorded(run, data.path(), pattern);
    EXPECT_EQ(StartCounts(run.Log()), (std::vector<int>{0, 0, 0, 144}));
    // 144 drops for 144 pieces means one drop each: no piece had to be dropped a second time, and
    // none were joined and then placed together.
    EXPECT_TRUE(run.Log().contains(u"AutoPlayer placed the last piece after 144 drops")) << run.Log().toStdString();
}

TEST(AutoPlayTest, AnUnknownWayOfPlayingIsAnErrorWithExitCodeTwo)
{
    QTemporaryDir data;
    const GameRun run = RunGame(data.path(), {QStringLiteral("--play"), kPuzzle, QStringLiteral("--autoplay=fast")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2) << run.Log().toStdString();
    // Only the start of the message is checked, so the ways of playing it lists can change without
    // breaking the test.
    EXPECT_TRUE(run.Log().contains(u"--autoplay takes")) << run.Log().toStdString();
}

// A game left mid-way in link mode is saved; a second process restores it as
// saved (the same pieces on the board, in free groups and in the tray) and
// the scripted player solves it from there.
TEST(AutoPlayTest, AGameLeftMidWayIsRestoredByTheNextStartAndSolvedFromThere)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // The limit of 20 seconds of game time has to fall inside the game. If the player becomes
    // quicker and finishes before it, no save is left and the checks below fail.
    const GameRun first = RunGame(data.path(),
        {QStringLiteral("--play"), kPuzzle, QStringLiteral("--pattern"), QStringLiteral("6_36"),
            QStringLiteral("--autoplay=link"), QStringLiteral("--quit-after"), QStringLiteral("20")});
    ASSERT_TRUE(first.finished) << first.Log().toStdString();
    ASSERT_EQ(first.exitCode, 0) << first.Log().toStdString();

    const QJsonObject save = ReadJson(data.path() + QStringLiteral("/Jigsaws/") + kPuzzle + QStringLiteral(".json"));
    ASSERT_FALSE(save.isEmpty()) << first.Log().toStdString();
    const int board = int(save.value(u"boardZone").toArray().size());
    const int tray = int(save.value(u"sortZone").toArray().size());
    const QJsonArray groups = save.value(u"freeZone").toArray();
    int free = 0;
    int members = 0;
    for (const QJsonValue& group : groups) {
        // A group's root is not among its children: a group with 3 children adds 3 to members and
        // 4 to free, and a lone piece adds 0 and 1.
        members += int(group.toObject().value(u"children").toArray().size());
        free += 1 + int(group.toObject().value(u"children").toArray().size());
    }
    // Each of the 36 pieces has to be in exactly one zone, so a lost or doubled piece shows up in
    // the sum.
    EXPECT_EQ(board + free + tray, 36);
    EXPECT_GT(tray, 0) << "left mid-way";
    // Lone free pieces do not count as progress, which is why members is used here and not free.
    EXPECT_GT(board + members, 0) << "some piece placed or joined";

    // The pattern is left out, so the cut has to come from the save. The player's starting counts
    // must equal those taken from the file.
    const GameRun second = RunGame(data.path(), {QStringLiteral("--play"), kPuzzle, QStringLiteral("--autoplay")});
    EXPECT_EQ(StartCounts(second.Log()), (std::vector<int>{board, free, int(groups.size()), tray}))
        << second.Log().toStdString();
    ExpectSolvedAndRecorded(second, data.path());
}

// A saved game whose last two pieces lie on one spot, one over the other, and
// every other piece on the board: the player cannot take the covered piece,
// which it tries first, so it gives up. The run ends at once, with an error.
TEST(AutoPlayTest, APlayerThatGivesUpEndsTheRunWithAnErrorCode)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    WriteText(data.path() + QStringLiteral("/Data/Jigsaw_JigsawData.json"),
        R"({"puzzles":[{"id":"Categories_flowers_01"}],"played":true})");
    QJsonArray board;
    // Puts cells 1 to 34 on the board, row by row: i = 34 is x 4, y 5. The two left out, 0 at (0,
    // 0) and 35 at (5, 5), become the free pieces.
    for (int i = 1; i < 35; ++i)
        board.append(QJsonObject{{QStringLiteral("x"), i % 6}, {QStringLiteral("y"), i / 6}});
    // position is the piece's own cell, while viewPosition is where it lies. Giving both pieces
    // the same viewPosition puts one over the other.
    const auto lone = [](int x, int y) {
        return QJsonObject{
            {QStringLiteral("position"), QJsonObject{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}}},
            {QStringLiteral("viewPosition"), QJsonObject{{QStringLiteral("x"), 0.0}, {QStringLiteral("y"), 0.0}}},
            {QStringLiteral("children"), QJsonArray()}};
    };
    const QJsonObject save{
        {QStringLiteral("model"),
            QJsonObject{{QStringLiteral("puzzle"), kPuzzle}, {QStringLiteral("pattern"), QStringLiteral("6_36")},
                {QStringLiteral("number"), 6}, {QStringLiteral("seed"), 1}, {QStringLiteral("timeSec"), 10.0}}},
        {QStringLiteral("sortZone"), QJsonArray()}, {QStringLiteral("boardZone"), board},
        {QStringLiteral("freeZone"), QJsonArray{lone(0, 0), lone(5, 5)}}};
    const QString savePath = data.path() + QStringLiteral("/Jigsaws/") + kPuzzle + QStringLiteral(".json");
    WriteText(savePath, QJsonDocument(save).toJson(QJsonDocument::Compact));

    const GameRun run = RunGame(data.path(), {QStringLiteral("--play"), kPuzzle, QStringLiteral("--autoplay")}, 60000);
    ASSERT_TRUE(run.finished) << "the game did not quit\n" << run.Log().toStdString();
    // Code 3 tells a player that gave up from a refused command line, which ends with 2.
    EXPECT_EQ(run.exitCode, 3) << run.Log().toStdString();
    // This shows that the handmade save was accepted as written: without it, a rejected save and a
    // new game could be mistaken for the case under test.
    EXPECT_EQ(StartCounts(run.Log()), (std::vector<int>{34, 2, 2, 0})) << run.Log().toStdString();
    EXPECT_TRUE(run.Log().contains(u"AutoPlayer gives up after 0 drops")) << run.Log().toStdString();
    EXPECT_FALSE(run.Log().contains(u"AutoPlayer placed the last piece"));
    EXPECT_TRUE(QFileInfo::exists(savePath)) << "the unfinished game is kept";
}

// The free groups of a save file: each root's cell and members, and where it lies.
struct SavedGroup {
    // The cells stay raw JSON so that they can be compared exactly; the place is read as numbers
    // so that it can be compared with a tolerance.
    QJsonValue position;
    QJsonValue children;
    double x = 0;
    double y = 0;
};

// Keeps the order of the file, which the comparison by index in the rotation test relies on.
std::vector<SavedGroup> SavedGroups(const QJsonObject& save)
{
    std::vector<SavedGroup> groups;
    for (const QJsonValue& entry : save.value(u"freeZone").toArray()) {
        const QJsonObject group = entry.toObject();
        const QJsonObject place = group.value(u"viewPosition").toObject();
        groups.push_back({group.value(u"position"), group.value(u"children"), place.value(u"x").toDouble(),
            place.value(u"y").toDouble()});
    }
    return groups;
}

// The turns are one flat array, row by row with 6 columns: the cell x 2, y 3 is entry 20. The 6
// ties this helper to 6_36 games. An index outside the array reads as 0, the same as an upright
// piece.
int TurnOf(const QJsonObject& save, const QJsonValue& cell)
{
    const QJsonObject c = cell.toObject();
    return save.value(u"turns").toArray().at(c.value(u"x").toInt() + c.value(u"y").toInt() * 6).toInt();
}

// A rotating game left mid-way in link mode: tray pieces as they were dealt,
// and groups formed at their pieces' turn. The first process ends (killed, as a
// phone ends an app) the moment its player is about to turn a group upright,
// so the last save holds that turned group. A second process restores the game
// exactly (and writes it back unchanged as it quits); a third solves it,
// turning pieces and groups upright with taps.
TEST(AutoPlayTest, ARotatingGameLeftMidWayComesBackExactlyInANewProcessAndIsSolved)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString savePath = data.path() + QStringLiteral("/Jigsaws/") + kPuzzle + QStringLiteral(".json");
    // This call does not go through RunGame, so it has to pass --headless and --unthrottled
    // itself.
    const GameRun first = KillGameProcessAt(data.path(),
        {QStringLiteral("--headless"), QStringLiteral("--unthrottled"), QStringLiteral("--play"), kPuzzle,
            QStringLiteral("--pattern"), QStringLiteral("6_36"), QStringLiteral("--rotate"),
            QStringLiteral("--autoplay=link")},
        QStringLiteral("AutoPlayer turns the group of"), kGameTimeoutMs);
    // If the line never came, the process was not stopped at the intended moment and the save
    // would not hold the state the rest of the test needs.
    ASSERT_TRUE(first.killedAtLine) << first.Log().toStdString();
    EXPECT_TRUE(first.Has(QStringLiteral("--play Categories_flowers_01: a new game of 6_36 with turned pieces")))
        << first.Log().toStdString();
    const QJsonObject left = ReadJson(savePath);
    ASSERT_TRUE(left.value(u"model").toObject().value(u"rotate").toBool()) << first.Log().toStdString();
    // With a full array of 36 entries, a 0 from TurnOf is a stored turn and not a missing one.
    ASSERT_EQ(left.value(u"turns").toArray().size(), 36);
    int turnedInTray = 0;
    for (const QJsonValue& cell : left.value(u"sortZone").toArray())
        turnedInTray += TurnOf(left, cell) != 0 ? 1 : 0;
    EXPECT_GT(turnedInTray, 0) << "left with turned pieces in the tray";
    const std::vector<SavedGroup> groups = SavedGroups(left);
    // A group is judged by the turn of its root's cell. Those without children are passed over,
    // because a turned lone piece would not show that a group's turn is saved.
    const bool turnedGroup = std::any_of(groups.begin(), groups.end(), [&](const SavedGroup& group) {
        return !group.children.toArray().isEmpty() && TurnOf(left, group.position) != 0;
    });
    EXPECT_TRUE(turnedGroup) << "left with a turned group";

    // Without --autoplay nothing moves a piece, so whatever differs in the file afterwards comes
    // from loading and saving.
    const GameRun second = RunGame(
        data.path(), {QStringLiteral("--play"), kPuzzle, QStringLiteral("--quit-after"), QStringLiteral("10")});
    ASSERT_NO_FATAL_FAILURE(ExpectCleanExit(second));
    const QJsonObject back = ReadJson(savePath);
    EXPECT_TRUE(back.value(u"model").toObject().value(u"rotate").toBool());
    // Comparing whole arrays also checks their order, so a tray restored with the same pieces in
    // another order fails.
    EXPECT_EQ(back.value(u"turns"), left.value(u"turns"));
    EXPECT_EQ(back.value(u"sortZone"), left.value(u"sortZone"));
    EXPECT_EQ(back.value(u"boardZone"), left.value(u"boardZone"));
    const std::vector<SavedGroup> restored = SavedGroups(back);
    // The loop indexes both lists by the size of the first, so the sizes have to match before it
    // starts.
    ASSERT_EQ(restored.size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(restored[i].position, groups[i].position) << i;
        EXPECT_EQ(restored[i].children, groups[i].children) << i;
        // Places may differ by up to 0.01, while cells, members and turns have to be equal.
        EXPECT_NEAR(restored[i].x, groups[i].x, 0.01) << i;
        EXPECT_NEAR(restored[i].y, groups[i].y, 0.01) << i;
    }

    // --rotate is not passed, so the turning has to come from the save. The expected counts are
    // taken from the first process's file and thus span both restores.
    const GameRun third = RunGame(data.path(), {QStringLiteral("--play"), kPuzzle, QStringLiteral("--autoplay")});
    int free = 0;
    for (const SavedGroup& group : groups)
        free += 1 + int(group.children.toArray().size());
    EXPECT_EQ(StartCounts(third.Log()),
        (std::vector<int>{int(left.value(u"boardZone").toArray().size()), free, int(groups.size()),
            int(left.value(u"sortZone").toArray().size())}))
        << third.Log().toStdString();
    // The first process was killed as it logged this line, so the turned group it left still has
    // to be turned upright here.
    EXPECT_TRUE(third.HasStart(QStringLiteral("AutoPlayer turns the group of"))) << third.Log().toStdString();
    ExpectSolvedAndRecorded(third, data.path());
}

TEST(AutoPlayTest, RotateWithoutPlayIsAnErrorWithExitCodeTwo)
{
    QTemporaryDir data;
    const GameRun run = RunGame(data.path(), {QStringLiteral("--rotate")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2) << run.Log().toStdString();
    EXPECT_TRUE(run.Log().contains(u"--rotate needs --play")) << run.Log().toStdString();
}

} // namespace
