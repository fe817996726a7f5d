#include "support/ConsentGiven.h"
#include "support/GameProcess.h"
#include "support/PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int kRunTimeoutMs = 120000;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class AddPictureAppTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dataDir.isValid() && files.isValid() && GiveConsent(dataDir.path())); }

    QString Path(const QString& relative) const { return dataDir.filePath(relative); }

    // The puzzle's entry in the game record on disk; empty when it has none.
    QJsonObject RecordOf(const QString& puzzleId) const
    {
        const QJsonArray puzzles = QJsonDocument::fromJson(ReadAll(Path(QStringLiteral("Data/Jigsaw_JigsawData.json"))))
                                       .object()
                                       .value(QStringLiteral("puzzles"))
                                       .toArray();
        for (const QJsonValue& entry : puzzles)
            if (entry.toObject().value(QStringLiteral("id")).toString() == puzzleId)
                return entry.toObject();
        return {};
    }

    QTemporaryDir dataDir;
    QTemporaryDir files;
};

// A 12-megapixel photo taken with the phone turned: stored sideways with an
// EXIF orientation of 6 and a red mark that, upright, is in the top right
// corner of the centred square. Added from the command line, it is stored
// square and upright; a game of it is left half done, resumed in a new
// process and solved by the scripted player, and its completion and best time are recorded.
TEST_F(AddPictureAppTest, ASidewaysPhotoIsStoredUprightAndPlaysLikeAnyPuzzle)
{
    const QImage sideways
        = PictureFiles::Marked({4000, 3000}, QColor(40, 90, 200), QColor(220, 30, 30), QRect(500, 0, 400, 400));
    const QString photo = files.filePath(QStringLiteral("IMG_0001.JPG"));
    {
        QFile file(photo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PictureFiles::WithExifOrientation(PictureFiles::Jpeg(sideways), 6));
    }

    const GameRun added = RunHeadlessFor(dataDir.path(), 1, {QStringLiteral("--add-picture"), photo}, kRunTimeoutMs);
    ExpectCleanExit(added);
    ASSERT_TRUE(added.Has(QStringLiteral("--add-picture %1: added as MyPictures_1").arg(photo)))
        << added.Log().toStdString();
    const QImage stored(Path(QStringLiteral("DownloadContent/MyPictures/1.jpg")));
    ASSERT_EQ(stored.size(), QSize(1024, 1024));
    EXPECT_EQ(QImage(Path(QStringLiteral("DownloadContent/MyPictures/1_icon.jpg"))).size(), QSize(256, 256));
    const auto red = [&stored](QPoint at) {
        const QColor colour = stored.pixelColor(at);
        return colour.red() > 180 && colour.blue() < 90;
    };
    EXPECT_TRUE(red({1024 - 40, 40})) << "the mark is top right once upright";
    EXPECT_FALSE(red({40, 40}));
    EXPECT_FALSE(red({40, 1024 - 40}));
    EXPECT_FALSE(red({1024 - 40, 1024 - 40}));

    const QStringList play = {QStringLiteral("--play"), QStringLiteral("MyPictures_1"), QStringLiteral("--pattern"),
        QStringLiteral("6_36"), QStringLiteral("--autoplay")};
    const GameRun left = RunHeadlessFor(dataDir.path(), 6, play, kRunTimeoutMs);
    ExpectCleanExit(left);
    EXPECT_TRUE(left.Has(QStringLiteral("--play MyPictures_1: a new game of 6_36"))) << left.Log().toStdString();
    ASSERT_TRUE(QFile::exists(Path(QStringLiteral("Jigsaws/MyPictures_1.json")))) << "the game is saved as it is left";

    const GameRun solved = RunGameProcess(dataDir.path(),
        QStringList{QStringLiteral("--headless"), QStringLiteral("--unthrottled")} + play, kRunTimeoutMs);
    ExpectCleanExit(solved);
    EXPECT_TRUE(solved.Has(QStringLiteral("--play MyPictures_1: the saved game"))) << solved.Log().toStdString();
    const QJsonObject record = RecordOf(QStringLiteral("MyPictures_1"));
    EXPECT_EQ(record.value(QStringLiteral("numberCompleted")).toInt(), 1)
        << ReadAll(Path(QStringLiteral("Data/Jigsaw_JigsawData.json"))).toStdString();
    const QJsonArray best = record.value(QStringLiteral("records")).toArray();
    ASSERT_EQ(best.size(), 1);
    EXPECT_EQ(best[0].toObject().value(QStringLiteral("pattern")).toString(), QStringLiteral("6_36"));
    EXPECT_GT(best[0].toObject().value(QStringLiteral("bestTime")).toDouble(), 0.0);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Jigsaws/MyPictures_1.json"))));
}

// A refused picture says why and ends the run with code 2; nothing is written for it.
TEST_F(AddPictureAppTest, ARefusedPictureSaysWhyAndWritesNothing)
{
    const QString notes = files.filePath(QStringLiteral("notes.jpg"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    const GameRun run = RunHeadlessFor(dataDir.path(), 1, {QStringLiteral("--add-picture"), notes}, kRunTimeoutMs);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.HasStart(QStringLiteral("--add-picture %1: This file is not a picture.").arg(notes)))
        << run.Log().toStdString();
    EXPECT_FALSE(QDir(Path(QStringLiteral("DownloadContent/MyPictures"))).exists());
    EXPECT_EQ(QJsonDocument::fromJson(ReadAll(Path(QStringLiteral("Data/Games_MyPicturesData.json"))))
                  .object()
                  .value(QStringLiteral("pictures"))
                  .toArray()
                  .size(),
        0);
}

} // namespace
