/*
 * Sends mouse and touch gestures through a test window and checks which handlers hear them, in
 * what order and with what event data. A test builds its items with AddProbe and Add, plays a
 * gesture with a Pointer, then compares the names that the probes left in the shared journal. The
 * journal keeps growing through a test, so it is cleared wherever the next gesture is to be judged
 * alone. A journal.react callback runs during a handler's call and lets a test read the event or
 * change the scene in the middle of a gesture.
 */
#include "InputTest.h"

#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"
#include "platform/input/Raycast.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTouchEvent>

#include <gmock/gmock.h>

#include <set>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Device = Pointer::Device;

// Gestures that must behave the same for the mouse and for a touch.
class PointerGestureTest : public InputTest, public testing::WithParamInterface<Device> {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        pointer = Make(GetParam(), 3);
    }

    std::unique_ptr<Pointer> pointer;
    // The mouse's gesture is found under -1 although Make() was given 3; a touch keeps its own
    // number.
    int ExpectedPointerId() const { return GetParam() == Device::Mouse ? -1 : 3; }
};

TEST_P(PointerGestureTest, PressAndReleaseInPlaceClicksOnlyTheTopmostHandler)
{
    // The rectangles overlap from 150 to 300 on both axes, so (200, 200) lies in both and (120,
    // 120) only in the first.
    AddProbe<FullProbe>(Root(), {100, 100, 200, 200}, "below");
    AddProbe<FullProbe>(Root(), {150, 150, 200, 200}, "above");

    pointer->Click({200, 200});

    EXPECT_THAT(journal.Names(), ElementsAre("above:down", "above:up", "above:click"));
    for (const PointerCall& call : journal.calls)
        EXPECT_EQ(call.event, journal.calls.front().event) << "one event object for the gesture";
    EXPECT_EQ(journal.calls.front().pointerId, ExpectedPointerId());
    EXPECT_EQ(input.Gesture(ExpectedPointerId()), nullptr) << "the gesture ended";

    // Outside the topmost one, the one below takes it.
    journal.calls.clear();
    pointer->Click({120, 120});
    EXPECT_THAT(journal.Names(), ElementsAre("below:down", "below:up", "below:click"));
}

// A button (click handler) inside a scroll list (drag handler): the gesture's
// distance from its press decides between a click on the button and a drag of the list.
TEST_P(PointerGestureTest, TheDragThresholdSeparatesClicksFromDrags)
{
    struct Case {
        int threshold;
        QPointF move; // view units, which are physical pixels in the test window
        bool drags;
    };
    // Reaching the limit is enough at either setting: (-18, 24) is exactly 30 px long and drags at
    // 30. (25, 0) would drag at 10 but is still a click at 30.
    const Case cases[] = {
        {10, {0, 0}, false},
        {10, {9, 0}, false},
        {10, {0, -9.5}, false},
        {10, {7, 7}, false}, // 9.9 px: each axis alone, or their sum, would say otherwise
        {10, {6, 8}, true}, // exactly 10 px
        {10, {10, 0}, true},
        {10, {0, 40}, true},
        {30, {25, 0}, false},
        {30, {-18, 24}, true},
    };
    // The button covers x 200 to 500 and y 500 to 700 in the canvas, and no move in the table goes
    // further than 40 px from the press at (360, 600). The pointer therefore stays on the button,
    // and distance alone decides the outcome, not leaving the button.
    auto* list = AddProbe<DragProbe>(Root(), {0, 300, 720, 600}, "list");
    AddProbe<ClickProbe>(list, {200, 200, 300, 200}, "button");
    const QPointF press(360, 600);

    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "threshold " << c.threshold << ", move " << c.move.x() << ", " << c.move.y());
        journal.calls.clear();
        input.SetDragThreshold(c.threshold);
        pointer->Press(press);
        pointer->Move(press + c.move);
        pointer->Release(press + c.move);
        // The single move past the threshold delivers both the begin and the first drag; the
        // button gets no click at the release, although the pointer is still over it.
        if (c.drags)
            EXPECT_THAT(journal.Names(), ElementsAre("list:begin", "list:drag", "list:end"));
        else
            EXPECT_THAT(journal.Names(), ElementsAre("button:click"));
    }
}

TEST_P(PointerGestureTest, ADragBeginsOnceDragsOnEveryMoveAndEndsAtTheRelease)
{
    auto* card = AddProbe<FullProbe>(Root(), {100, 100, 500, 500}, "card");
    // The handle takes drags but not presses, so the press climbs to the card while the drag stays
    // with the handle. The two roles of one gesture are held by different items.
    AddProbe<DragProbe>(card, {100, 100, 200, 200}, "handle");

    pointer->Press({250, 250});
    pointer->Move({254, 250}); // under the threshold: nothing yet
    pointer->Move({270, 240});
    pointer->Move({290, 230});
    pointer->Move({310, 220});
    pointer->Move({310, 220}); // no motion, no drag
    pointer->Release({310, 220});

    // The card took the press; the drag takes the gesture from it and it can no longer click.
    EXPECT_THAT(journal.Names(),
        ElementsAre("card:down", "handle:begin", "card:up", "handle:drag", "handle:drag", "handle:drag", "handle:end"));
    const PointerEvent* event = journal.calls.front().event;
    for (const PointerCall& call : journal.calls)
        EXPECT_EQ(call.event, event) << call.name;

    // Screen positions: origin bottom-left, y up (the window is 1280 high).
    const PointerCall& begin = journal.calls[1];
    EXPECT_EQ(begin.position, QPointF(270, 1280 - 240));
    EXPECT_FALSE(begin.dragging) << "dragging is set once the begin handler returns";
    // Still true here: the click is withdrawn between the begin call and the first drag, and the
    // card's up falls in the same gap.
    EXPECT_TRUE(begin.eligibleForClick);
    const PointerCall& firstDrag = journal.calls[3];
    // The move to (254, 250) reached no handler but still counts as the last position: 270 - 254 =
    // 16 and 250 - 240 = 10.
    EXPECT_EQ(firstDrag.delta, QPointF(16, 10)) << "from the last move, y up";
    EXPECT_TRUE(firstDrag.dragging);
    EXPECT_FALSE(firstDrag.eligibleForClick);
    EXPECT_EQ(journal.calls[5].delta, QPointF(20, 10));
    EXPECT_EQ(journal.calls[6].position, QPointF(310, 1280 - 220));
    EXPECT_TRUE(journal.calls[6].dragging);
    EXPECT_EQ(input.Gesture(ExpectedPointerId()), nullptr);
}

TEST_P(PointerGestureTest, AGraphicTakesThePointerForItsNearestAncestorHandler)
{
    auto* button = AddProbe<ClickProbe>(Root(), {100, 100, 100, 100}, "button");
    auto* frame = Add<QQuickItem>(button, {0, 0, 100, 100});
    // A label that reaches out of the button's own rectangle still belongs to it.
    auto* label = Add<Graphic>(frame, {50, 50, 200, 40});

    // Filled from inside the click call, since the gesture is over once Click() returns. It names
    // the graphic that was hit, not the handler that got the click.
    QPointer<QQuickItem> raycast;
    journal.react = [&](const std::string&, PointerEvent& event) { raycast = event.pointerCurrentRaycast; };
    // The label covers x 150 to 350 and y 150 to 190, so the point hits it 80 px to the right of
    // the button's edge. The search for a handler then climbs from the label through the frame,
    // which has none, to the button.
    pointer->Click({280, 170});

    EXPECT_THAT(journal.Names(), ElementsAre("button:click"));
    EXPECT_EQ(raycast, label);
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, PointerGestureTest, testing::Values(Device::Mouse, Device::Touch),
    [](const testing::TestParamInfo<Device>& info) { return info.param == Device::Mouse ? "Mouse" : "Touch"; });

using PointerInputTest = InputTest;

// What sits above a button decides whether a click at (200, 200) reaches it.
TEST_F(PointerInputTest, OnlyRaycastTargetsAboveAHandlerStopItsClicks)
{
    struct Case {
        const char* name;
        // Builds what lies above the button; names a handler "above" if it makes one.
        std::function<void(QQuickItem* root)> build;
        std::vector<std::string> expected;
    };
    const QRectF area(100, 100, 200, 200);
    const std::vector<Case> cases = {
        {"nothing", [](QQuickItem*) {}, {"button:click"}},
        {"a graphic without a handler (a dark backdrop)", [&](QQuickItem* root) { Add<Graphic>(root, area); }, {}},
        {"a graphic marked as no raycast target",
            [&](QQuickItem* root) { SetRaycastTarget(Add<Graphic>(root, area), false); }, {"button:click"}},
        {"an item that draws nothing", [&](QQuickItem* root) { Add<QQuickItem>(root, area); }, {"button:click"}},
        {"a group that does not block raycasts, with a handler and a graphic in it",
            [&](QQuickItem* root) {
                auto* group = Add<QQuickItem>(root, area);
                // Set on the group but effective for what is inside it: both the handler and the
                // graphic are passed over.
                SetBlocksRaycasts(group, false);
                AddProbe<ClickProbe>(group, {0, 0, 200, 200}, "above");
                Add<Graphic>(group, {0, 0, 200, 200});
            },
            {"button:click"}},
        {"a handler in a group that blocks raycasts",
            [&](QQuickItem* root) {
                auto* group = Add<QQuickItem>(root, area);
                SetBlocksRaycasts(group, true);
                AddProbe<ClickProbe>(group, {0, 0, 200, 200}, "above");
            },
            {"above:click"}},
        {"an invisible handler",
            [&](QQuickItem* root) { AddProbe<ClickProbe>(root, area, "above")->setVisible(false); }, {"button:click"}},
        {"a handler inside an invisible parent",
            [&](QQuickItem* root) {
                auto* parent = Add<QQuickItem>(root, area);
                AddProbe<ClickProbe>(parent, {0, 0, 200, 200}, "above");
                parent->setVisible(false);
            },
            {"button:click"}},
        {"a disabled handler: it hides the button and receives nothing",
            [&](QQuickItem* root) { AddProbe<ClickProbe>(root, area, "above")->setEnabled(false); }, {}},
        {"a disabled handler inside an enabled one",
            [&](QQuickItem* root) {
                // Here a disabled item has an enabled handler among its ancestors. The click
                // climbs to that one, whereas in the case before there was none to climb to and
                // the click was lost.
                auto* outer = AddProbe<ClickProbe>(root, area, "outer");
                AddProbe<ClickProbe>(outer, {0, 0, 200, 200}, "above")->setEnabled(false);
            },
            {"outer:click"}},
        {"a handler scaled to nothing",
            [&](QQuickItem* root) {
                // Large enough that an unscaled mapping would put the point inside it.
                AddProbe<ClickProbe>(root, {100, 100, 300, 300}, "above")->setScale(0);
            },
            {"button:click"}},
        {"a handler outside its clipping parent",
            [&](QQuickItem* root) {
                // -300 from the clipper's corner at 400 puts the child at 100 to 300, over the
                // click point but wholly outside the clipping rectangle.
                auto* clipper = Add<QQuickItem>(root, {400, 400, 100, 100});
                clipper->setClip(true);
                AddProbe<ClickProbe>(clipper, {-300, -300, 200, 200}, "above");
            },
            {"button:click"}},
        {"a handler outside a parent that does not clip",
            [&](QQuickItem* root) {
                auto* parent = Add<QQuickItem>(root, {400, 400, 100, 100});
                AddProbe<ClickProbe>(parent, {-300, -300, 200, 200}, "above");
            },
            {"above:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.calls.clear();
        auto* scene = Add<QQuickItem>(Root(), {0, 0, 720, 1280});
        AddProbe<ClickProbe>(scene, area, "button");
        c.build(scene);
        Pointer(QuickWindow(), Root()).Click({200, 200});
        EXPECT_EQ(journal.Names(), c.expected);
        delete scene;
    }
}

// Two handlers under the pointer: the one Qt draws last gets it.
TEST_F(PointerInputTest, TheTopmostHandlerIsTheOneDrawnLast)
{
    struct Case {
        const char* name;
        std::function<void(QQuickItem* root)> build; // makes probes "a" and "b"
        const char* winner;
    };
    // Starting at (0, 0), a child with this rectangle covers its parent exactly, so only the
    // stacking order can decide.
    const QRectF area(0, 0, 300, 300);
    const std::vector<Case> cases = {
        {"later sibling",
            [&](QQuickItem* root) {
                AddProbe<ClickProbe>(root, area, "a");
                AddProbe<ClickProbe>(root, area, "b");
            },
            "b"},
        {"earlier sibling with a higher z",
            [&](QQuickItem* root) {
                AddProbe<ClickProbe>(root, area, "a")->setZ(1);
                AddProbe<ClickProbe>(root, area, "b");
            },
            "a"},
        {"child over its parent",
            [&](QQuickItem* root) {
                auto* a = AddProbe<ClickProbe>(root, area, "a");
                AddProbe<ClickProbe>(a, area, "b");
            },
            "b"},
        {"child with a negative z under its parent",
            [&](QQuickItem* root) {
                auto* a = AddProbe<ClickProbe>(root, area, "a");
                AddProbe<ClickProbe>(a, area, "b")->setZ(-1);
            },
            "a"},
        {"child of an earlier sibling under the later sibling",
            [&](QQuickItem* root) {
                auto* parent = Add<QQuickItem>(root, area);
                // z only ranks items that share a parent. Even 100 does not lift this child over
                // its parent's later sibling.
                AddProbe<ClickProbe>(parent, area, "a")->setZ(100);
                AddProbe<ClickProbe>(root, area, "b");
            },
            "b"},
        {"restacked as last sibling",
            [&](QQuickItem* root) {
                auto* a = AddProbe<ClickProbe>(root, area, "a");
                AddProbe<ClickProbe>(root, area, "b");
                SetAsLastSibling(a);
            },
            "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.calls.clear();
        auto* scene = Add<QQuickItem>(Root(), {100, 100, 720, 1280});
        c.build(scene);
        Pointer(QuickWindow(), Root()).Click({250, 250});
        EXPECT_THAT(journal.Names(), ElementsAre(std::string(c.winner) + ":click"));
        delete scene;
    }
}

// The app's canvas: 720 x 1280 view units scaled to fit a smaller window.
TEST_F(PointerInputTest, EventsCarryScreenAndWorldPointsOfAScaledCanvas)
{
    QuickWindow()->resize(405, 720);
    // An item scales about its centre by default, so the canvas is first moved until its centre
    // meets the window's. The factor 0.5625 then turns 720 x 1280 into exactly 405 x 720.
    Root()->setPosition({(405 - 720) / 2.0, (720 - 1280) / 2.0});
    Root()->setScale(405.0 / 720);
    auto* piece = AddProbe<FullProbe>(Root(), {0, 0, 80, 80}, "piece");
    // World points are counted from the canvas centre with y up, in view units: x is 360 + 100 =
    // 460 and y is 640 - 200 = 440, which is where the drag below starts.
    SetWorldPosition(piece, {100, 200});

    Pointer(QuickWindow(), Root()).Drag({460, 440}, {560, 340}, 2); // world (100, 200) to (200, 300)

    // The piece handles press and drag alike, so it keeps the press during the drag: its up comes
    // at the release, just before the end, and no click follows.
    ASSERT_THAT(
        journal.Names(), ElementsAre("piece:down", "piece:begin", "piece:drag", "piece:drag", "piece:up", "piece:end"));
    const PointerCall& down = journal.calls[0];
    // (460, 440) in the canvas is (258.75, 247.5) in the window, 720 high.
    EXPECT_NEAR(down.position.x(), 258.75, 1e-3);
    EXPECT_NEAR(down.position.y(), 720 - 247.5, 1e-3);
    EXPECT_NEAR(down.world.x(), WorldPosition(piece).x(), 1e-3);
    EXPECT_NEAR(down.world.y(), WorldPosition(piece).y(), 1e-3);
    // Two steps over 100 units make 50 units each. On screen that is 50 * 0.5625 = 28.125 px,
    // while the world delta stays 50.
    const PointerCall& last = journal.calls[3];
    EXPECT_NEAR(last.world.x(), 200, 1e-3);
    EXPECT_NEAR(last.world.y(), 300, 1e-3);
    EXPECT_NEAR(last.delta.x(), 50 * 405.0 / 720, 1e-3) << "screen pixels, not view units";
    EXPECT_NEAR(last.delta.y(), 50 * 405.0 / 720, 1e-3);
    EXPECT_NEAR(last.worldDelta.x(), 50, 1e-3);
    EXPECT_NEAR(last.worldDelta.y(), 50, 1e-3);

    PointerEvent unattached;
    unattached.position = {100, 100};
    EXPECT_EQ(unattached.WorldPoint(), QVector2D(0, 0));
}

TEST_F(PointerInputTest, TwoTouchesAtOnceAreTwoGestures)
{
    auto* left = AddProbe<ClickProbe>(Root(), {0, 0, 360, 1280}, "left");
    // Covers its parent exactly, so the left half offers both a click and a drag handler; which
    // one acts depends on the finger's movement.
    AddProbe<DragProbe>(left, {0, 0, 360, 1280}, "leftList");
    AddProbe<ClickProbe>(Root(), {360, 0, 360, 1280}, "right");
    Pointer first(QuickWindow(), Root(), Device::Touch, 1);
    Pointer second(QuickWindow(), Root(), Device::Touch, 2);

    first.Press({100, 500});
    second.Press({500, 500});
    first.Move({100, 560});
    second.Release({502, 500});
    first.Move({100, 620});
    first.Release({100, 620});

    EXPECT_THAT(journal.Names(),
        ElementsAre("leftList:begin", "leftList:drag", "right:click", "leftList:drag", "leftList:end"));
    EXPECT_NE(journal.calls[0].event, journal.calls[2].event);
    EXPECT_EQ(journal.calls[0].event, journal.calls[4].event);
    EXPECT_EQ(journal.calls[3].delta, QPointF(0, -60)) << "finger 1's motion, not finger 2's";

    // The system takes the touches away (a call comes in): every touch gesture ends, without clicks.
    journal.calls.clear();
    Pointer third(QuickWindow(), Root(), Device::Touch, 3);
    Pointer fourth(QuickWindow(), Root(), Device::Touch, 4);
    third.Press({100, 500});
    third.Move({100, 600});
    // One touch is dragging and the other only pressed when the cancel arrives. The first gets its
    // end; the second would have clicked "right" at a release and gets nothing.
    fourth.Press({500, 500});
    QTouchEvent cancel(QEvent::TouchCancel, Pointer::TouchScreen());
    QCoreApplication::sendEvent(QuickWindow(), &cancel);
    EXPECT_THAT(journal.Names(), ElementsAre("leftList:begin", "leftList:drag", "leftList:end"));
    EXPECT_EQ(input.Gesture(3), nullptr);
    EXPECT_EQ(input.Gesture(4), nullptr);
}

// A scroll list that sees a vertical drag hands it to a piece, as the tray does.
TEST_F(PointerInputTest, AGestureHandedOverMidDragGoesOnToTheNewTarget)
{
    auto* list = AddProbe<DragProbe>(Root(), {0, 900, 720, 300}, "list");
    // The drag below never passes over this piece: it stays at x 300, and the piece ends at 100.
    // Further calls reach it because of pointerDrag and not because of the position.
    auto* piece = AddProbe<DragProbe>(Root(), {0, 0, 100, 100}, "piece");
    auto* pieceImage = Add<Graphic>(piece, {0, 0, 100, 100});
    int listDrags = 0;
    QQuickItem* handedTo = nullptr;
    journal.react = [&](const std::string& name, PointerEvent& event) {
        // The counter goes up only for list:drag, because || stops at the first true operand. The
        // hand-over thus happens in the second drag call and not again.
        if (name != "list:drag" || ++listDrags != 2)
            return;
        // The order keeps the two drags apart: the list gets its end first, then pointerDrag names
        // the piece as the new target, then the piece gets its begin.
        PointerDispatch::EndDrag(list, event);
        event.pointerDrag = piece;
        handedTo = PointerDispatch::BeginDrag(pieceImage, event);
    };

    // Five steps of 60 px: the first gives begin and drag, the second the drag that hands over,
    // and the other three go to the piece.
    Pointer(QuickWindow(), Root()).Drag({300, 1000}, {300, 700}, 5);

    EXPECT_EQ(handedTo, piece) << "the helper finds the handler above the graphic it is given";
    EXPECT_THAT(journal.Names(),
        ElementsAre("list:begin", "list:drag", "list:drag", "list:end", "piece:begin", "piece:drag", "piece:drag",
            "piece:drag", "piece:end"));
    std::set<const PointerEvent*> events;
    for (const PointerCall& call : journal.calls)
        events.insert(call.event);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PointerInputTest, DispatchHelpersReportWhetherAnyoneHandledTheEvent)
{
    auto* outer = AddProbe<FullProbe>(Root(), {0, 0, 400, 400}, "outer");
    auto* disabled = AddProbe<ClickProbe>(outer, {0, 0, 200, 200}, "disabled");
    auto* label = Add<Graphic>(disabled, {0, 0, 50, 50});
    // Disabling an item in Qt Quick disables its children too, so the label is disabled as well.
    // It can still be the start of the search for a handler.
    disabled->setEnabled(false);
    auto* lone = Add<Graphic>(Root(), {500, 500, 50, 50});
    PointerEvent event;

    EXPECT_EQ(PointerDispatch::Click(label, event), outer) << "past the disabled handler";
    EXPECT_EQ(PointerDispatch::Drag(label, event), outer);
    // The result is the item that handled the event, or null when nothing from the start item
    // upwards does.
    EXPECT_EQ(PointerDispatch::Click(lone, event), nullptr);
    EXPECT_EQ(PointerDispatch::EndDrag(nullptr, event), nullptr);
    EXPECT_THAT(journal.Names(), ElementsAre("outer:click", "outer:drag"));
}

TEST_F(PointerInputTest, ItemsDeletedOrDisabledMidGestureGetNothingMore)
{
    // The piece deletes itself when pressed, as a piece that locks into place can.
    auto* list = AddProbe<DragProbe>(Root(), {0, 0, 720, 1280}, "list");
    auto* piece = AddProbe<FullProbe>(list, {100, 100, 100, 100}, "piece");
    journal.react = [&](const std::string& name, PointerEvent&) {
        if (name == "piece:down")
            delete piece;
    };
    Pointer mouse(QuickWindow(), Root());
    // The drag goes on for 250 px over the list, which handles drags, yet the list gets no call:
    // it does not inherit the gesture of a piece that vanished at the press.
    mouse.Drag({150, 150}, {150, 400}, 3);
    EXPECT_THAT(journal.Names(), ElementsAre("piece:down"));

    // The drag target goes away between moves; the gesture runs out quietly.
    journal.react = nullptr;
    journal.calls.clear();
    mouse.Press({300, 300});
    mouse.Move({300, 350});
    delete list;
    mouse.Move({300, 400});
    mouse.Release({300, 400});
    EXPECT_THAT(journal.Names(), ElementsAre("list:begin", "list:drag"));

    // A piece disabled mid-drag gets nothing more, and the list around it did
    // not begin this drag, so it gets nothing either.
    auto* tray = AddProbe<DragProbe>(Root(), {0, 0, 720, 1280}, "tray");
    auto* locked = AddProbe<FullProbe>(tray, {100, 100, 100, 100}, "locked");
    journal.calls.clear();
    mouse.Press({150, 150});
    mouse.Move({150, 200});
    locked->setEnabled(false);
    mouse.Move({150, 250});
    mouse.Release({150, 250});
    // Neither an up nor an end arrives after the disabling, so code that disables a dragged piece
    // cannot count on those calls for its clean-up.
    EXPECT_THAT(journal.Names(), ElementsAre("locked:down", "locked:begin", "locked:drag"));
    delete tray;

    // And the next gesture works as ever.
    AddProbe<ClickProbe>(Root(), {0, 0, 720, 1280}, "button");
    journal.calls.clear();
    mouse.Click({10, 10});
    EXPECT_THAT(journal.Names(), ElementsAre("button:click"));
}

TEST_F(PointerInputTest, TheMouseUsesItsLeftButtonOnly)
{
    AddProbe<FullProbe>(Root(), {0, 0, 720, 1280}, "item");
    // Building the events by hand lets the test choose the button and the source device. button is
    // the one that changed, buttons those held afterwards, hence NoButton at a release.
    const auto send
        = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, const QPointingDevice* device) {
              QMouseEvent event(type, {50, 50}, {50, 50}, {50, 50}, button, buttons, Qt::NoModifier, device);
              QCoreApplication::sendEvent(QuickWindow(), &event);
          };
    const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();

    send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, mouse);
    send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, mouse);
    // What Qt makes of a touch nobody took: the touch itself is the input.
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Pointer::TouchScreen());
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Pointer::TouchScreen());
    EXPECT_THAT(journal.Names(), IsEmpty());

    // A double click arrives as press, release, press, double click, release: two clicks.
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, mouse);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, mouse);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, mouse);
    // Follows the second press without a release between them, and adds no call: three press
    // events, but only two downs.
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, mouse);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, mouse);
    EXPECT_THAT(
        journal.Names(), ElementsAre("item:down", "item:up", "item:click", "item:down", "item:up", "item:click"));
}

// An item that takes mouse presses the Qt Quick way, as the debug overlay's controls do.
class QtQuickPressable : public QQuickItem {
public:
    // Qt Quick items accept no mouse buttons by default, and without this the item would get no
    // presses.
    QtQuickPressable() { setAcceptedMouseButtons(Qt::LeftButton); }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

TEST_F(PointerInputTest, SuspendedInputLeavesEventsToQtQuick)
{
    auto* list = AddProbe<DragProbe>(Root(), {0, 0, 720, 1280}, "list");
    AddProbe<ClickProbe>(list, {0, 0, 720, 640}, "button");
    // Hangs from the window's content item, not from Root(), and spans the window, so a click left
    // to Qt Quick lands on it.
    auto* control = Add<QtQuickPressable>(QuickWindow()->contentItem(), {0, 0, 720, 1280});
    control->setZ(100);
    Pointer mouse(QuickWindow(), Root());

    mouse.Click({100, 100});
    EXPECT_EQ(control->presses, 0) << "the game's input takes the window's events";
    EXPECT_THAT(journal.Names(), ElementsAre("button:click"));

    // Suspended mid-drag: the drag ends for the game, and the rest goes to Qt Quick.
    journal.calls.clear();
    mouse.Press({100, 100});
    mouse.Move({100, 200});
    // Closes the running drag at once, before another event arrives, so the list is not left in
    // the middle of it.
    input.SetSuspended(true);
    EXPECT_THAT(journal.Names(), ElementsAre("list:begin", "list:drag", "list:end"));
    // The rest of the broken gesture gives no call and, having no press, does not count for the
    // control either. Only the full click after it does.
    mouse.Move({100, 300});
    mouse.Release({100, 300});
    mouse.Click({100, 100});
    EXPECT_EQ(control->presses, 1);
    EXPECT_THAT(journal.Names(), ElementsAre("list:begin", "list:drag", "list:end"));

    input.SetSuspended(false);
    journal.calls.clear();
    mouse.Click({100, 100});
    EXPECT_EQ(control->presses, 1);
    EXPECT_THAT(journal.Names(), ElementsAre("button:click"));
    delete control;
}

TEST_F(PointerInputTest, OnlyAnAttachedInputTakesEvents)
{
    AddProbe<ClickProbe>(Root(), {0, 0, 720, 1280}, "button");
    EXPECT_EQ(PointerInput::Instance(), &input);

    input.Detach();
    EXPECT_EQ(PointerInput::Instance(), nullptr);
    Pointer(QuickWindow(), Root()).Click({100, 100});
    EXPECT_THAT(journal.Names(), IsEmpty());

    {
        // The block ends this input's life without a Detach() call, so the null Instance()
        // afterwards is the work of its destructor.
        PointerInput other;
        other.Attach(QuickWindow());
        EXPECT_EQ(PointerInput::Instance(), &other);
        Pointer(QuickWindow(), Root()).Click({100, 100});
    }
    EXPECT_EQ(PointerInput::Instance(), nullptr) << "a deleted input detaches";
    EXPECT_THAT(journal.Names(), ElementsAre("button:click"));
}

// Only a fresh process can have a scaled screen (QT_SCALE_FACTOR is read at
// start), so on an unscaled one the test runs itself again in a child process.
TEST_F(PointerInputTest, ThresholdAndPositionsAreInPhysicalPixels)
{
    const char* kChild = "JIGSAW_SCALED_SCREEN_CHILD";
    if (QuickWindow()->devicePixelRatio() == 1) {
        // The variable marks the child process. If the child still saw a ratio of 1, it would
        // start another child and so on; this check stops that.
        ASSERT_TRUE(qEnvironmentVariableIsEmpty(kChild)) << "QT_SCALE_FACTOR did not scale the window";
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        child.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
        ASSERT_TRUE(child.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // The exit code alone is not enough, since a filter that matches no test also ends with 0.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    ASSERT_EQ(QuickWindow()->devicePixelRatio(), 2);
    auto* list = AddProbe<DragProbe>(Root(), {0, 0, 720, 1280}, "list");
    AddProbe<ClickProbe>(list, {0, 0, 720, 1280}, "button");
    Pointer mouse(QuickWindow(), Root());

    mouse.Drag({100, 100}, {104, 100}, 1); // 8 px
    EXPECT_THAT(journal.Names(), ElementsAre("button:click"));
    journal.calls.clear();
    // 6 view units are 12 px here. The 8 px drag stayed a click, so 6 could not have begun a drag
    // if the threshold were compared with view units.
    mouse.Drag({100, 100}, {106, 100}, 1); // 12 px
    ASSERT_THAT(journal.Names(), ElementsAre("list:begin", "list:drag", "list:end"));
    EXPECT_EQ(journal.calls[1].position, QPointF(212, (1280 - 100) * 2));
    EXPECT_EQ(journal.calls[1].delta, QPointF(12, 0));
    EXPECT_NEAR(journal.calls[1].world.x(), 106 - 360, 1e-3) << "world points do not depend on pixels";
    EXPECT_NEAR(journal.calls[1].world.y(), 640 - 100, 1e-3);
}

} // namespace
