#include "support/GameProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A game that never quits by itself, given no time at all: it is killed on the
// first turn of the wait, and the run says so instead of passing for an exit.
TEST(GameProcessTest, AGameStillRunningAtTheTimeLimitIsKilledAndHasNoExitCode)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const GameRun run = RunGameProcess(data.path(), {QStringLiteral("--headless")}, 0);
    EXPECT_FALSE(run.finished) << run.Log().toStdString();
    EXPECT_EQ(run.exitCode, -1);
}

} // namespace
