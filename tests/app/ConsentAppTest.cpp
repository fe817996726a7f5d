/*
 * Starts the real game as a separate process on a temporary data folder and judges the consent
 * step of its boot by what the run leaves behind: the log lines, the analytics file and the saved
 * consent record. One test leaves the question unanswered and expects the boot to stop there. The
 * other lets a scripted player accept, then starts the game again on the same folder, so the
 * second run depends on the record written by the first.
 */
#include "support/ConsentGiven.h"
#include "support/GameProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kRunTimeoutMs = 60000;
// Compared byte for byte with the file, so key order and the absence of spaces count.
const QByteArray kNotGiven = R"({"accepted":false,"name":"GDPRData","hideFlags":0})";
const QString kTapLine = QStringLiteral("Autoplay taps AcceptButton on the consent screen");

// Runs the real game headless and unthrottled on `dataDir` for `seconds` of game time.
GameRun RunGame(const QString& dataDir, float seconds, const QStringList& arguments = {})
{
    return RunHeadlessFor(dataDir, seconds, arguments, kRunTimeoutMs);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker turns a missing file into a readable mismatch in ReadAll comparisons, and since
    // it is not JSON, Reports yields an empty list for it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The analytics file as "<kind> <name>" lines, an event followed by the values
// of its parameters ("event add_view GDPRView"), in the order reported.
QStringList Reports(const QString& dataDir)
{
    QStringList reports;
    for (const QByteArray& line : ReadAll(QDir(dataDir).filePath(QStringLiteral("analytics.jsonl"))).split('\n')) {
        const QJsonObject report = QJsonDocument::fromJson(line).object();
        // The empty piece after the last newline parses to an empty object, as does any line that
        // is not a JSON object.
        if (report.isEmpty())
            continue;
        QString text = report.value(u"kind").toString() + u' ' + report.value(u"name").toString();
        // Going through QVariant gives numbers and booleans a text form too; toString on the JSON
        // value would leave them empty.
        for (const QJsonValue& parameter : report.value(u"parameters").toArray())
            text += u' ' + parameter.toObject().value(u"value").toVariant().toString();
        reports << text;
    }
    return reports;
}

// The frame of the log line "Frame N - <what> task <task>"; -1 when there is none.
int TaskFrame(const GameRun& run, const QString& what, const QString& task)
{
    // Both words go into the pattern unescaped, so they must hold no regex characters. With
    // "Start" and "GDPRTask", the line "Frame 12 - Start task GDPRTask" gives 12; the anchors
    // reject lines with anything before or after.
    const QRegularExpression line(QStringLiteral("^Frame (\\d+) - %1 task %2$").arg(what, task));
    for (const QString& text : run.lines)
        if (const auto match = line.match(text); match.hasMatch())
            return match.captured(1).toInt();
    return -1;
}

// Index of the first line equal to the whole of `text`, or -1.
qsizetype LineOf(const GameRun& run, const QString& text)
{
    return run.lines.indexOf(text);
}

qsizetype LineStarting(const GameRun& run, const QString& start)
{
    for (qsizetype i = 0; i < run.lines.size(); ++i)
        if (run.lines[i].startsWith(start))
            return i;
    return -1;
}

class ConsentAppTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dataDir.isValid()); }

    QString RecordFile() const { return dataDir.filePath(QStringLiteral("Data/Meridian_GDPRData.json")); }

    QTemporaryDir dataDir;
};

// Nobody answers: the boot holds on the consent step and opens no first screen.
TEST_F(ConsentAppTest, TheFirstStartWaitsOnTheConsentScreen)
{
    const GameRun run = RunGame(dataDir.path(), 3);
    ExpectCleanExit(run);
    // A lower bound of 1 also rejects the -1 of a task that never started.
    EXPECT_GE(TaskFrame(run, QStringLiteral("Start"), QStringLiteral("GDPRTask")), 1) << run.Log().toStdString();
    EXPECT_EQ(TaskFrame(run, QStringLiteral("Finish"), QStringLiteral("GDPRTask")), -1);
    EXPECT_EQ(TaskFrame(run, QStringLiteral("Start"), QStringLiteral("BootstrapTask")), -1);

    const QStringList reports = Reports(dataDir.path());
    // The filter is case-sensitive and the leading space ties it to the start of a word, so "event
    // add_view GDPRView" is not counted here.
    EXPECT_EQ(reports.filter(QStringLiteral(" gdpr_")), QStringList{QStringLiteral("event gdpr_start")});
    // The backdrop is laid before the question; no screen of the game opens behind it.
    const QStringList opened{
        QStringLiteral("event add_view BackgroundView"), QStringLiteral("event add_view GDPRView")};
    EXPECT_EQ(reports.filter(QStringLiteral("event add_view")), opened) << reports.join(u'\n').toStdString();
    // The record is on disk even without an answer, in its not accepted form.
    EXPECT_EQ(ReadAll(RecordFile()), kNotGiven);
}

// The scripted player, on a tour or on a game of its own, taps the consent away.
struct ScriptedStart {
    const char* name;
    QStringList arguments;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const ScriptedStart& start, std::ostream* out)
{
    *out << start.name;
}

class ConsentAppScriptedTest : public ConsentAppTest, public testing::WithParamInterface<ScriptedStart> {};

TEST_P(ConsentAppScriptedTest, ATapOnAcceptLetsTheBootGoOnAndLaterStartsAreNotAsked)
{
    const GameRun first = RunGame(dataDir.path(), 4, GetParam().arguments);
    ExpectCleanExit(first);
    const qsizetype tap = LineOf(first, kTapLine);
    ASSERT_GE(tap, 0) << first.Log().toStdString();
    const int asked = TaskFrame(first, QStringLiteral("Start"), QStringLiteral("GDPRTask"));
    const int given = TaskFrame(first, QStringLiteral("Finish"), QStringLiteral("GDPRTask"));
    ASSERT_GE(given, 0) << first.Log().toStdString();
    EXPECT_GT(given, asked) << "the boot waited";
    // Frame numbers cannot order two things within one frame, so the positions in the log are
    // compared.
    EXPECT_LT(tap, LineStarting(first, QStringLiteral("Frame %1 - Finish task GDPRTask").arg(given)));
    // The next boot task starts in the very frame in which the consent task finishes.
    EXPECT_EQ(TaskFrame(first, QStringLiteral("Start"), QStringLiteral("BootstrapTask")), given);

    const QStringList reports = Reports(dataDir.path());
    const qsizetype start = reports.indexOf(QStringLiteral("event gdpr_start"));
    const qsizetype finish = reports.indexOf(QStringLiteral("screen gdpr_finish"));
    ASSERT_GE(start, 0) << reports.join(u'\n').toStdString();
    // With the start found and the finish required to come after it, a total of two leaves room
    // for exactly one of each.
    EXPECT_EQ(reports.filter(QStringLiteral(" gdpr_")).size(), 2) << reports.join(u'\n').toStdString();
    EXPECT_GT(finish, start);
    // A missing view gives -1, which fails here because `finish` must already lie beyond a start
    // at 0 or later.
    EXPECT_GT(reports.indexOf(QStringLiteral("event add_view JigsawView")), finish)
        << reports.join(u'\n').toStdString();
    EXPECT_EQ(ReadAll(RecordFile()), kConsentGivenRecord);

    const GameRun second = RunGame(dataDir.path(), 1, GetParam().arguments);
    ExpectCleanExit(second);
    EXPECT_FALSE(second.Has(kTapLine));
    const int passed = TaskFrame(second, QStringLiteral("Start"), QStringLiteral("GDPRTask"));
    EXPECT_GE(passed, 1) << second.Log().toStdString();
    // Start, finish and the next task share one frame when consent is on record, so the step costs
    // no waiting.
    EXPECT_EQ(TaskFrame(second, QStringLiteral("Finish"), QStringLiteral("GDPRTask")), passed);
    EXPECT_EQ(TaskFrame(second, QStringLiteral("Start"), QStringLiteral("BootstrapTask")), passed);
    // Counts on the second run appending to the same analytics file: if the first left 10 reports,
    // the list from index 10 on belongs to the second.
    const QStringList later = Reports(dataDir.path()).mid(reports.size());
    EXPECT_TRUE(later.filter(QStringLiteral("GDPR")).isEmpty()) << later.join(u'\n').toStdString();
    EXPECT_TRUE(later.filter(QStringLiteral(" gdpr_")).isEmpty());
    EXPECT_EQ(ReadAll(RecordFile()), kConsentGivenRecord);
}

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Players, ConsentAppScriptedTest,
    testing::Values(ScriptedStart{"Tour", {QStringLiteral("--autoplay")}},
        ScriptedStart{"PlayedGame",
            {QStringLiteral("--play"), QStringLiteral("Categories_flowers_02"), QStringLiteral("--autoplay")}}),
    [](const testing::TestParamInfo<ScriptedStart>& info) { return std::string(info.param.name); });

} // namespace
