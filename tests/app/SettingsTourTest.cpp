#include "support/ContentServer.h"
#include "support/GameProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 120000;
const QString kServerOnlyTrack = QStringLiteral("/Music/track_03.bundle");

// The repository's content server folder: the tracks and pictures the game does not ship.
QString ServedFolder()
{
    return QDir::cleanPath(
        QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../content-server"));
}

// The ids of the tracks the log says started playing, in order.
QStringList TracksPlayed(const GameRun& run)
{
    QStringList played;
    for (const QString& line : run.lines)
        if (line.startsWith(u"Music plays "))
            played << line.mid(int(qstrlen("Music plays ")));
    return played;
}

// The track the sound service holds last, playing or kept while music is off.
QString LastTrack(const GameRun& run)
{
    QString last;
    for (const QString& line : run.lines)
        if (line.startsWith(u"Music track is "))
            last = line.mid(int(qstrlen("Music track is ")));
    return last;
}

// The real game in a fresh data folder, with the repository's content server on 127.0.0.1.
class SettingsTourTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid());
        ASSERT_TRUE(QFileInfo::exists(ServedFolder() + kServerOnlyTrack));
        ASSERT_TRUE(server.Start());
    }

    // A tour from the start, headless and unthrottled.
    GameRun Tour() const { return Run({QStringLiteral("--autoplay")}); }
    // A plain start that quits after two seconds of game time.
    GameRun Restart() const { return Run({QStringLiteral("--quit-after"), QStringLiteral("2")}); }

    QJsonObject SoundRecord() const
    {
        QFile file(dataDir.filePath(QStringLiteral("Data/Meridian_SoundData.json")));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    QTemporaryDir dataDir;
    ContentServer server{ServedFolder()};

private:
    GameRun Run(const QStringList& arguments) const
    {
        const GameRun run = RunGameProcess(dataDir.path(),
            QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled"), QStringLiteral("--content-url"),
                server.BaseUrl()}
                + arguments,
            kRunTimeoutMs);
        ExpectCleanExit(run);
        return run;
    }
};

// Two tours in a row try the music switch both ways. The first turns music
// off and chooses the next track: it is kept, not played, and a restart finds
// both choices. The second turns music on, which plays the kept track, and
// chooses the next one, which only the server has: the list fetched it, it
// plays, and a restart plays it from the device without asking again.
TEST_F(SettingsTourTest, MusicOffAndTheChosenTrackHoldAcrossARestartAndAServerOnlyTrackPlaysOnceDownloaded)
{
    const GameRun first = Tour();
    for (const char* step : {"Tour taps SettingsButton", "Tour taps SoundButton", "Tour turns music off",
             "Tour chooses the track Evening Calm", "Tour presses back", "Tour taps BackgroundButton",
             "Tour taps CloseButton", "Tour leaves the settings", "Tour is back home"})
        EXPECT_TRUE(first.Has(QString::fromUtf8(step))) << step << "\n" << first.Log().toStdString();
    EXPECT_EQ(TracksPlayed(first), QStringList{QStringLiteral("track_01")})
        << "the boot's track, nothing after music went off";
    EXPECT_EQ(LastTrack(first), QStringLiteral("track_02"));

    const GameRun restarted = Restart();
    EXPECT_EQ(SoundRecord().value(u"bgm"), QJsonValue(false));
    EXPECT_EQ(SoundRecord().value(u"bgmSelected"), QJsonValue(QStringLiteral("track_02")));
    EXPECT_EQ(LastTrack(restarted), QStringLiteral("track_02")) << restarted.Log().toStdString();
    EXPECT_TRUE(TracksPlayed(restarted).isEmpty()) << "music is off";

    const GameRun second = Tour();
    EXPECT_TRUE(second.Has(QStringLiteral("Tour turns music on"))) << second.Log().toStdString();
    EXPECT_TRUE(second.Has(QStringLiteral("Tour chooses the track Night Walk"))) << second.Log().toStdString();
    EXPECT_EQ(TracksPlayed(second), (QStringList{QStringLiteral("track_02"), QStringLiteral("track_03")}));
    EXPECT_EQ(LastTrack(second), QStringLiteral("track_03"));
    EXPECT_EQ(server.Count(kServerOnlyTrack), 1);
    EXPECT_TRUE(QFileInfo::exists(dataDir.filePath(QStringLiteral("DownloadContent/Music/track_03.bundle"))));

    const GameRun last = Restart();
    EXPECT_EQ(SoundRecord().value(u"bgm"), QJsonValue(true));
    EXPECT_EQ(SoundRecord().value(u"bgmSelected"), QJsonValue(QStringLiteral("track_03")));
    EXPECT_EQ(TracksPlayed(last), QStringList{QStringLiteral("track_03")}) << last.Log().toStdString();
    EXPECT_EQ(server.Count(kServerOnlyTrack), 1) << "played from the device";
}

} // namespace
