#include "jigsaw/PlayScreenTest.h"

#include "jigsaw/zoom/ZoomArea.h"

#include <cmath>
#include <string>

namespace {

// The shipped play screen zoomed and panned with real wheel, touch and mouse
// events on the stepped clock. World points are the canvas's frame.
class PlayAreaZoomTest : public PlayScreenTest {
protected:
    ZoomArea* Zoom() const { return view->GetZoomArea(); }
    QQuickItem* Content() const { return Zoom()->Content(); }
    QQuickItem* Find(const char* name) const { return view->findChild<QQuickItem*>(QString::fromUtf8(name)); }

    // Two fingers `spread` world units apart around `centre`, pulled apart (or
    // together) until the zoom has grown by `factor`, then lifted.
    void Pinch(QVector2D centre, float factor, float spread = 100.0f)
    {
        ::Pinch(QuickWindow(), Root(), ViewPoint(centre), factor, spread, 7, [this] { Step(); });
    }

    void Wheel(QVector2D at, double notches)
    {
        TurnWheel(QuickWindow(), Root(), ViewPoint(at), notches);
        Step();
    }

    // A one-finger drag from `from` by `by` (world units), in a few frames.
    void Pan(QVector2D from, QVector2D by)
    {
        pointerWorld = from;
        finger->Press(ViewPoint(from));
        Step();
        MovePointer(from + by);
        Release();
    }

    void DoubleTap(QVector2D at)
    {
        finger->Click(ViewPoint(at));
        RunFor(0.1f);
        finger->Click(ViewPoint(at));
        Step();
    }

    QVector2D AnchorWorld(PieceView* piece) const { return piece->Draggable()->DragAnchorWorld(); }
    float BottomLineY() const { return WorldPosition(Find("FreeBottom")).y(); }
    QVector2D AreaCentre() const { return WorldPosition(Zoom()); }
};

struct ZoomCase {
    const char* name;
    float zoom;
};

class ZoomTableTest : public PlayAreaZoomTest, public testing::WithParamInterface<ZoomCase> {};

// At every zoom the lift is in screen units, the bottom line and the reach in
// the content's own units, and the place test in the board's.
TEST_P(ZoomTableTest, LiftBottomLineReachAndPlaceUnderZoom)
{
    const float zoom = GetParam().zoom;
    StartGame();
    PieceView* piece = Piece(2, 2);
    const float offset = piece->Draggable()->Offset();
    ASSERT_GT(offset, 0.0f);
    Pinch(CellWorld(piece), zoom, zoom < 1 ? 200.0f : 100.0f);
    ASSERT_NEAR(Zoom()->Zoom(), zoom, 1e-3);

    // The drag lift: the group's bottom edge ends `offsetDrag` screen units above the
    // finger, the carried piece drawn above the clip at its zoomed size.
    const float size = piece->Size() * zoom;
    Lay(2, 2, CellWorld(piece) - QVector2D(0, size * 0.8f));
    Grab(piece);
    EXPECT_EQ(piece->parentItem(), Find("CarryLayer"));
    EXPECT_NEAR(WorldScale(piece), zoom, 1e-4);
    EXPECT_NEAR(AnchorWorld(piece).y(), PointerWorld().y() + offset, 0.01f);
    EXPECT_NEAR(AnchorWorld(piece).x(), PointerWorld().x(), 0.01f);

    // The place test is the board's: dropped at its cell it is placed, whatever the zoom.
    MoveHeldTo(piece, CellWorld(piece) + QVector2D(0.5f, -0.5f) * zoom);
    Release();
    RunFor(0.5f);
    EXPECT_TRUE(Board()->Contains(piece));
    EXPECT_NEAR(WorldPosition(piece).x(), CellWorld(piece).x(), 0.01f);

    // The bottom-line lift is in content units: 30 of them below the line rise by 30, 30 x zoom on screen.
    PieceView* low = Lay(4, 4, {});
    const QVector2D line = InverseTransformPoint(Free(), WorldPosition(Find("FreeBottom")));
    SetLocalPosition(low, {0, line.y() - 30 + low->Size() / 2});
    const float anchorBefore = AnchorWorld(low).y();
    Free()->AdjustDragPosition(low);
    RunFor(0.5f);
    EXPECT_NEAR(AnchorWorld(low).y() - anchorBefore, 30 * zoom, 0.01f);
    EXPECT_NEAR(AnchorWorld(low).y(), BottomLineY(), 0.01f);
    EXPECT_NEAR(LocalPosition(low).y() - low->Size() / 2, line.y(), 0.01f);

    // The reach is the play area in content units: its world edges are the content's, on screen or not.
    const float half = float(Free()->width()) / 2;
    const QVector2D far = Free()->InReach(low, {-10000, 10000});
    EXPECT_NEAR(far.x() - low->Size() / 2, -half, 0.01f);
    const float headerBottom = InverseTransformPoint(Free(), WorldPosition(Find("FreeTop"))).y();
    EXPECT_NEAR(far.y() + low->Size() / 2, headerBottom, 0.01f);
    const float contentLeft = WorldPosition(Content()).x() - float(Content()->width()) * zoom / 2;
    EXPECT_NEAR(TransformPoint(Free(), {far.x() - low->Size() / 2, 0}).x(), contentLeft, 0.01f);
    EXPECT_NEAR(Free()->InReach(low, {10000, 0}).x() + low->Size() / 2, half, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomTableTest,
    testing::Values(ZoomCase{"Half", 0.5f}, ZoomCase{"One", 1.0f}, ZoomCase{"Two", 2.0f}, ZoomCase{"Four", 4.0f}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST_F(PlayAreaZoomTest, TheWheelZoomsAroundThePointerWithinTheConfiguredLimits)
{
    StartGame();
    const QVector2D at = CellWorld(Piece(1, 4));
    const QVector2D local = InverseTransformPoint(Content(), at);
    Wheel(at, 2);
    EXPECT_NEAR(Zoom()->Zoom(), 1.25f * 1.25f, 1e-4);
    EXPECT_NEAR(TransformPoint(Content(), local).x(), at.x(), 0.01f);
    EXPECT_NEAR(TransformPoint(Content(), local).y(), at.y(), 0.01f);
    Wheel(at, 20);
    EXPECT_FLOAT_EQ(Zoom()->Zoom(), 4.0f);
    Wheel(at, -40);
    EXPECT_FLOAT_EQ(Zoom()->Zoom(), 0.5f);
    // Zoomed out the content stays inside the area.
    const QRectF area = Zoom()->VisibleWorldRect();
    const float halfWidth = float(Content()->width()) * 0.25f;
    EXPECT_GE(WorldPosition(Content()).x() - halfWidth, area.left() - 0.01);
    EXPECT_LE(WorldPosition(Content()).x() + halfWidth, area.right() + 0.01);
}

TEST_F(PlayAreaZoomTest, ADragOnEmptySpacePansAsFarAsTheEdgesAndADoubleTapFitsTheBoardAgain)
{
    StartGame();
    const QVector2D boardAtOne = WorldPosition(Board());
    Pinch(AreaCentre(), 2.0f);
    const QVector2D centred = WorldPosition(Content());

    // The content follows the finger...
    Pan(AreaCentre(), {80, -60});
    EXPECT_NEAR(WorldPosition(Content()).x(), centred.x() + 80, 0.01f);
    EXPECT_NEAR(WorldPosition(Content()).y(), centred.y() - 60, 0.01f);
    // ...until its edge meets the area's: every part of the play area is reached, nothing beyond.
    for (int i = 0; i < 4; ++i)
        Pan(AreaCentre(), {300, 300});
    const QRectF area = Zoom()->VisibleWorldRect();
    EXPECT_NEAR(WorldPosition(Content()).x() - float(Content()->width()), area.left(), 0.01f)
        << WorldPosition(Content()).x() << " " << area.left() << " " << area.width();
    EXPECT_NEAR(WorldPosition(Content()).y() - float(Content()->height()), area.top(), 0.01f)
        << WorldPosition(Content()).y() << " " << area.top() << " " << area.height();

    // A double tap on a piece is no fit; on empty space it is.
    PieceView* piece = Lay(0, 0, AreaCentre() + QVector2D(0, -100));
    DoubleTap(WorldPosition(piece));
    EXPECT_FLOAT_EQ(Zoom()->Zoom(), 2.0f);
    DoubleTap(AreaCentre() + QVector2D(200, 200));
    EXPECT_FLOAT_EQ(Zoom()->Zoom(), 1.0f);
    EXPECT_EQ(WorldPosition(Board()), boardAtOne);
    // Two taps too far apart in time are two single taps.
    Pinch(AreaCentre(), 2.0f);
    finger->Click(ViewPoint(AreaCentre()));
    RunFor(0.5f);
    finger->Click(ViewPoint(AreaCentre()));
    Step();
    EXPECT_FLOAT_EQ(Zoom()->Zoom(), 2.0f);
}

// While a piece is held nothing zooms or pans: not the wheel, not a second
// finger on the held piece, not a second finger on empty space.
TEST_F(PlayAreaZoomTest, NothingZoomsOrPansWhileAPieceIsHeld)
{
    StartGame();
    Pinch(AreaCentre(), 2.0f);
    PieceView* piece = Lay(3, 3, AreaCentre());
    Grab(piece);
    const QVector2D before = WorldPosition(Content());

    Wheel(AreaCentre() + QVector2D(100, 200), 3);
    Pointer second(QuickWindow(), Root(), Pointer::Device::Touch, 9);
    second.Press(ViewPoint(WorldPosition(piece)));
    second.Move(ViewPoint(WorldPosition(piece) + QVector2D(150, 0)));
    Step();
    second.Release();
    Step();
    const QVector2D empty = AreaCentre() + QVector2D(-200, 300);
    second.Press(ViewPoint(empty));
    for (int i = 1; i <= 4; ++i) {
        second.Move(ViewPoint(empty + QVector2D(40.0f * float(i), -30.0f * float(i))));
        Step();
    }
    second.Release();
    Step();
    EXPECT_FLOAT_EQ(Zoom()->Zoom(), 2.0f);
    EXPECT_EQ(WorldPosition(Content()), before);

    // Let go, the piece is back in the zoomed free area where it was dropped, and zooming works again.
    const QVector2D dropped = WorldPosition(piece);
    Release();
    EXPECT_EQ(piece->parentItem(), Free());
    EXPECT_NEAR(WorldPosition(piece).x(), dropped.x(), 0.01f);
    EXPECT_NEAR(WorldScale(piece), 2.0f, 1e-4);
    Wheel(AreaCentre(), -1);
    EXPECT_NEAR(Zoom()->Zoom(), 2.0f / 1.25f, 1e-4);
}

// A piece pulled out of the tray grows to the zoomed size, carried above the clip, and rests in the free area.
TEST_F(PlayAreaZoomTest, APiecePulledOutOfTheTrayIsCarriedAtTheZoomedSize)
{
    StartGame();
    Pinch(AreaCentre(), 2.0f);
    PieceView* piece = Tray()->PieceViews().front();
    pointerWorld = WorldPosition(piece);
    finger->Press(ViewPoint(pointerWorld));
    Step();
    MovePointer(pointerWorld + QVector2D(0, 30));
    RunFrames(3);
    MovePointer(AreaCentre() + QVector2D(0, -200));
    RunFor(0.3f);
    ASSERT_TRUE(Free()->IsContains(piece));
    EXPECT_EQ(piece->parentItem(), Find("CarryLayer"));
    EXPECT_NEAR(WorldScale(piece), 2.0f, 1e-4);
    MovePointer(AreaCentre());
    Release();
    RunFor(0.5f);
    EXPECT_EQ(piece->parentItem(), Free());
    EXPECT_NEAR(WorldScale(piece), 2.0f, 1e-4);
    EXPECT_NEAR(LocalScale(piece), 1.0f, 1e-4);
}

} // namespace
