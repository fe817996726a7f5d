/*
 * Checks the helpers that turn a pointer event into a world position, a distance from an item's
 * centre and a hit test. A click is sent through a real window; PointerInput delivers it to a
 * probe item, whose handler stores what the helpers return for later comparison. The second test
 * calls the helpers without a usable event and expects the origin and no hit.
 */
#include "support/GameTest.h"
#include "support/Pointer.h"

#include "framework/helpers/PointerEventExtension.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Transform.h"

#include <optional>

namespace {

// Notes where the pointer was, in world units, when it went down on it.
class TouchProbe : public QQuickItem, public IPointerDownHandler {
public:
    using QQuickItem::QQuickItem;

    void OnPointerDown(PointerEvent& event) override
    {
        point = PointOfTouch(&event);
        distance = DistanceOfTouch(this, &event);
        inside = ContainsPointEvent(this, &event);
        outsideOther = ContainsPointEvent(other, &event);
    }

    QQuickItem* other = nullptr;
    // Empty until the handler has run, so a click that never arrived is not mistaken for one at
    // (0, 0).
    std::optional<QVector2D> point;
    QVector2D distance;
    // Both flags start with the opposite of the expected result. The second one holds whether the
    // point lies inside the other item, so false is the right answer.
    bool inside = false;
    bool outsideOther = true;
};

} // namespace

class PointerEventExtensionTest : public GameTest {};

TEST_F(PointerEventExtensionTest, TouchPointsAreWorldPointsRelativeToTheTouchedItem)
{
    PointerInput input;
    input.Attach(QuickWindow());
    auto* other = new QQuickItem(Root());
    other->setSize({100, 100});
    SetWorldPosition(other, {300, 500});
    TouchProbe probe(Root());
    probe.setSize({200, 100});
    // Set before the click, because the handler passes it on to the hit test.
    probe.other = other;
    SetWorldPosition(&probe, {-100, 200});

    // 30 right of and 20 below the probe's centre, in canvas (top-left, y down) units.
    Pointer(QuickWindow(), Root()).Click({360 - 100 + 30, 640 - 200 + 20});

    // The click is at canvas point (290, 460). The canvas point (360, 640) is the world origin and
    // y is turned over, so the world point is (290 - 360, 640 - 460) = (-70, 180).
    ASSERT_TRUE(probe.point);
    EXPECT_NEAR(probe.point->x(), -70, 1e-3);
    EXPECT_NEAR(probe.point->y(), 180, 1e-3);
    EXPECT_NEAR(probe.distance.x(), 30, 1e-3);
    EXPECT_NEAR(probe.distance.y(), -20, 1e-3);
    // The probe covers x from -200 to 0 and y from 150 to 250. The other item starts at x 250 and
    // y 450, far from the point.
    EXPECT_TRUE(probe.inside);
    EXPECT_FALSE(probe.outsideOther);
    input.Detach();
}

TEST_F(PointerEventExtensionTest, NoEventTouchesNothing)
{
    EXPECT_EQ(PointOfTouch(nullptr), QVector2D(0, 0));
    PointerEvent handMade;
    EXPECT_EQ(PointOfTouch(&handMade), QVector2D(0, 0));
    EXPECT_FALSE(ContainsPointEvent(Root(), &handMade));
}
