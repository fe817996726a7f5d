/*
 * Checks the --content-url option by running the real game against a local content server. The
 * fixture writes one generated picture into the served folder and keeps its bytes, so a download
 * can be compared exactly with what was offered. One test follows that picture into the data
 * folder; the other passes malformed addresses and expects the game to stop before it creates any
 * data.
 */
#include "support/ContentServer.h"
#include "support/ConsentGiven.h"
#include "support/GameProcess.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 60000;
const QString kPuzzle = QStringLiteral("Categories_nature_01");
// Must be the picture of kPuzzle: the same relative path names it in the served folder, in the
// request and among the downloads.
const QString kPicture = QStringLiteral("Categories/nature/01.jpg");

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the real game headless and unthrottled on `dataDir` with `arguments` for three seconds of game time.
GameRun RunGame(const QString& dataDir, const QStringList& arguments)
{
    return RunHeadlessFor(dataDir, 3, arguments, kRunTimeoutMs);
}

class ContentUrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid() && served.isValid());
        QImage picture(512, 512, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QBuffer buffer(&servedBytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPG"));
        const QString path = QDir(served.path()).filePath(kPicture);
        // QFile::open creates no folders, so the path down to the picture has to exist first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when SetUp returns, before a test starts its server.
        ASSERT_EQ(file.write(servedBytes), servedBytes.size());
    }

    QString Downloaded() const { return dataDir.filePath(QStringLiteral("DownloadContent/") + kPicture); }

    QTemporaryDir dataDir;
    QTemporaryDir served;
    QByteArray servedBytes;
};

// A downloadable puzzle played straight away takes its picture from the given
// server, not from the configured one, and keeps it among the downloads. The
// picture comes slowly: unthrottled frames must not run the game out before it lands.
TEST_F(ContentUrlTest, PlayDownloadsThePictureFromTheGivenServer)
{
    ContentServer server(served.path());
    ASSERT_TRUE(server.Start());
    // The server knows its files by request path, hence the leading slash, as in
    // "/Categories/nature/01.jpg".
    server.SetBehaviour(u'/' + kPicture, ContentServer::Behaviour::Slow);
    server.SetSlowDelay(500);
    ASSERT_TRUE(GiveConsent(dataDir.path())) << "nobody taps the consent screen here";
    const GameRun run = RunGame(dataDir.path(),
        {QStringLiteral("--content-url"), server.BaseUrl(), QStringLiteral("--play"), kPuzzle,
            QStringLiteral("--pattern"), QStringLiteral("6_36")});
    ASSERT_TRUE(run.finished) << run.Log().toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.Log().toStdString();
    // Exactly one request: none would mean the picture came from elsewhere, two that it was
    // fetched again.
    EXPECT_EQ(server.Count(u'/' + kPicture), 1) << run.Log().toStdString();
    // The download is kept as served, without re-encoding. A missing file reads as empty and
    // cannot equal the JPEG bytes.
    EXPECT_EQ(ReadAll(Downloaded()), servedBytes);
    EXPECT_TRUE(run.Log().contains(QStringLiteral("Analytics event start_game"))) << run.Log().toStdString();
}

TEST_F(ContentUrlTest, AnAddressThatIsNoWebAddressIsAnErrorWithExitCodeTwo)
{
    // In turn: no http scheme, a scheme of the wrong kind, a scheme without a host, and a bare
    // word.
    for (const QString& url : {QStringLiteral("127.0.0.1:8000"), QStringLiteral("ftp://127.0.0.1/"),
             QStringLiteral("http://"), QStringLiteral("content-server")}) {
        const GameRun run = RunGame(dataDir.path(), {QStringLiteral("--content-url"), url});
        ASSERT_TRUE(run.finished) << url.toStdString();
        EXPECT_EQ(run.exitCode, 2) << url.toStdString() << "\n" << run.Log().toStdString();
        EXPECT_TRUE(run.Log().contains(QStringLiteral("--content-url takes an http:// or https:// address")))
            << run.Log().toStdString();
        // Consent is not given in this test, so a Data folder could only come from the game. The
        // addresses share one data folder, so it must stay absent through all four runs.
        EXPECT_FALSE(QFile::exists(dataDir.filePath(QStringLiteral("Data")))) << "nothing started";
    }
}

} // namespace
