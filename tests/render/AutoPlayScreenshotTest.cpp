#include "support/ConsentGiven.h"
#include "support/GameProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kRunTimeoutMs = 150000;

// The play screen's zones in view units of the 720 x 1280 canvas, as its
// template lays them out; the canvas fills the shipped window.
const QRectF kBoard(60, 140, 600, 600);
const QRectF kFreeArea(0, 740, 720, 350);
const QRectF kTray(0, 1090, 720, 180);
constexpr int kCells = 6;

QRect OnShot(const QImage& shot, const QRectF& view)
{
    const double scale = shot.width() / 720.0;
    return QRectF(view.topLeft() * scale, view.size() * scale).toRect();
}

int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The share of the pixels of `area` on the shot that show `picture` stretched over
// `area`, each within `tolerance` per channel. Every third pixel is compared.
double ShareLikeThePicture(const QImage& shot, const QImage& picture, QRect area, int tolerance = 40)
{
    const QImage scaled = picture.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int like = 0;
    int all = 0;
    for (int y = 1; y < area.height() - 1; y += 3)
        for (int x = 1; x < area.width() - 1; x += 3) {
            ++all;
            like += Distance(shot.pixel(area.x() + x, area.y() + y), scaled.pixel(x, y)) <= tolerance;
        }
    return all ? double(like) / all : 0.0;
}

// Pixels of a piece in `area`: the flower picture is warm (red, yellow, green),
// every colour of the screen around the pieces is a blue-grey.
int PiecePixels(const QImage& shot, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            count += std::max(qRed(pixel), qGreen(pixel)) > qBlue(pixel) + 40;
        }
    return count;
}

// The board cells whose middle shows the picture's own part there: the pieces on the board.
int CellsInPlace(const QImage& shot, const QImage& picture)
{
    const QRect board = OnShot(shot, kBoard);
    const QImage scaled = picture.scaled(board.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double cell = board.width() / double(kCells);
    int inPlace = 0;
    for (int row = 0; row < kCells; ++row)
        for (int column = 0; column < kCells; ++column) {
            // The middle half of a cell is always its own piece's, whatever the tabs.
            const QRect middle = QRectF(board.x() + (column + 0.25) * cell, board.y() + (row + 0.25) * cell,
                cell / 2, cell / 2).toRect();
            const QImage part = scaled.copy(middle.translated(-board.topLeft()));
            inPlace += ShareLikeThePicture(shot, part, middle) > 0.9;
        }
    return inPlace;
}

QImage Picture()
{
    return QImage(QCoreApplication::applicationDirPath() + QStringLiteral("/content/Categories/flowers/01.jpg"))
        .convertToFormat(QImage::Format_RGB32);
}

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
        // A scripted player taps the consent screen away; without one, consent was given before.
        const bool scripted = std::any_of(
            arguments.begin(), arguments.end(), [](const QString& a) { return a.startsWith(u"--autoplay"); });
        if (!scripted) {
            EXPECT_TRUE(GiveConsent(data.path()));
        }
        const QString file = QDir(ArtifactFolder()).filePath(name);
        QFile::remove(file);
        const GameRun run = RunGameProcess(data.path(),
            QStringList{QStringLiteral("--unthrottled"), QStringLiteral("--play"),
                QStringLiteral("Categories_flowers_01"), QStringLiteral("--pattern"), QStringLiteral("6_36"),
                QStringLiteral("--screenshot"), file}
                + arguments,
            kRunTimeoutMs);
        EXPECT_TRUE(run.finished && run.exitCode == 0) << run.Log().toStdString();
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

// At 27 s of a link game all three zones hold pieces with about ten seconds
// to spare either way (12 s: none on the board yet, 42 s: one left in the
// tray); loading takes game time too, and more of it on a busy machine.
TEST_F(AutoPlayScreenshot, PiecesInAllThreeZonesMidWayInLinkMode)
{
    const QImage shot = Shoot(QStringLiteral("autoplay-three-zones.png"),
        {QStringLiteral("--autoplay=link"), QStringLiteral("--quit-after"), QStringLiteral("27")});
    ASSERT_NO_FATAL_FAILURE(ExpectWholeWindow(shot));
    const QImage picture = Picture();
    ASSERT_FALSE(picture.isNull());
    const int inPlace = CellsInPlace(shot, picture);
    EXPECT_GT(inPlace, 0) << "no piece on the board";
    EXPECT_LT(inPlace, kCells * kCells) << "the board is already full";
    // A piece's worth of picture is about a piece's square (56 pixels a side here).
    const int piece = 56 * 56;
    EXPECT_GT(PiecePixels(shot, OnShot(shot, kFreeArea)), piece) << "no piece in the free area";
    EXPECT_GT(PiecePixels(shot, OnShot(shot, kTray)), piece) << "no piece in the tray";
}

TEST_F(AutoPlayScreenshot, TheCompletedPicture)
{
    const QImage shot = Shoot(QStringLiteral("autoplay-completed.png"), {QStringLiteral("--autoplay")});
    ASSERT_NO_FATAL_FAILURE(ExpectWholeWindow(shot));
    const QImage picture = Picture();
    ASSERT_FALSE(picture.isNull());
    const QRect board = OnShot(shot, kBoard);
    EXPECT_GT(ShareLikeThePicture(shot, picture, board), 0.97) << "the board shows the picture";
    // The same measure tells a picture upside down or mirrored from the right one.
    EXPECT_LT(ShareLikeThePicture(shot, picture.mirrored(false, true), board), 0.6);
    EXPECT_LT(ShareLikeThePicture(shot, picture.mirrored(true, false), board), 0.6);
    EXPECT_EQ(CellsInPlace(shot, picture), kCells * kCells);
    EXPECT_EQ(PiecePixels(shot, OnShot(shot, kFreeArea)), 0) << "a piece left in the free area";
    EXPECT_EQ(PiecePixels(shot, OnShot(shot, kTray)), 0) << "a piece left in the tray";
}

} // namespace
