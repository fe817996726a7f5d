#include "jigsaw/GameFlowTest.h"
#include "render/RenderShot.h"

#include "jigsaw/zones/SortedZoneSlot.h"

#include <QGuiApplication>

#include <vector>

namespace {

// The flower picture is warm (red, yellow, green); the tray, its slot frames
// and the screen behind them are blue-grey. Shadows are dark.
bool IsPiecePixel(QRgb pixel)
{
    return std::max(qRed(pixel), qGreen(pixel)) > qBlue(pixel) + 40;
}

int PiecePixels(const QImage& shot, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += IsPiecePixel(shot.pixel(x, y)) ? 1 : 0;
    return count;
}

// The strips between a piece's body and the edge of its picture, where its
// tabs are drawn: left, right, bottom, top on the shot. A few pixels next to
// the body are left out for the edge's smoothing.
std::vector<QRect> TabStrips(QRect body, QRect drawn)
{
    constexpr int kSmooth = 3;
    return {QRect(QPoint(drawn.left(), body.top()), QPoint(body.left() - kSmooth, body.bottom())),
        QRect(QPoint(body.right() + kSmooth, body.top()), QPoint(drawn.right(), body.bottom())),
        QRect(QPoint(body.left(), body.bottom() + kSmooth), QPoint(body.right(), drawn.bottom())),
        QRect(QPoint(body.left(), drawn.top()), QPoint(body.right(), body.top() - kSmooth))};
}

} // namespace

// The shipped game in a real window drawn by the GPU: a new game set up
// through the view system, its tray switched to edge pieces by a tap on the
// control beside it.
class RenderCheckEdgeFilter : public ShownOnTheDisplay<GameFlowTest> {};

// Every slot shows a piece whose sides on the picture's border are straight:
// no tab is drawn beyond them, while the other sides of the same pieces have
// tabs. The control is lit in the accent colour while the filter is on.
TEST_F(RenderCheckEdgeFilter, TheTrayShowsPiecesWithAStraightBorderSideAndTheControlIsLit)
{
    ASSERT_TRUE(OpenNewGame());
    RunFor(0.5f);
    auto* control = view->findChild<QQuickItem*>(QStringLiteral("EdgeFilterButton"));
    ASSERT_TRUE(control);
    const QImage before = Grab();
    ASSERT_FALSE(before.isNull());
    const QColor accent(0xef, 0x83, 0x54);
    EXPECT_LT(ShareOf(before, OnShot(before, control), accent), 0.1) << "not lit while off";

    finger->Click(CentreOf(view, "EdgeFilterButton"));
    RunFor(0.5f);
    ASSERT_TRUE(Tray()->EdgesOnly());
    const QImage shot = Grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("tray_edge_filter.png")));
    EXPECT_GT(ShareOf(shot, OnShot(shot, control), accent), 0.5) << "lit while on";

    int shown = 0;
    int tabbedSides = 0;
    for (SortedZoneSlot* slot : Tray()->Slots()) {
        PieceView* piece = slot->GetPieceView();
        const QRect body = OnShot(shot, piece);
        if (!piece || body.right() >= shot.width() - 1 || body.left() <= 0)
            continue; // a slot cut by the window's edge
        ++shown;
        SCOPED_TRACE(testing::Message() << "cell (" << piece->Position().x << ", " << piece->Position().y << ")");
        EXPECT_GT(PiecePixels(shot, body), body.width() * body.height() / 2) << "the slot shows its piece";
        const std::vector<QRect> strips = TabStrips(body, OnShot(shot, piece->MainRender()));
        const int last = piece->Number() - 1;
        const bool border[] = {piece->Position().x == 0, piece->Position().x == last, piece->Position().y == 0,
            piece->Position().y == last};
        bool anyBorder = false;
        for (int side = 0; side < 4; ++side) {
            const int pixels = PiecePixels(shot, strips[std::size_t(side)]);
            if (border[side]) {
                anyBorder = true;
                EXPECT_EQ(pixels, 0) << "side " << side << " lies on the border";
            } else if (pixels > strips[std::size_t(side)].width() * strips[std::size_t(side)].height() / 20) {
                ++tabbedSides;
            }
        }
        EXPECT_TRUE(anyBorder);
    }
    EXPECT_GE(shown, 4);
    EXPECT_GT(tabbedSides, 0) << "the strips do see tabs where a side has one";
}
