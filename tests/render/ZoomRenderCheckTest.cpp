/*
 * Zooms a finished 10 x 10 board in and out with wheel turns and judges the result by the colours
 * in grabs of the window. SetUp attaches the pointer input once the window is there; the test then
 * cuts and places the pieces, turns the wheel and takes a shot at each of two zoom levels. OnShot
 * turns items into rectangles of the shot, and PictureShare tells how much of such a rectangle the
 * warm flower picture covers.
 */
#include "render/ShippedConfigOnTheDisplay.h"
#include "support/PieceTesting.h"
#include "support/Pointer.h"

#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/assets/Assets.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

namespace {

// The flower picture is warm; the screen, the board's ground, the header and the tray are blue-grey.
bool IsPicturePixel(QRgb pixel)
{
    // A yellow of (200, 180, 60) passes, as 200 > 100; a blue-grey of (90, 100, 120) does not, as
    // 100 < 160.
    return std::max(qRed(pixel), qGreen(pixel)) > qBlue(pixel) + 40;
}

double PictureShare(const QImage& shot, QRect area)
{
    int picture = 0;
    int all = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            ++all;
            picture += IsPicturePixel(shot.pixel(x, y));
        }
    return all ? double(picture) / all : 0.0;
}

} // namespace

// A finished 10 x 10 board on the play screen, zoomed by the mouse wheel in a real window.
class RenderCheckZoom : public ShippedConfigOnTheDisplay {
protected:
    void SetUp() override
    {
        ShippedConfigOnTheDisplay::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked about here before the window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        input_.Attach(QuickWindow());
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp, so the input lets go of the window before the base
        // class tears down.
        input_.Detach();
        ShippedConfigOnTheDisplay::TearDown();
    }

    QImage Shot(const QString& file)
    {
        Step();
        QImage shot = QuickWindow()->grabWindow();
        EXPECT_TRUE(SaveArtifact(shot, file));
        return shot;
    }

    void Wheel(QVector2D world, double notches)
    {
        // World points count from the middle of the root with y upwards, items from the top left
        // with y downwards: in a 720 x 1280 root, world (100, 50) is item point (460, 590).
        TurnWheel(QuickWindow(), Root(), {Root()->width() / 2 + world.x(), Root()->height() / 2 - world.y()}, notches);
        Step();
    }

    PointerInput input_;
};

TEST_F(RenderCheckZoom, ZoomedInThePictureFillsTheClippedStripZoomedOutItShrinksInsideIt)
{
    auto* view = NewFlowerPlayScreen(QStringLiteral("10_100"), 10);
    ASSERT_TRUE(view);
    const std::vector<PieceView*> pieces = CutFlowerPieces(view, [this] { Step(); });
    ASSERT_EQ(pieces.size(), 100u);
    for (PieceView* piece : pieces)
        view->GetBoardZone()->AddPiece(piece);
    RunFor(0.5f);
    ShowOnTheDisplay();
    ZoomArea* zoom = view->GetZoomArea();
    auto* header = view->findChild<QQuickItem*>(QStringLiteral("Header"));
    auto* tray = view->findChild<QQuickItem*>(QStringLiteral("Tray"));
    ASSERT_TRUE(zoom && header && tray);

    Wheel(WorldPosition(view->GetBoardZone()), 7);
    ASSERT_FLOAT_EQ(zoom->Zoom(), 4.0f);
    const QImage in = Shot(QStringLiteral("zoom_in.png"));
    // The picture covers the whole strip, and not a pixel of it spills over the header or the tray.
    EXPECT_GT(PictureShare(in, OnShot(in, zoom)), 0.9);
    EXPECT_LT(PictureShare(in, OnShot(in, header)), 0.01);
    EXPECT_LT(PictureShare(in, OnShot(in, tray)), 0.01);

    Wheel(WorldPosition(zoom), -12);
    ASSERT_FLOAT_EQ(zoom->Zoom(), 0.5f);
    const QImage out = Shot(QStringLiteral("zoom_out.png"));
    const QRect board = OnShot(out, view->GetBoardZone());
    // The half-size board is 300 units of a screen 720 units wide: a window 360 wide at a pixel
    // ratio of 2 gives 300 * 2 * 360 / 720 = 300 pixels.
    EXPECT_NEAR(board.width(), 300 * in.devicePixelRatio() * QuickWindow()->width() / 720.0, 4.0);
    EXPECT_GT(PictureShare(out, board.adjusted(4, 4, -4, -4)), 0.9);
    // Around the half-size board the strip shows the screen, not the picture.
    const QRect strip = OnShot(out, zoom);
    // The gap of 12 pixels keeps the board's smoothed edge out of the sample.
    const QRect below(strip.left(), board.bottom() + 12, strip.width(), strip.bottom() - board.bottom() - 12);
    EXPECT_LT(PictureShare(out, below), 0.01);
    EXPECT_LT(
        PictureShare(out, QRect(strip.left(), board.top(), board.left() - strip.left() - 12, board.height())), 0.01);
}
