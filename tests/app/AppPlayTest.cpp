/*
 * Starts the game with different command lines and checks which screen or game it opens: the first
 * puzzle, home, a new game or a saved one. Each test prepares a temporary data folder, runs the
 * game on it and reads the log and the files left behind. The start_game and resume_game events in
 * the log tell a new game from a resumed one. Tests about save files first write both a game
 * record that lists the puzzle and the save itself; the others begin with no record.
 */
#include "support/ConsentGiven.h"
#include "support/GameProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kRunTimeoutMs = 30000;

// Runs the real game headless and unthrottled on `dataDir` with `arguments` for `seconds` of game time.
GameRun RunGame(const QString& dataDir, const QStringList& arguments, float seconds = 3)
{
    return RunHeadlessFor(dataDir, seconds, arguments, kRunTimeoutMs);
}

// The "<missing>" returned for a file that cannot be opened is not valid JSON, so parsing it gives
// an empty document.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed assertion returns from this helper only; the test that called it goes on, with the
// failure recorded.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class AppPlayTest : public testing::Test {
protected:
    // Consent was given on an earlier start: nobody taps the consent screen here.
    void SetUp() override { ASSERT_TRUE(dataDir.isValid() && GiveConsent(dataDir.path())); }

    QString Path(const QString& relative) const { return dataDir.filePath(relative); }
    QString SaveFile(const QString& id) const
    {
        return Path(QStringLiteral("Jigsaws/") + id + QStringLiteral(".json"));
    }

    // A game record of a later run that lists `id`.
    void WriteRecordListing(const QString& id) const
    {
        // The record also has "played" set to true, so a run on it does not count as the first
        // start.
        WriteAll(Path(QStringLiteral("Data/Jigsaw_JigsawData.json")),
            QStringLiteral(R"({"puzzles":[{"id":"%1","numberCompleted":0,"bestTime":-1,"records":[]}],)"
                           R"("vibrate":true,"previewPicture":true,"played":true})")
                .arg(id)
                .toUtf8());
    }

    // A missing file, broken JSON or an absent key reads as false. In a test that wrote no record
    // itself, true therefore shows that the game saved the flag.
    bool PlayedOnDisk() const
    {
        return QJsonDocument::fromJson(ReadAll(Path(QStringLiteral("Data/Jigsaw_JigsawData.json"))))
            .object()
            .value(QStringLiteral("played"))
            .toBool(false);
    }

    QTemporaryDir dataDir;
};

// Without --play the first start plays the first puzzle at once, and the next one opens home.
TEST_F(AppPlayTest, TheFirstStartPlaysTheFirstPuzzleAndTheNextOpensHome)
{
    const GameRun first = RunGame(dataDir.path(), {});
    ExpectCleanExit(first);
    EXPECT_TRUE(first.HasStart(QStringLiteral(
        R"(Analytics event start_game [{"name":"puzzle_id","type":"text","value":"Categories_flowers_01"})")))
        << first.Log().toStdString();
    EXPECT_FALSE(first.Log().contains(QStringLiteral("CategoriesView")));
    EXPECT_TRUE(PlayedOnDisk());

    // Neither run gets arguments that choose a screen, so the difference comes from what the first
    // one left in the folder.
    const GameRun next = RunGame(dataDir.path(), {}, 1);
    ExpectCleanExit(next);
    EXPECT_TRUE(next.Log().contains(QStringLiteral(R"("value":"CategoriesView")"))) << next.Log().toStdString();
    EXPECT_FALSE(next.HasStart(QStringLiteral("Analytics event start_game")));
}

// The very first start with --play: the chosen game opens, not the first-run
// game, and the first run is still marked done. The screenshot still works.
TEST_F(AppPlayTest, PlayOpensANewGameWithThePatternOnAFirstRun)
{
    const QString screenshot = Path(QStringLiteral("shot.png"));
    const GameRun run = RunGame(dataDir.path(),
        {QStringLiteral("--play"), QStringLiteral("Categories_flowers_02"), QStringLiteral("--pattern"),
            QStringLiteral("8_64"), QStringLiteral("--screenshot"), screenshot});
    ExpectCleanExit(run);
    EXPECT_TRUE(run.Has(QStringLiteral("--play Categories_flowers_02: a new game of 8_64"))) << run.Log().toStdString();
    EXPECT_TRUE(run.HasStart(QStringLiteral("Analytics event start_game"))) << run.Log().toStdString();
    EXPECT_FALSE(run.HasStart(QStringLiteral("Analytics event resume_game")));
    EXPECT_FALSE(run.Log().contains(QStringLiteral("Categories_flowers_01"))) << "no first-run game";
    EXPECT_TRUE(PlayedOnDisk());
    // The size of a file that does not exist is 0, so this checks for its presence as well.
    EXPECT_TRUE(QFileInfo(screenshot).size() > 0);
}

TEST_F(AppPlayTest, AnUnknownPuzzleOrPatternIsAnErrorWithExitCodeTwo)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    // The cases are a puzzle that does not exist, a real puzzle with a pattern it does not offer,
    // and a pattern with no puzzle to apply it to.
    const std::vector<Case> cases = {
        {{QStringLiteral("--play"), QStringLiteral("Categories_none_01")},
            QStringLiteral("--play: the catalogue has no puzzle Categories_none_01")},
        {{QStringLiteral("--play"), QStringLiteral("Categories_flowers_01"), QStringLiteral("--pattern"),
             QStringLiteral("7_49")},
            QStringLiteral("--play: the puzzle Categories_flowers_01 has no pattern 7_49 (it offers 6_36, 8_64, 9_81, "
                           "10_100, 12_144, 15_225, 20_400)")},
        {{QStringLiteral("--pattern"), QStringLiteral("6_36")}, QStringLiteral("--pattern needs --play")},
    };
    for (const Case& c : cases) {
        // The 20 seconds of game time are only an upper bound: a refused command line has to end
        // the run by itself with code 2.
        const GameRun run = RunGame(dataDir.path(), c.arguments, 20);
        // The exit code means something only for a process that ended, so a run that timed out
        // stops the test.
        ASSERT_TRUE(run.finished) << c.message.toStdString();
        EXPECT_EQ(run.exitCode, 2) << run.Log().toStdString();
        EXPECT_TRUE(run.Log().contains(c.message)) << run.Log().toStdString();
    }
}

// A save that is not JSON: the game starts, logs an error, keeps the file
// aside, and offers no game in progress for that puzzle.
TEST_F(AppPlayTest, ASaveFileThatIsNotJsonIsSetAsideAndANewGameStarts)
{
    const QString id = QStringLiteral("Categories_flowers_02");
    // The string is left unclosed and holds control bytes, so parsing fails. The space after \x02
    // matters: a hex digit there would be read as part of the escape.
    const QByteArray garbage = "{\"model\":{\"puzzle\":\"Categories_flo\x01\x02 not json";
    WriteRecordListing(id);
    WriteAll(SaveFile(id), garbage);

    const GameRun run = RunGame(dataDir.path(), {QStringLiteral("--play"), id});
    ExpectCleanExit(run);
    EXPECT_TRUE(run.HasStart(QStringLiteral("The file Categories_flowers_02.json is unreadable (")))
        << run.Log().toStdString();
    EXPECT_TRUE(run.Log().contains(QStringLiteral("it is kept as Categories_flowers_02.json.corrupt")));
    EXPECT_EQ(ReadAll(SaveFile(id) + QStringLiteral(".corrupt")), garbage);
    // The damaged file has to be moved, not copied; left in place, the second run below would find
    // it unreadable again.
    EXPECT_FALSE(QFile::exists(SaveFile(id)));
    // No --pattern was given, so this also fixes 6_36 as the pattern a new game of this puzzle
    // gets by default.
    EXPECT_TRUE(run.Has(QStringLiteral("--play Categories_flowers_02: a new game of 6_36"))) << run.Log().toStdString();
    EXPECT_TRUE(run.HasStart(QStringLiteral("Analytics event start_game"))) << run.Log().toStdString();
    EXPECT_FALSE(run.HasStart(QStringLiteral("Analytics event resume_game")));

    // The next start has nothing to resume either.
    const GameRun next = RunGame(dataDir.path(), {QStringLiteral("--play"), id}, 1);
    ExpectCleanExit(next);
    EXPECT_TRUE(next.Has(QStringLiteral("--play Categories_flowers_02: a new game of 6_36")))
        << next.Log().toStdString();
    EXPECT_FALSE(next.Log().contains(QStringLiteral("unreadable")));
}

// A valid save is resumed whatever --pattern says.
TEST_F(AppPlayTest, PlayResumesTheSavedGame)
{
    const QString id = QStringLiteral("Categories_flowers_02");
    WriteRecordListing(id);
    QString cells;
    // Lists the 36 cells of a 6 by 6 cut row by row: i = 8 gives x 2, y 1. The comma goes before
    // each cell but the first, as JSON allows none at the end.
    for (int i = 0; i < 36; ++i)
        cells += QStringLiteral(R"(%1{"x":%2,"y":%3})").arg(i ? QStringLiteral(",") : QString()).arg(i % 6).arg(i / 6);
    // All 36 pieces are in sortZone, with none on the board or free. The two-argument arg() fills
    // both places in one pass, so inserted text is not searched for further markers.
    WriteAll(SaveFile(id),
        QStringLiteral(R"({"model":{"puzzle":"%1","pattern":"6_36","number":6,"seed":9,"timeSec":30},)"
                       R"("sortZone":[%2],"boardZone":[],"freeZone":[]})")
            .arg(id, cells)
            .toUtf8());

    // The pattern asked for differs from the save's 6_36 on purpose: a run that followed it would
    // have to start a new game and would log start_game.
    const GameRun run
        = RunGame(dataDir.path(), {QStringLiteral("--play"), id, QStringLiteral("--pattern"), QStringLiteral("9_81")});
    ExpectCleanExit(run);
    EXPECT_TRUE(run.Has(QStringLiteral("--play Categories_flowers_02: the saved game"))) << run.Log().toStdString();
    EXPECT_TRUE(run.HasStart(QStringLiteral("Analytics event resume_game"))) << run.Log().toStdString();
    EXPECT_FALSE(run.HasStart(QStringLiteral("Analytics event start_game")));
}

} // namespace
