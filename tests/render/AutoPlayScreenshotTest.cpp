#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 150000;

QString ArtifactFolder()
{
    const QString folder = qEnvironmentVariable("JIGSAW_ARTIFACT_DIR");
    return folder.isEmpty() ? QDir::current().filePath(QStringLiteral("artifacts")) : folder;
}

// Pictures of the real game on a virtual display, kept to be looked at: the
// game runs unthrottled in a fresh data folder on this process's display and
// saves its window into the artefact folder.
class AutoPlayScreenshot : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb")
            GTEST_SKIP() << "screenshots need a real display (xcb), not "
                         << QGuiApplication::platformName().toStdString();
        ASSERT_TRUE(QDir().mkpath(ArtifactFolder()));
    }

    // Runs a new 6_36 game with `arguments`; the picture it saved, or a null image.
    QImage Shoot(const QString& name, const QStringList& arguments)
    {
        QTemporaryDir data;
        const QString file = QDir(ArtifactFolder()).filePath(name);
        QFile::remove(file);
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(JIGSAW_EXECUTABLE),
            QStringList{QStringLiteral("--unthrottled"), QStringLiteral("--data-dir"), data.path(), QStringLiteral("--play"),
                QStringLiteral("Categories_flowers_01"), QStringLiteral("--pattern"), QStringLiteral("6_36"),
                QStringLiteral("--screenshot"), file}
                + arguments);
        const bool finished = process.waitForFinished(kRunTimeoutMs);
        if (!finished)
            process.kill();
        EXPECT_TRUE(finished && process.exitCode() == 0) << process.readAll().toStdString();
        return QImage(file);
    }

    static void ExpectWholeWindow(const QImage& image)
    {
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(405, 720)) << "the shipped window";
    }
};

TEST_F(AutoPlayScreenshot, StartAnimationHalfWay)
{
    ExpectWholeWindow(
        Shoot(QStringLiteral("start-animation-half-way.png"), {QStringLiteral("--quit-after"), QStringLiteral("4.2")}));
}

TEST_F(AutoPlayScreenshot, PiecesInAllThreeZonesMidWayInLinkMode)
{
    ExpectWholeWindow(Shoot(QStringLiteral("autoplay-three-zones.png"),
        {QStringLiteral("--autoplay=link"), QStringLiteral("--quit-after"), QStringLiteral("18")}));
}

TEST_F(AutoPlayScreenshot, TheCompletedPicture)
{
    ExpectWholeWindow(Shoot(QStringLiteral("autoplay-completed.png"), {QStringLiteral("--autoplay")}));
}

} // namespace
