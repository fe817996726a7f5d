#include "jigsaw/PlayScreenTest.h"

#include <ostream>
#include <string>

namespace {

struct ToleranceCase {
    const char* pattern;
    int number;
    float tolerance; // what the place and link rules must use
};

void PrintTo(const ToleranceCase& c, std::ostream* out)
{
    *out << c.pattern;
}

std::string ToleranceName(const testing::TestParamInfo<ToleranceCase>& info)
{
    return std::string("Pattern") + info.param.pattern;
}

// A game of each pattern on the real play screen, under a global tolerance of 20: the cuts
// with small cells carry their own.
class PatternToleranceTest : public PlayScreenTest, public testing::WithParamInterface<ToleranceCase> {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        UseNears({{1, 0}});
        ASSERT_FLOAT_EQ(detectNear.placePieceBufferSize, 20.0f);
        StartGame(QString::fromUtf8(GetParam().pattern), GetParam().number);
    }
};

} // namespace

TEST_P(PatternToleranceTest, PlacingAndLinkingUseThePatternsToleranceOrTheGlobalOne)
{
    const float d = GetParam().tolerance;
    EXPECT_FLOAT_EQ(Board()->DetectSize(), d);

    // Dropped by the finger just inside and just outside the tolerance of its cell.
    PieceView* inside = Piece(0, 0);
    DropAt(inside, CellWorld(inside) + QVector2D(d - 1.0f, 0.0f));
    EXPECT_TRUE(Board()->Contains(inside));
    PieceView* outside = Piece(GetParam().number - 1, GetParam().number - 1);
    DropAt(outside, CellWorld(outside) + QVector2D(0.0f, -d - 1.0f));
    EXPECT_FALSE(Board()->Contains(outside));

    // The near rule measures the other piece in the dropped one's frame, a cell to its right.
    const float p = Board()->PieceSize();
    PieceView* source = Lay(1, 1, {-150, -200});
    PieceView* dest = Lay(2, 1, {200, -300});
    for (const float off : {d - 0.5f, -d, d + 0.5f, -d - 0.5f}) {
        SetWorldPosition(dest, WorldPosition(source) + QVector2D(p + off, 0.0f));
        const bool near = -d <= off && off < d;
        EXPECT_EQ(view->DraggableObserver()->IsNear(source, dest), near) << off;
    }
}

INSTANTIATE_TEST_SUITE_P(PatternToleranceTest, PatternToleranceTest,
    testing::Values(
        ToleranceCase{"6_36", 6, 20.0f}, ToleranceCase{"10_100", 10, 20.0f}, ToleranceCase{"20_400", 20, 10.0f}),
    ToleranceName);
