#include "app/StopSignals.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

struct SignalCase {
    const char* name;
    int signal;
};

class StopSignalsTest : public testing::TestWithParam<SignalCase> {};

// The signal reaches the callback through the event loop, not in the handler,
// and the handler that was there before comes back afterwards.
TEST_P(StopSignalsTest, ArrivesAsOneCallOnTheEventLoopAndLeavesThePreviousHandler)
{
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(GetParam().signal, nullptr, &before), 0);
    {
        int calls = 0;
        QEventLoop loop;
        const StopSignals stopSignals([&] {
            ++calls;
            loop.quit();
        });
        ASSERT_EQ(std::raise(GetParam().signal), 0);
        EXPECT_EQ(calls, 0) << "nothing runs inside the handler";
        QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a guard against a hang, not a wait
        loop.exec();
        EXPECT_EQ(calls, 1);
    }
    struct sigaction after = {};
    ASSERT_EQ(::sigaction(GetParam().signal, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalsTest,
    testing::Values(SignalCase{"Terminate", SIGTERM}, SignalCase{"Interrupt", SIGINT}),
    [](const auto& info) { return std::string(info.param.name); });

QJsonObject ReadJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The real game told to stop in the middle of a game it has not yet made a
// move in: it quits normally and the game is there to be resumed.
TEST(StopSignalsGameTest, TerminatingTheGameMidWaySavesIt)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QProcess game;
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QStringLiteral(JIGSAW_EXECUTABLE),
        {QStringLiteral("--headless"), QStringLiteral("--data-dir"), data.path(), QStringLiteral("--play"),
            QStringLiteral("Categories_flowers_01"), QStringLiteral("--pattern"), QStringLiteral("6_36"),
            QStringLiteral("--autoplay")});
    QByteArray log;
    const QDeadlineTimer deadline(60000);
    while (!log.contains("AutoPlayer plays") && !deadline.hasExpired() && game.state() != QProcess::NotRunning) {
        game.waitForReadyRead(1000);
        log += game.readAll();
    }
    ASSERT_TRUE(log.contains("AutoPlayer plays")) << log.toStdString();

    game.terminate();
    ASSERT_TRUE(game.waitForFinished(30000)) << log.toStdString();
    log += game.readAll();

    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << log.toStdString();
    EXPECT_EQ(game.exitCode(), 0) << log.toStdString();
    const QJsonObject save = ReadJson(data.path() + QStringLiteral("/Jigsaws/Categories_flowers_01.json"));
    ASSERT_FALSE(save.isEmpty()) << log.toStdString();
    int cells = int(save.value(u"sortZone").toArray().size() + save.value(u"boardZone").toArray().size());
    for (const QJsonValue& group : save.value(u"freeZone").toArray())
        cells += 1 + int(group.toObject().value(u"children").toArray().size());
    EXPECT_EQ(cells, 36);
    EXPECT_FALSE(ReadJson(data.path() + QStringLiteral("/Data/Jigsaw_JigsawData.json")).isEmpty());
}

} // namespace
