#include "jigsaw/RestoredPlayScreenTest.h"

#include "platform/render/SpriteImage.h"

#include <algorithm>

namespace {

constexpr int kLeft = SpriteImage::Left;
constexpr int kRight = SpriteImage::Right;
constexpr int kTop = SpriteImage::Top;
constexpr int kBottom = SpriteImage::Bottom;
constexpr int kTopLeft = SpriteImage::TopLeft;
constexpr int kTopRight = SpriteImage::TopRight;
constexpr int kBottomLeft = SpriteImage::BottomLeft;
constexpr int kBottomRight = SpriteImage::BottomRight;

} // namespace

// The sides and corners of a piece drawn without a seam: those towards a true
// neighbour in its group, or towards a neighbour beside it on the board.
class PieceSeamsTest : public RestoredPlayScreenTest {
protected:
    // The piece and both its images (the picture and the shadow) carry `sides`.
    void ExpectSeams(int x, int y, int sides)
    {
        SCOPED_TRACE(testing::Message() << "piece " << x << "," << y);
        PieceView* piece = Piece(x, y);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->Seams(), sides);
        EXPECT_EQ(piece->MainImage()->Seams(), sides);
        auto* shadow = piece->property("shadowImage").value<SpriteImage*>();
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->Seams(), sides);
    }

    // Drops the piece with its root so that `resting` lies at `offset` in the root's frame.
    void DropBeside(PieceView* piece, PieceView* resting, QVector2D offset)
    {
        DropAt(piece, WorldPosition(resting) - offset);
    }
};

TEST_F(PieceSeamsTest, SidesJoinWhenNeighboursLinkAndWhenTheyLieSideBySideOnTheBoard)
{
    StartGame();
    PieceView* a = Lay(2, 3, {-150, -250});
    PieceView* b = Lay(3, 3, {150, -250});
    PieceView* above = Lay(2, 4, {-150, -100});
    PieceView* far = Lay(5, 5, {200, -100});
    ExpectSeams(2, 3, 0);

    // Dropped a little off the place beside its neighbour: the drop links them.
    DropBeside(a, b, {108, -12});
    ASSERT_EQ(a->Parent(), b);
    ExpectSeams(2, 3, kRight);
    ExpectSeams(3, 3, kLeft);
    // The piece above joins the left one and meets the right one at a corner.
    DropBeside(above, a, {7, -104});
    ASSERT_EQ(above->Root(), b);
    ExpectSeams(2, 3, kRight | kTop);
    ExpectSeams(3, 3, kLeft | kTopLeft);
    ExpectSeams(2, 4, kBottom | kBottomRight);
    ExpectSeams(5, 5, 0);

    // On the board: the group placed whole, then a lone neighbour beside it.
    DropAt(b, CellWorld(b) + QVector2D(6, -4));
    ASSERT_TRUE(Board()->Contains(a));
    ExpectSeams(2, 3, kRight | kTop);
    PieceView* left = Lay(1, 3, {-200, -250});
    DropAt(left, CellWorld(left));
    ASSERT_TRUE(Board()->Contains(left));
    ExpectSeams(1, 3, kRight | kTopRight);
    ExpectSeams(2, 3, kLeft | kRight | kTop);
    ExpectSeams(2, 4, kBottom | kBottomRight | kBottomLeft);
    // Placed near, but not beside: nothing joins.
    DropAt(far, CellWorld(far));
    ASSERT_TRUE(Board()->Contains(far));
    ExpectSeams(5, 5, 0);
    ExpectSeams(3, 3, kLeft | kTopLeft);
}

TEST_F(PieceSeamsTest, ARestoredGameJoinsItsGroupsAndItsBoard)
{
    const std::shared_ptr<PuzzleSave> save
        = MakeSave({PieceSave{{2, 3}, {-150, -250}, {{3, 3}, {2, 4}}}, PieceSave{{0, 0}, {150, -250}, {}}});
    for (const Vector2Int cell : {Vector2Int{4, 0}, Vector2Int{5, 0}, Vector2Int{5, 1}}) {
        save->sortZone.erase(std::find(save->sortZone.begin(), save->sortZone.end(), cell));
        save->boardZone.push_back(cell);
    }
    ASSERT_NO_FATAL_FAILURE(OpenRestored(save));
    RunFor(0.5f);

    ExpectSeams(2, 3, kRight | kTop);
    ExpectSeams(3, 3, kLeft | kTopLeft);
    ExpectSeams(2, 4, kBottom | kBottomRight);
    ExpectSeams(0, 0, 0);
    ExpectSeams(4, 0, kRight | kTopRight);
    ExpectSeams(5, 0, kLeft | kTop);
    ExpectSeams(5, 1, kBottom | kBottomLeft);
    ExpectSeams(1, 0, 0);
}
