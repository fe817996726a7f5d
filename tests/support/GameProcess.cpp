/*
 * Runs the game executable as a child process and turns its log, output and way of ending into a
 * GameRun. The public runners differ only in the arguments and in the log line that triggers a
 * kill; one shared function does the work. It spins a local event loop until the process ends or
 * the time limit passes, then collects what is left in the pipes.
 */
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

namespace {

// Runs the game; with a non-empty `killAt` it is killed at the first log line beginning with it.
GameRun Run(const QString& dataDir, const QStringList& arguments, int timeoutMs, const QString& killAt)
{
    QProcess process;
    QEventLoop loop;
    bool ended = false;
    bool killed = false;
    QObject::connect(&process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    // The log is read as it comes, so that the kill follows its line at once.
    QByteArray log;
    // Offset of the first byte not yet checked as part of a whole line. After "abc\nde" it is 4,
    // so "f\n" arriving later completes "def".
    qsizetype scanned = 0;
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
        log += process.readAllStandardError();
        for (qsizetype end = log.indexOf('\n', scanned); end >= 0 && !killed; end = log.indexOf('\n', scanned)) {
            const QByteArray line = log.mid(scanned, end - scanned);
            scanned = end + 1;
            if (!killAt.isEmpty() && line.startsWith(killAt.toUtf8())) {
                killed = true;
                // The loop keeps running until the finished signal reports the killed process
                // gone.
                process.kill();
            }
        }
    });
    // Set before the start, so start-up time counts towards the limit.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral(JIGSAW_EXECUTABLE), QStringList{QStringLiteral("--data-dir"), dataDir} + arguments);
    // A process that fails to start never emits finished, so entering the loop would only wait out
    // the limit.
    if (process.waitForStarted())
        loop.exec();
    GameRun run;
    // Taken before the kill, whose own end would count as finished too.
    run.finished = ended && !killed;
    run.killedAtLine = killed;
    // Reached mainly on a time-out; a process that never started is already NotRunning.
    if (!run.finished && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    run.elapsedMs = clock.elapsed();
    // After a crash or a kill exitCode keeps its default of -1.
    if (run.finished && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    log += process.readAllStandardError();
    QStringList lines = QString::fromUtf8(log).split(u'\n');
    // The last line ends with a newline too, which leaves nothing after it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Drops the carriage return of a CRLF line end, so that whole-line comparisons match.
    for (const QString& line : lines)
        run.lines << (line.endsWith(u'\r') ? line.chopped(1) : line);
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

} // namespace

GameRun RunGameProcess(const QString& dataDir, const QStringList& arguments, int timeoutMs)
{
    return Run(dataDir, arguments, timeoutMs, QString());
}

GameRun RunHeadlessFor(const QString& dataDir, float seconds, const QStringList& arguments, int timeoutMs)
{
    // With `seconds` 2.5 the game gets "--headless --unthrottled --quit-after 2.5", then the
    // caller's arguments.
    return RunGameProcess(dataDir,
        QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled"), QStringLiteral("--quit-after"),
            QString::number(seconds)}
            + arguments,
        timeoutMs);
}

GameRun KillGameProcessAt(const QString& dataDir, const QStringList& arguments, const QString& lineStart, int timeoutMs)
{
    return Run(dataDir, arguments, timeoutMs, lineStart);
}

void ExpectCleanExit(const GameRun& run)
{
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_TRUE(run.finished) << "the game did not quit\n" << run.Log().toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.Log().toStdString();
}
