/*
 * Drives simulated wheel turns and touches through the input code and checks which handler gets
 * which call, and in what order. Two probes, a full-canvas surface and a piece lying on it, write
 * into one shared journal, and the tests compare its list of names exactly. The surface also keeps
 * the scroll delta and the pinch measurements, since a name alone cannot show those. Tests clear
 * the journal between phases, so each comparison covers only the calls since the last clear.
 */
#include "InputTest.h"

#include "platform/input/PinchEvent.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Device = Pointer::Device;

// A zoomable surface: it pans with one finger, is tapped, turned by the wheel and pinched.
class SurfaceProbe : public FullProbe, public IScrollHandler, public IPinchHandler {
public:
    void OnScroll(PointerEvent& event) override
    {
        scroll = event.scrollDelta;
        Note("scroll", event);
    }
    void OnBeginPinch(PinchEvent& event) override { NotePinch("pinchBegin", event); }
    void OnPinch(PinchEvent& event) override { NotePinch("pinch", event); }
    void OnEndPinch(PinchEvent& event) override { NotePinch("pinchEnd", event); }

    // Must be set before the first pinch, because NotePinch dereferences it unchecked; the
    // fixture's SetUp does so.
    PointerJournal* journal = nullptr;
    QPointF scroll;
    std::vector<float> distances;
    std::vector<QVector2D> centres;

private:
    // Begin, move and end each append one distance and one centre, so back() belongs to the latest
    // pinch call. The journal entry gets only a name, with the "surface:" prefix written out here.
    void NotePinch(const char* call, PinchEvent& event)
    {
        distances.push_back(event.WorldDistance());
        centres.push_back(event.WorldCentre());
        PointerCall noted;
        noted.name = std::string("surface:") + call;
        journal->calls.push_back(noted);
    }
};

class WheelAndPinchTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        surface = AddProbe<SurfaceProbe>(Root(), {0, 0, 720, 1280}, "surface");
        surface->journal = &journal;
        // The piece is the surface's child and covers x 500 to 600 and y 900 to 1000, so a press
        // at (550, 950) hits its middle and one at (200, 400) only the surface.
        piece = AddProbe<DragProbe>(surface, {500, 900, 100, 100}, "piece");
        first = Make(Device::Touch, 1);
        second = Make(Device::Touch, 2);
    }

    SurfaceProbe* surface = nullptr;
    DragProbe* piece = nullptr;
    std::unique_ptr<Pointer> first;
    std::unique_ptr<Pointer> second;
};

TEST_F(WheelAndPinchTest, TheWheelScrollsTheHandlerUnderThePointerAndLeavesNoGesture)
{
    TurnWheel(QuickWindow(), Root(), {360, 340}, 2);
    ASSERT_THAT(journal.Names(), ElementsAre("surface:scroll"));
    EXPECT_EQ(surface->scroll, QPointF(0, 2));
    // World coordinates start at the canvas centre with y pointing up: (360, 340) becomes 360 -
    // 360 = 0 and 640 - 340 = 300.
    EXPECT_NEAR(journal.calls[0].world.x(), 0, 1e-3);
    EXPECT_NEAR(journal.calls[0].world.y(), 300, 1e-3);
    EXPECT_EQ(input.Gesture(-1), nullptr);

    // Over the piece the wheel still reaches the surface: the piece takes no scroll.
    TurnWheel(QuickWindow(), Root(), {550, 950}, -1);
    EXPECT_THAT(journal.Names(), ElementsAre("surface:scroll", "surface:scroll"));
    EXPECT_EQ(surface->scroll, QPointF(0, -1));

    // The mouse's own gestures are untouched by it.
    journal.calls.clear();
    // The surface takes the press but the piece takes the drag, so the surface gets its up as soon
    // as the piece begins, and no click.
    Pointer(QuickWindow(), Root()).Drag({550, 950}, {550, 800}, 2);
    EXPECT_THAT(journal.Names(),
        ElementsAre("surface:down", "piece:begin", "surface:up", "piece:drag", "piece:drag", "piece:end"));
}

TEST_F(WheelAndPinchTest, TwoFingersOnTheSurfaceBecomeOnePinchUntilEitherIsLifted)
{
    first->Press({200, 400});
    first->Move({200, 450}); // a pan has begun
    second->Press({400, 450});
    // The pan ends without a click, the pinch begins with both fingers.
    EXPECT_THAT(journal.Names(),
        ElementsAre("surface:down", "surface:begin", "surface:drag", "surface:down", "surface:end", "surface:up",
            "surface:up", "surface:pinchBegin"));
    // The fingers are now at (200, 450) and (400, 450), 200 apart.
    EXPECT_NEAR(surface->distances.back(), 200, 1e-3);

    journal.calls.clear();
    first->Move({100, 450});
    second->Move({500, 350});
    // Each finger's move reports a pinch of its own.
    EXPECT_THAT(journal.Names(), ElementsAre("surface:pinch", "surface:pinch"));
    // From (100, 450) to (500, 350) is 400 across and 100 up, about 412.3; the midpoint (300, 400)
    // is (-60, 240) in world coordinates.
    EXPECT_NEAR(surface->distances.back(), std::hypot(400.0f, 100.0f), 1e-3);
    EXPECT_NEAR(surface->centres.back().x(), 300 - 360, 1e-3);
    EXPECT_NEAR(surface->centres.back().y(), 640 - 400, 1e-3);

    // Lifting one ends it; the finger left down does nothing more, not even a click.
    journal.calls.clear();
    second->Release({500, 350});
    first->Move({100, 600});
    first->Release({100, 600});
    EXPECT_THAT(journal.Names(), ElementsAre("surface:pinchEnd"));
    EXPECT_EQ(input.Gesture(1), nullptr);
    EXPECT_EQ(input.Gesture(2), nullptr);

    // And the next touch is an ordinary gesture again.
    journal.calls.clear();
    first->Press({200, 400});
    first->Release({200, 400});
    EXPECT_THAT(journal.Names(), ElementsAre("surface:down", "surface:up", "surface:click"));
}

struct HeldCase {
    const char* name;
    QPointF firstAt;
    QPointF secondAt;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument type, so it must stay in HeldCase's namespace; failures then
// print the case's name.
void PrintTo(const HeldCase& c, std::ostream* os)
{
    *os << c.name;
}

class HeldPieceTest : public WheelAndPinchTest, public testing::WithParamInterface<HeldCase> {};

// A finger that holds a piece keeps it: no pinch begins, each finger is a gesture of its own.
TEST_P(HeldPieceTest, AFingerOnAPieceStopsThePinch)
{
    const HeldCase& c = GetParam();
    first->Press(c.firstAt);
    first->Move(c.firstAt + QPointF(0, -40));
    second->Press(c.secondAt);
    second->Move(c.secondAt + QPointF(0, -40));
    first->Release();
    second->Release();
    EXPECT_THAT(journal.Names(), testing::ElementsAreArray(c.expected));
    // Every pinch call would have added a distance, so an empty list rules out begin, move and end
    // alike.
    EXPECT_THAT(surface->distances, IsEmpty());
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Fingers, HeldPieceTest,
    testing::Values(HeldCase{"FirstOnAPiece", {550, 950}, {200, 400},
                        {"surface:down", "piece:begin", "surface:up", "piece:drag", "surface:down", "surface:begin",
                            "surface:drag", "piece:end", "surface:up", "surface:click", "surface:end"}},
        HeldCase{"SecondOnAPiece", {200, 400}, {550, 950},
            {"surface:down", "surface:begin", "surface:drag", "surface:down", "piece:begin", "surface:up", "piece:drag",
                "surface:up", "surface:click", "surface:end", "piece:end"}}),
    [](const testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

} // namespace
