#include "support/GameProcess.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

bool GameRun::HasStart(const QString& start) const
{
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); });
}

GameRun RunGameProcess(const QString& dataDir, const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(JIGSAW_EXECUTABLE), QStringList{QStringLiteral("--data-dir"), dataDir} + arguments);
    if (process.waitForStarted())
        loop.exec();
    GameRun run;
    // Taken before the kill, whose own end would count as finished too.
    run.finished = ended;
    if (!run.finished && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    run.elapsedMs = clock.elapsed();
    if (run.finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(u'\n');
    // The last line ends with a newline too, which leaves nothing after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        run.lines << (line.endsWith(u'\r') ? line.chopped(1) : line);
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

void ExpectCleanExit(const GameRun& run)
{
    ASSERT_TRUE(run.finished) << "the game did not quit\n" << run.Log().toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.Log().toStdString();
}
