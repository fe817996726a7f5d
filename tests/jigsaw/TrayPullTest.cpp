#include "jigsaw/PlayScreenTest.h"

#include "platform/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace {

struct Pull {
    std::string name;
    float degreesFromVertical; // positive leans right
    bool takesPiece;
};

void PrintTo(const Pull& pull, std::ostream* out)
{
    *out << pull.name;
}

// A finger pulling from a tray piece along a straight line, with the shipped
// tray configuration: a natural, slanted pull up takes the piece; a pull
// closer to the tray's own direction scrolls it.
class TrayPullTest : public PlayScreenTest, public testing::WithParamInterface<Pull> {};

TEST_P(TrayPullTest, TheDirectionOfTheFirstTravelDecides)
{
    StartGame();
    PieceView* piece = Tray()->FindSlot(Piece(1, 0))->GetPieceView();
    ASSERT_TRUE(piece);
    const float radians = GetParam().degreesFromVertical * std::numbers::pi_v<float> / 180.0f;
    const QVector2D direction(std::sin(radians), std::cos(radians));

    pointerWorld = WorldPosition(piece);
    finger->Press(ViewPoint(pointerWorld));
    Step();
    MovePointer(pointerWorld + direction * 48.0f, 8);

    // The rest of the gesture goes to the piece or to the list.
    const PointerEvent* gesture = input.Gesture(1);
    ASSERT_TRUE(gesture);
    QQuickItem* expected = GetParam().takesPiece ? static_cast<QQuickItem*>(piece->Draggable()) : Tray()->ScrollView();
    EXPECT_EQ(gesture->pointerDrag, expected);
    const auto& dragged = Tray()->IgnorePosition();
    EXPECT_EQ(std::find(dragged.begin(), dragged.end(), piece) != dragged.end(), GetParam().takesPiece);
    Release();
}

INSTANTIATE_TEST_SUITE_P(ShippedAngle, TrayPullTest,
    testing::Values(Pull{"StraightUp", 0, true}, Pull{"LeftAt35Degrees", -35, true}, Pull{"RightAt35Degrees", 35, true},
        Pull{"LeftAt45Degrees", -45, false}, Pull{"RightAt45Degrees", 45, false}, Pull{"Sideways", 90, false}),
    [](const testing::TestParamInfo<Pull>& info) { return info.param.name; });

} // namespace
