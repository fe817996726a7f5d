#pragma once

#include <QString>
#include <QStringList>

// One run of the real game executable, as it ended.
struct GameRun {
    bool finished = false; // it quit by itself within the time limit
    bool killedAtLine = false; // killed (SIGKILL) once the line asked for showed in its log
    int exitCode = -1; // -1 after a crash, or when it never started or was killed
    qint64 elapsedMs = 0; // real time from the start to the end of the run
    QStringList lines; // the log (stderr), a line each
    QString out; // stdout

    bool Has(const QString& line) const { return lines.contains(line); }
    // Some log line begins with `start`.
    bool HasStart(const QString& start) const;
    QString Log() const { return lines.join(u'\n'); }
};

// Runs the game executable on the data folder `dataDir` with `arguments`, and
// kills it when it still runs after `timeoutMs` of real time. This thread's
// event loop turns meanwhile, so a ContentServer made on it answers the game.
GameRun RunGameProcess(const QString& dataDir, const QStringList& arguments, int timeoutMs);

// As RunGameProcess, with the game headless and as fast as it can step
// ("--headless --unthrottled"), quitting after `seconds` of game time.
GameRun RunHeadlessFor(const QString& dataDir, float seconds, const QStringList& arguments, int timeoutMs);

// As RunGameProcess, but the game is killed with SIGKILL, as a phone kills
// it, the moment a log line beginning with `lineStart` comes out.
GameRun KillGameProcessAt(const QString& dataDir, const QStringList& arguments, const QString& lineStart, int timeoutMs);

// The run quit by itself with exit code 0; a failure shows the log.
void ExpectCleanExit(const GameRun& run);
