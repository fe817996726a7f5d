#include "catalogue/result/ResultView.h"
#include "support/ContentServer.h"
#include "support/GameProcess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 120000;
constexpr int kGaveUpExitCode = 3;
const QString kFirstPuzzle = QStringLiteral("Categories_flowers_01");
const QString kSecondPuzzle = QStringLiteral("Categories_flowers_02");
const QString kNaturePuzzle = QStringLiteral("Categories_nature_01");
constexpr int kNaturePictures = 6;

// The real game on a tour from the start, headless and unthrottled.
GameRun RunTour(const QString& dataDir, const QString& contentUrl, const QStringList& arguments = {})
{
    return RunGameProcess(dataDir,
        QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled"), QStringLiteral("--content-url"),
            contentUrl, QStringLiteral("--autoplay")}
            + arguments,
        kRunTimeoutMs);
}

QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QString PicturePath(int number)
{
    return QStringLiteral("Categories/nature/%1.jpg").arg(number, 2, 10, QLatin1Char('0'));
}

// Pieces on the board, in the free area and in the tray of a save.
std::vector<int> SavedCounts(const QJsonObject& save)
{
    int free = 0;
    for (const QJsonValue& group : save.value(u"freeZone").toArray())
        free += 1 + int(group.toObject().value(u"children").toArray().size());
    return {int(save.value(u"boardZone").toArray().size()), free, int(save.value(u"sortZone").toArray().size())};
}

// Board, free pieces and tray of each game the scripted player began, in order.
std::vector<std::vector<int>> StartCounts(const QString& log)
{
    static const QRegularExpression line(QStringLiteral(
        "AutoPlayer plays \\S+: (\\d+) pieces on the board, (\\d+) in \\d+ free groups, (\\d+) in the tray"));
    std::vector<std::vector<int>> counts;
    for (auto it = line.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        counts.push_back({match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()});
    }
    return counts;
}

// The "percent" of every `name` event in the analytics file, in order.
std::vector<double> EventPercents(const QString& dataDir, const QString& name)
{
    QFile file(QDir(dataDir).filePath(QStringLiteral("analytics.jsonl")));
    std::vector<double> percents;
    if (!file.open(QIODevice::ReadOnly))
        return percents;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(u"name").toString() != name)
            continue;
        for (const QJsonValue& parameter : event.value(u"parameters").toArray())
            if (parameter.toObject().value(u"name").toString() == u"percent")
                percents.push_back(parameter.toObject().value(u"value").toVariant().toDouble());
    }
    return percents;
}

std::vector<double> QuitPercents(const QString& dataDir)
{
    return EventPercents(dataDir, QStringLiteral("quit_game"));
}

// What the tour read on each result screen: played, best before, best after.
std::vector<std::vector<QString>> ResultsRead(const QString& log)
{
    static const QRegularExpression line(
        QStringLiteral("Tour reads the result: played (.+), best before (.+), best now (.+)"));
    std::vector<std::vector<QString>> read;
    for (auto it = line.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        read.push_back({match.captured(1), match.captured(2), match.captured(3)});
    }
    return read;
}

// The game record's entry of `puzzle`, or an empty object.
QJsonObject RecordEntry(const QJsonObject& record, const QString& puzzle)
{
    for (const QJsonValue& entry : record.value(u"puzzles").toArray())
        if (entry.toObject().value(u"id").toString() == puzzle)
            return entry.toObject();
    return {};
}

// The best time stored for `pattern` in a record entry; -1 without one.
double BestTime(const QJsonObject& entry, const QString& pattern)
{
    for (const QJsonValue& record : entry.value(u"records").toArray())
        if (record.toObject().value(u"pattern").toString() == pattern)
            return record.toObject().value(u"bestTime").toDouble();
    return -1;
}

class TourTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid() && served.isValid());
        for (int number = 1; number <= kNaturePictures; ++number) {
            QImage picture(512, 512, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(number * 50, 160, 200));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPG"));
            const QString path = QDir(served.path()).filePath(PicturePath(number));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        ASSERT_TRUE(server.Start());
    }

    QString RecordPath() const { return dataDir.filePath(QStringLiteral("Data/Jigsaw_JigsawData.json")); }
    // The save files left in the data folder.
    QStringList Saves() const
    {
        return QDir(dataDir.filePath(QStringLiteral("Jigsaws"))).entryList({QStringLiteral("*.json")}, QDir::Files);
    }
    QString SavePath(const QString& puzzle) const
    {
        return dataDir.filePath(QStringLiteral("Jigsaws/") + puzzle + QStringLiteral(".json"));
    }
    bool Downloaded(int number) const
    {
        return QFileInfo::exists(dataDir.filePath(QStringLiteral("DownloadContent/") + PicturePath(number)));
    }
    int NatureRequests() const
    {
        int total = 0;
        for (int number = 1; number <= kNaturePictures; ++number)
            total += server.Count(u'/' + PicturePath(number));
        return total;
    }

    QTemporaryDir dataDir;
    QTemporaryDir served;
    ContentServer server{served.path()};
};

// From a fresh start the boot opens the first-run game; the tour makes a few
// moves, leaves it through the menu, goes home and comes back to it through a
// category, where the dialog resumes it. Each quit saves first: the resumed
// board is the one the first quit reported, and the last report matches the save.
TEST_F(TourTest, TheFirstRunGameIsLeftThroughTheMenuAndItsSaveMatchesTheReport)
{
    const GameRun run = RunTour(dataDir.path(), server.BaseUrl());
    ASSERT_TRUE(run.finished) << run.Log().toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.Log().toStdString();
    for (const char* step : {"Tour starts on the first-run game", "Tour zooms the board in to 1.95",
             "Tour fits the board with a double tap", "Tour taps MenuButton", "Tour taps HomeButton",
             "Tour scrolls the categories", "Tour taps CategoryButton of My pictures",
             "Tour sees 0 of the player's pictures", "Tour visits the category Flowers",
             "Tour finds a saved game to resume", "Tour is back home"})
        EXPECT_TRUE(run.Log().contains(QString::fromUtf8(step))) << step << "\n" << run.Log().toStdString();
    // Both games start skipped, are played on the edge pieces and switched back from the menu.
    for (const char* step : {"Tour taps StartSkip", "Tour taps EdgeFilterButton", "Tour taps EdgeFilterToggle"})
        EXPECT_EQ(run.Log().count(QString::fromUtf8(step)), 2) << step << "\n" << run.Log().toStdString();
    EXPECT_EQ(ReadJson(dataDir.path() + QStringLiteral("/Data/Jigsaw_TrayFilterData.json")).value(u"edgesOnly"),
        QJsonValue(false));

    const std::vector<double> percents = QuitPercents(dataDir.path());
    const std::vector<std::vector<int>> starts = StartCounts(run.Log());
    ASSERT_EQ(percents.size(), 2u) << run.Log().toStdString();
    ASSERT_EQ(starts.size(), 2u) << run.Log().toStdString();
    EXPECT_EQ(starts[0], (std::vector<int>{0, 0, 36}));
    EXPECT_GT(percents[0], 0.0) << "the first game had moves";
    EXPECT_FLOAT_EQ(float(percents[0]), float(starts[1][0]) / 36.0f)
        << "the resumed board is the one reported at the quit";

    const QJsonObject save = ReadJson(SavePath(kFirstPuzzle));
    ASSERT_FALSE(save.isEmpty());
    const std::vector<int> saved = SavedCounts(save);
    EXPECT_EQ(saved[0] + saved[1] + saved[2], 36);
    EXPECT_FLOAT_EQ(float(percents[1]), float(saved[0]) / 36.0f) << "the last report describes the save";
    EXPECT_GT(percents[1], percents[0]);
}

// A downloadable category: its Download button fetches every picture once and
// one of its puzzles is played and left. On the next start the tour finds the
// pictures kept (nothing asked of the server again), the puzzle's entry showing
// its progress, the dialog in its resume form, and the board exactly as saved.
TEST_F(TourTest, ADownloadedCategoryIsPlayedAndItsGameResumedOnTheNextStart)
{
    const QStringList nature{QStringLiteral("--tour-category"), QStringLiteral("Nature")};
    const GameRun first = RunTour(dataDir.path(), server.BaseUrl(), nature);
    ASSERT_TRUE(first.finished) << first.Log().toStdString();
    ASSERT_EQ(first.exitCode, 0) << first.Log().toStdString();
    EXPECT_TRUE(first.Log().contains(u"Tour taps DownloadButton")) << first.Log().toStdString();
    EXPECT_TRUE(first.Log().contains(u"Tour sees the download finished"));
    EXPECT_TRUE(first.Log().contains(u"Tour sees the first puzzle at 0%")) << first.Log().toStdString();
    for (int number = 1; number <= kNaturePictures; ++number) {
        EXPECT_EQ(server.Count(u'/' + PicturePath(number)), 1) << number;
        EXPECT_TRUE(Downloaded(number)) << number;
    }
    const QJsonObject save = ReadJson(SavePath(kNaturePuzzle));
    ASSERT_FALSE(save.isEmpty()) << first.Log().toStdString();
    EXPECT_GT(SavedCounts(save)[0], 0) << "moves were made";
    EXPECT_TRUE(first.Log().contains(u"Tour taps RotateToggle")) << first.Log().toStdString();
    EXPECT_TRUE(save.value(u"model").toObject().value(u"rotate").toBool()) << "the new game turns its pieces";

    const int requestsBefore = NatureRequests();
    const GameRun second = RunTour(dataDir.path(), server.BaseUrl(), nature);
    ASSERT_TRUE(second.finished) << second.Log().toStdString();
    ASSERT_EQ(second.exitCode, 0) << second.Log().toStdString();
    EXPECT_FALSE(second.Log().contains(u"Tour starts on the first-run game"));
    EXPECT_FALSE(second.Log().contains(u"Tour taps DownloadButton")) << second.Log().toStdString();
    EXPECT_EQ(NatureRequests(), requestsBefore);
    const int percent = qRound(100.0 * SavedCounts(save)[0] / 36);
    EXPECT_TRUE(second.Log().contains(QStringLiteral("Tour sees the first puzzle at %1%").arg(percent)))
        << second.Log().toStdString();
    EXPECT_TRUE(second.Log().contains(u"Tour finds a saved game to resume")) << second.Log().toStdString();
    const std::vector<std::vector<int>> starts = StartCounts(second.Log());
    ASSERT_EQ(starts.size(), 1u) << second.Log().toStdString();
    EXPECT_EQ(starts[0], SavedCounts(save));
}

// A download that fails: the pictures the server does not give are not
// counted, the download stops short of them and the tour gives up. The next
// tap, with the server answering, asks only for the pictures still missing.
struct FailedDownloadCase {
    const char* name;
    bool serverDown; // no server listening at all, else one picture answered with an error
    int percentKept;
};

class TourFailedDownloadTest : public TourTest, public testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(TourFailedDownloadTest, CountsNoFailedPictureAndTheNextTapAsksOnlyForTheMissing)
{
    const FailedDownloadCase& failure = GetParam();
    const QStringList nature{QStringLiteral("--tour-category"), QStringLiteral("Nature")};
    const int failing = 3;
    QString failingUrl = server.BaseUrl();
    if (failure.serverDown) {
        ContentServer gone(served.path());
        ASSERT_TRUE(gone.Start());
        failingUrl = gone.BaseUrl();
    } else {
        server.SetBehaviour(u'/' + PicturePath(failing), ContentServer::Behaviour::ServerError);
    }
    const GameRun failed = RunTour(dataDir.path(), failingUrl, nature);
    ASSERT_TRUE(failed.finished) << failed.Log().toStdString();
    EXPECT_EQ(failed.exitCode, kGaveUpExitCode) << failed.Log().toStdString();
    EXPECT_TRUE(failed.Log().contains(
        QStringLiteral("Tour gives up: the download did not finish; it stays at %1%").arg(failure.percentKept)))
        << failed.Log().toStdString();
    std::vector<bool> missing;
    for (int number = 1; number <= kNaturePictures; ++number) {
        missing.push_back(!Downloaded(number));
        EXPECT_EQ(missing.back(), failure.serverDown || number == failing) << number;
    }

    server.SetBehaviour(u'/' + PicturePath(failing), ContentServer::Behaviour::Serve);
    std::vector<int> before;
    for (int number = 1; number <= kNaturePictures; ++number)
        before.push_back(server.Count(u'/' + PicturePath(number)));
    const GameRun retried = RunTour(dataDir.path(), server.BaseUrl(), nature);
    ASSERT_TRUE(retried.finished) << retried.Log().toStdString();
    EXPECT_EQ(retried.exitCode, 0) << retried.Log().toStdString();
    EXPECT_TRUE(retried.Log().contains(u"Tour sees the download finished")) << retried.Log().toStdString();
    for (int number = 1; number <= kNaturePictures; ++number) {
        EXPECT_EQ(server.Count(u'/' + PicturePath(number)) - before[number - 1], missing[number - 1] ? 1 : 0) << number;
        EXPECT_TRUE(Downloaded(number)) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, TourFailedDownloadTest,
    testing::Values(
        FailedDownloadCase{"OnePictureAnsweredWithAnError", false, 83}, FailedDownloadCase{"ServerDown", true, 0}),
    [](const testing::TestParamInfo<FailedDownloadCase>& info) { return std::string(info.param.name); });

// Asked for a category the catalogue does not show, the tour says so and ends as a failure.
TEST_F(TourTest, ACategoryThatIsNotThereEndsTheTourWithTheGiveUpCode)
{
    const GameRun run
        = RunTour(dataDir.path(), server.BaseUrl(), {QStringLiteral("--tour-category"), QStringLiteral("Nowhere")});
    ASSERT_TRUE(run.finished) << run.Log().toStdString();
    EXPECT_EQ(run.exitCode, kGaveUpExitCode) << run.Log().toStdString();
    EXPECT_TRUE(run.Log().contains(u"Tour gives up: no category Nowhere on the categories screen"))
        << run.Log().toStdString();
}

// Told to solve, the tour plays the category's game (the first-run game,
// resumed) to the end, reads the result screen, takes Next, solves the next
// puzzle and goes home from its bar. Both completions are recorded with the
// times the screens showed, no save is left and each completion is reported.
TEST_F(TourTest, ASolvedPuzzleLeadsThroughTheResultAndNextToASecondSolvedPuzzleThenHome)
{
    const GameRun run = RunTour(dataDir.path(), server.BaseUrl(), {QStringLiteral("--tour-solve")});
    ASSERT_TRUE(run.finished) << run.Log().toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.Log().toStdString();
    for (const char* step : {"Tour finds a saved game to resume", "Tour taps TapArea", "Tour taps NextButton",
             "Tour picks the first pattern, 36 pieces", "Tour is back home"})
        EXPECT_TRUE(run.Log().contains(QString::fromUtf8(step))) << step << "\n" << run.Log().toStdString();
    EXPECT_FALSE(run.Log().contains(u"Tour is asked")) << "the rate-me question is not due on the first day";

    const std::vector<std::vector<QString>> read = ResultsRead(run.Log());
    ASSERT_EQ(read.size(), 2u) << run.Log().toStdString();
    const QJsonObject record = ReadJson(RecordPath());
    for (std::size_t game = 0; game < 2; ++game) {
        const QString puzzle = game == 0 ? kFirstPuzzle : kSecondPuzzle;
        SCOPED_TRACE(puzzle.toStdString());
        EXPECT_EQ(read[game][1], QStringLiteral("--")) << "no best before the first completion";
        EXPECT_EQ(read[game][2], read[game][0]) << "a first completion is the best";
        const QJsonObject entry = RecordEntry(record, puzzle);
        EXPECT_EQ(entry.value(u"numberCompleted").toInt(), 1);
        const double best = BestTime(entry, QStringLiteral("6_36"));
        EXPECT_GT(best, 0.0);
        EXPECT_EQ(ResultView::TimeText(float(best)), read[game][0]) << "the time recorded is the time shown";
    }
    EXPECT_TRUE(Saves().isEmpty()) << Saves().join(u' ').toStdString();
    EXPECT_EQ(EventPercents(dataDir.path(), QStringLiteral("completed_game")), (std::vector<double>{1.0, 1.0}));
}

// Killed while the result screen shows, the game has already recorded the
// completion: the next start shows the puzzle completed and offers a new game.
TEST_F(TourTest, AGameKilledOnTheResultScreenIsRecordedAndLeavesNothingToResume)
{
    const GameRun killed = KillGameProcessAt(dataDir.path(),
        {QStringLiteral("--headless"), QStringLiteral("--unthrottled"), QStringLiteral("--content-url"),
            server.BaseUrl(), QStringLiteral("--autoplay"), QStringLiteral("--tour-solve")},
        QStringLiteral("Tour reads the result"), kRunTimeoutMs);
    ASSERT_TRUE(killed.killedAtLine) << killed.Log().toStdString();
    EXPECT_FALSE(killed.Log().contains(u"Tour taps NextButton")) << "killed before the bar was left";
    EXPECT_EQ(RecordEntry(ReadJson(RecordPath()), kFirstPuzzle).value(u"numberCompleted").toInt(), 1);
    EXPECT_TRUE(Saves().isEmpty()) << Saves().join(u' ').toStdString();

    const GameRun next = RunTour(dataDir.path(), server.BaseUrl());
    ASSERT_TRUE(next.finished) << next.Log().toStdString();
    ASSERT_EQ(next.exitCode, 0) << next.Log().toStdString();
    EXPECT_FALSE(next.Log().contains(u"Tour starts on the first-run game"));
    EXPECT_TRUE(next.Log().contains(u"Tour sees the first puzzle at 100%")) << next.Log().toStdString();
    EXPECT_TRUE(next.Log().contains(u"Tour sees the first puzzle completed")) << next.Log().toStdString();
    EXPECT_FALSE(next.Log().contains(u"Tour finds a saved game to resume"));
    EXPECT_TRUE(next.Log().contains(u"Tour picks the first pattern")) << "the dialog in its new-game form";
    const std::vector<std::vector<int>> starts = StartCounts(next.Log());
    ASSERT_EQ(starts.size(), 1u) << next.Log().toStdString();
    EXPECT_EQ(starts[0], (std::vector<int>{0, 0, 36})) << "a new game, not the finished board";
}

// With the console available, the tour opens it by a long press in the
// corner, runs the rate-me command by its Run button and answers the question
// it brings; the answer is kept and no store page opens.
TEST_F(TourTest, TheDebugConsoleByTapsBringsTheRateMeQuestionAndItsAnswerIsKept)
{
    const GameRun run = RunTour(dataDir.path(), server.BaseUrl(), {QStringLiteral("--debug")});
    ASSERT_TRUE(run.finished) << run.Log().toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.Log().toStdString();
    const QStringList steps{QStringLiteral("Tour holds the top-left corner for the debug console"),
        QStringLiteral("Tour taps DebugRun:Rate Me/Show Rate Me Dialog"), QStringLiteral("Tour taps DebugConsoleClose"),
        QStringLiteral("Tour is asked: "), QStringLiteral("Tour taps BlueButton"),
        QStringLiteral("Tour taps LaterButton"), QStringLiteral("Tour is back home")};
    qsizetype at = 0;
    for (const QString& step : steps) {
        at = run.Log().indexOf(step, at);
        ASSERT_GE(at, 0) << step.toStdString() << " (in this order)\n" << run.Log().toStdString();
    }
    const QJsonObject rateMe = ReadJson(dataDir.filePath(QStringLiteral("Data/Meridian_RateMeData.json")));
    EXPECT_FALSE(rateMe.value(u"lastAppearVersion").toString().isEmpty());
    EXPECT_EQ(rateMe.value(u"lastAppearVersion").toString(), rateMe.value(u"version").toString());
    EXPECT_TRUE(rateMe.value(u"enjoying").toBool());
    EXPECT_FALSE(rateMe.value(u"rated").toBool());
}

} // namespace
