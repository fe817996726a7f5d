/*
 * Boots the game as a process of its own on a temporary data folder, then judges it by its exit,
 * its log lines and the files it leaves. The expected task order is read from the boot
 * configuration, so the order test follows changes to that list. The database tests rest on one
 * sample record: a first run logs its default and saves new values, and a second run on the same
 * folder must log what was saved. With a damaged record or an unwritable folder, the game must
 * still boot and log the default.
 */
#include "framework/boot/BootstrapConfig.h"
#include "platform/assets/AssetDatabase.h"
#include "support/ConsentGiven.h"
#include "support/GameProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 20000;

enum class Pace { RealTime, Unthrottled };

// Runs the real game headless on `dataDir` for one second of game time, by
// default as fast as it can step.
GameRun RunGame(const QString& dataDir, Pace pace = Pace::Unthrottled)
{
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--quit-after"), QStringLiteral("1")};
    if (pace == Pace::Unthrottled)
        arguments << QStringLiteral("--unthrottled");
    return RunGameProcess(dataDir, arguments, kRunTimeoutMs);
}

// A file that cannot be opened gives "<missing>", which is not JSON and differs from an empty
// file, so a failed comparison shows the cause.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The class names of the shipped boot configuration's tasks, in order.
QStringList BootTaskClasses()
{
    AssetDatabase assets;
    assets.LoadFolder(QStringLiteral(":/assets/config"));
    QStringList classes;
    // Without this record the list stays empty, which the caller asserts against. A null task
    // keeps its place in the order through the placeholder.
    if (auto* config = assets.Find<AppBootstrapConfig>(QStringLiteral("BootConfig")))
        for (AssetTask* task : config->assetTasks)
            classes << (task ? task->Type().className : QStringLiteral("<missing task>"));
    return classes;
}

const QString kFirstRunLine = QStringLiteral("Test Database UserData string Default Value  int 0");
// The second run shows the value and the frame number the first run stored.
QString LaterRunLine(const GameRun& first)
{
    const QString start = QStringLiteral(" - Start task TestDatabaseTask");
    // Takes the text between "Frame " (6 characters) and the suffix: "Frame 12 - Start task
    // TestDatabaseTask" gives "int 12".
    for (const QString& line : first.lines)
        if (line.startsWith(QStringLiteral("Frame ")) && line.endsWith(start))
            return QStringLiteral("Test Database UserData string Update Value Runtime  int %1")
                .arg(line.mid(6, line.size() - 6 - start.size()));
    return QStringLiteral("<the first run never tested the database>");
}

class AppBootTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dataDir.isValid()); }

    QString SampleFile() const { return dataDir.filePath(QStringLiteral("Data/Libraries_SampleUserData.json")); }

    QTemporaryDir dataDir;
};

TEST_F(AppBootTest, RunsEveryBootTaskInOrderAndQuitsAfterTheGameTime)
{
    const QStringList tasks = BootTaskClasses();
    // With no tasks the loop below would check nothing, and marks.front() could read an empty
    // vector.
    ASSERT_FALSE(tasks.isEmpty());
    // Nobody taps the consent screen here: the boot would wait on it.
    ASSERT_TRUE(GiveConsent(dataDir.path()));

    // The one run of the real game at real time.
    const GameRun run = RunGame(dataDir.path(), Pace::RealTime);
    ExpectCleanExit(run);
    // Game time never runs ahead of the wall clock, so a second of it takes at least a second.
    EXPECT_GE(run.elapsedMs, 1000);

    struct Mark {
        int frame;
        QString kind;
        QString task;
    };
    static const QRegularExpression pattern(QStringLiteral("^Frame (\\d+) - (Start|Finish) task (\\S+)$"));
    std::vector<Mark> marks;
    for (const QString& line : run.lines)
        if (const auto match = pattern.match(line); match.hasMatch())
            marks.push_back({match.captured(1).toInt(), match.captured(2), match.captured(3)});

    // Each task logs one start and one finish. The loop indexes marks without a bounds check, so a
    // wrong count has to stop the test here.
    ASSERT_EQ(marks.size(), size_t(2 * tasks.size())) << run.Log().toStdString();
    int lastFrame = 0;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const Mark& start = marks[size_t(2 * i)];
        const Mark& finish = marks[size_t(2 * i + 1)];
        EXPECT_EQ(start.kind, QStringLiteral("Start")) << i;
        EXPECT_EQ(start.task, tasks[i]);
        EXPECT_EQ(finish.kind, QStringLiteral("Finish")) << i;
        EXPECT_EQ(finish.task, tasks[i]);
        // Frames may repeat but not go back: a task may finish in the frame it started in, and the
        // next may start in that same frame. Starts and finishes at 1, 1, 1, 4 pass; a finish at 3
        // followed by a start at 2 fails.
        EXPECT_GE(start.frame, lastFrame) << tasks[i].toStdString();
        EXPECT_GE(finish.frame, start.frame) << tasks[i].toStdString();
        lastFrame = finish.frame;
    }
    // lastFrame begins at 0, so the loop alone would accept a first task in frame 0.
    EXPECT_GE(marks.front().frame, 1);
}

TEST_F(AppBootTest, SecondRunReadsWhatTheFirstSaved)
{
    const GameRun first = RunGame(dataDir.path());
    ExpectCleanExit(first);
    EXPECT_TRUE(first.Has(QStringLiteral("Test Database MasterData string Master Value  int 1")))
        << first.Log().toStdString();
    EXPECT_TRUE(first.Has(kFirstRunLine)) << first.Log().toStdString();
    EXPECT_TRUE(QFile::exists(SampleFile()));

    // The same folder is used again, so the values the first run stored are what this one loads.
    const GameRun second = RunGame(dataDir.path());
    ExpectCleanExit(second);
    EXPECT_TRUE(second.Has(LaterRunLine(first))) << second.Log().toStdString();
    EXPECT_FALSE(second.Has(kFirstRunLine));
}

TEST_F(AppBootTest, CorruptUserRecordIsSetAsideAndTheGameBoots)
{
    // Cut off inside a string, so it cannot be parsed as JSON.
    const QByteArray bad = R"({"strValue":"Update Va)";
    ASSERT_TRUE(QDir().mkpath(dataDir.filePath(QStringLiteral("Data"))));
    {
        QFile file(SampleFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bad);
    }

    const GameRun run = RunGame(dataDir.path());
    ExpectCleanExit(run);

    // Some log line has to name the damaged file; its wording is left open.
    bool named = false;
    for (const QString& line : run.lines)
        named = named || (line.contains(QStringLiteral("Libraries_SampleUserData.json")));
    EXPECT_TRUE(named) << run.Log().toStdString();
    EXPECT_EQ(ReadAll(SampleFile() + QStringLiteral(".corrupt")), bad);
    EXPECT_TRUE(run.Has(kFirstRunLine)) << run.Log().toStdString();
    // The record file is whole again and holds this run's values.
    const QJsonDocument saved = QJsonDocument::fromJson(ReadAll(SampleFile()));
    EXPECT_EQ(saved.object().value(QStringLiteral("strValue")).toString(), QStringLiteral("Update Value Runtime"));
}

TEST_F(AppBootTest, UnwritableDataFolderStillBoots)
{
    // A plain file stands where a parent folder is needed, so the data folder cannot be created
    // under it, whatever the user's permissions.
    const QString blocker = dataDir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file, not a folder");
    }

    const GameRun run = RunGame(blocker + QStringLiteral("/data"));
    ExpectCleanExit(run);
    EXPECT_TRUE(run.Has(kFirstRunLine)) << run.Log().toStdString();
    EXPECT_TRUE(QFileInfo(blocker).isFile());
}

} // namespace
