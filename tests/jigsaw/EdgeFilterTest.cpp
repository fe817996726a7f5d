#include "jigsaw/PlayScreenTest.h"

#include "jigsaw/zones/EdgePiece.h"
#include "platform/ui/RecyclingList.h"

#include <gmock/gmock.h>

#include <QPointer>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

using testing::Contains;
using testing::Not;

namespace {

// One move of a script, naming pieces by their cells.
struct Move {
    enum Kind { Out, Place, Into, Filter };
    Kind kind;
    Vector2Int piece{};
    QVector2D spot{}; // Out: where the piece is laid down, world
    Vector2Int before{}; // Into: the tray piece whose slot it is dropped on
};

Move TakeOut(Vector2Int piece, QVector2D spot)
{
    return {Move::Out, piece, spot};
}
Move PlaceOnCell(Vector2Int piece)
{
    return {Move::Place, piece};
}
Move DropBefore(Vector2Int piece, Vector2Int before)
{
    return {Move::Into, piece, {}, before};
}
Move TapFilter()
{
    return {Move::Filter};
}

// Where every piece is: the board's list, the tray's full order, and each free group.
struct Zones {
    std::vector<Vector2Int> board;
    std::vector<Vector2Int> tray;
    std::vector<std::vector<Vector2Int>> free; // root first, then its members
    std::vector<QVector2D> freeSpots; // each root's world position

    friend void PrintTo(const Zones& zones, std::ostream* os)
    {
        const auto cells = [os](const std::vector<Vector2Int>& list) {
            for (const Vector2Int& c : list)
                *os << '(' << c.x << ',' << c.y << ')';
        };
        *os << "board ";
        cells(zones.board);
        *os << " tray ";
        cells(zones.tray);
        *os << " free";
        for (const auto& group : zones.free) {
            *os << " [";
            cells(group);
            *os << ']';
        }
    }
};

} // namespace

// The tray's edge filter on the real play screen: the finger taps the control
// by the tray and carries pieces as a player does.
class EdgeFilterTest : public PlayScreenTest {
protected:
    void SetUp() override
    {
        PlayScreenTest::SetUp();
        UseNears({{0, 1}, {1, 0}, {0, -1}, {-1, 0}});
    }

    // A fresh play screen of the same game, the tray in grid order.
    void RestartGame()
    {
        ASSERT_NO_FATAL_FAILURE(ReplacePlayScreen());
        StartGame();
    }

    QQuickItem* FilterButton() const { return view->findChild<QQuickItem*>(QStringLiteral("EdgeFilterButton")); }

    void TapFilterButton()
    {
        QQuickItem* button = FilterButton();
        ASSERT_TRUE(button);
        finger->Click(button->mapToItem(Root(), QPointF(button->width() / 2, button->height() / 2)));
        RunFor(0.3f);
    }

    // Carries a free piece above the slot of `before`, then down into it, and lets go.
    void DropIntoSlotOf(PieceView* piece, PieceView* before)
    {
        SortedZoneSlot* slot = Tray()->FindSlot(before);
        ASSERT_TRUE(slot) << "the tray shows the piece to drop before";
        const QVector2D target = WorldPosition(slot);
        Grab(piece);
        MovePointer({target.x(), -360.0f});
        MovePointer(target);
        RunFor(0.3f);
        Release();
        RunFor(0.5f);
    }

    // Pulls the piece straight up, clear of the tray (a tray piece carried
    // sideways inside it would change places with the slots it passes), then
    // carries it to `world` and lets go.
    void Carry(PieceView* piece, QVector2D world)
    {
        Grab(piece, 200.0f);
        MoveHeldTo(piece->Root(), world);
        RunFor(0.3f);
        Release();
        RunFor(0.5f);
    }

    void Play(const Move& move)
    {
        PieceView* piece = Piece(move.piece.x, move.piece.y);
        switch (move.kind) {
        case Move::Out: Carry(piece, move.spot); break;
        case Move::Place: Carry(piece, CellWorld(piece)); break;
        case Move::Into: DropIntoSlotOf(piece, Piece(move.before.x, move.before.y)); break;
        case Move::Filter: TapFilterButton(); break;
        }
    }

    Zones Read() const
    {
        Zones zones;
        for (const PieceView* piece : Board()->PieceViews())
            zones.board.push_back(piece->Position());
        for (const PieceView* piece : Tray()->PieceViews())
            zones.tray.push_back(piece->Position());
        for (PieceView* piece : Free()->PieceViews()) {
            if (piece->Root() != piece)
                continue;
            std::vector<Vector2Int> group{piece->Position()};
            for (const PieceView* member : piece->Children())
                group.push_back(member->Position());
            zones.free.push_back(group);
            zones.freeSpots.push_back(WorldPosition(piece));
        }
        return zones;
    }

    // What the tray's slots show, in data index order.
    std::vector<Vector2Int> Shown() const
    {
        std::vector<Vector2Int> cells;
        for (const PieceView* piece : Tray()->ShownPieces())
            cells.push_back(piece->Position());
        return cells;
    }
};

TEST_F(EdgeFilterTest, TheSameMovesWithTheFilterSwitchedBetweenThemEndInTheSameZones)
{
    const QVector2D a(-250, -250);
    // The first row and (0, 1) go first, so that inner pieces lead the tray
    // and the filtered slots stand for other places of the full order.
    const std::vector<Move> script{TapFilter(), PlaceOnCell({0, 0}), TakeOut({1, 0}, a),
        TakeOut({2, 0}, a + QVector2D(100, 0)), TapFilter(), PlaceOnCell({3, 0}), TapFilter(), PlaceOnCell({4, 0}),
        TapFilter(), PlaceOnCell({5, 0}), TapFilter(), PlaceOnCell({0, 1}), TapFilter(), TakeOut({2, 1}, {-50, -250}),
        TakeOut({5, 1}, {150, -250}), TapFilter(), DropBefore({2, 1}, {0, 2}), DropBefore({5, 1}, {0, 2}), TapFilter(),
        PlaceOnCell({1, 0}), TapFilter(), TakeOut({5, 1}, {150, -250}), TapFilter()};

    StartGame();
    for (const Move& move : script) {
        if (move.kind != Move::Filter)
            Play(move);
    }
    const Zones unfiltered = Read();
    ASSERT_FALSE(Tray()->EdgesOnly());

    RestartGame();
    for (const Move& move : script)
        Play(move);
    const Zones toggled = Read();

    EXPECT_EQ(toggled.board, unfiltered.board);
    EXPECT_EQ(toggled.tray, unfiltered.tray);
    EXPECT_EQ(toggled.free, unfiltered.free);
    ASSERT_EQ(toggled.freeSpots.size(), unfiltered.freeSpots.size());
    for (std::size_t i = 0; i < toggled.freeSpots.size(); ++i)
        ExpectNear(toggled.freeSpots[i], unfiltered.freeSpots[i], 0.5f);
    // The script did what it says: a join placed with the others, an inner
    // and an edge piece let back in, one left out.
    EXPECT_EQ(unfiltered.board, (std::vector<Vector2Int>{{0, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}, {1, 0}, {2, 0}}));
    EXPECT_EQ(std::vector<Vector2Int>(unfiltered.tray.begin(), unfiltered.tray.begin() + 6),
        (std::vector<Vector2Int>{{1, 1}, {3, 1}, {4, 1}, {2, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(unfiltered.free, (std::vector<std::vector<Vector2Int>>{{{5, 1}}}));
    EXPECT_FALSE(Tray()->EdgesOnly());
    EXPECT_EQ(Tray()->ShownPieces(), Tray()->PieceViews()) << "off again, every piece shows in its order";
}

TEST_F(EdgeFilterTest, TheFilteredTrayShowsEdgePiecesOnlyAndTakesAnInnerPieceIntoItsHiddenOrder)
{
    StartGame();
    PieceView* inner = Lay(2, 3, {-50, -250});
    TapFilterButton();
    ASSERT_TRUE(Tray()->EdgesOnly());

    // 6 x 6 has 20 edge pieces, all in the slots' list in grid order.
    std::vector<Vector2Int> edges;
    for (const PieceView* piece : Tray()->PieceViews()) {
        if (IsEdgePiece(*piece))
            edges.push_back(piece->Position());
    }
    EXPECT_EQ(edges.size(), 20u);
    EXPECT_EQ(Shown(), edges);
    EXPECT_EQ(Tray()->ScrollView()->count(), 20);
    for (SortedZoneSlot* slot : Tray()->Slots()) {
        ASSERT_TRUE(slot->GetPieceView());
        EXPECT_TRUE(IsEdgePiece(*slot->GetPieceView()));
    }

    // Dropped on the slot of (3, 0), the inner piece is accepted, lands before
    // (3, 0) in the full order, and leaves the slots once let go.
    const std::size_t full = Tray()->PieceViews().size();
    DropIntoSlotOf(inner, Piece(3, 0));
    EXPECT_TRUE(Tray()->IsContains(inner));
    EXPECT_FALSE(Free()->IsContains(inner));
    EXPECT_EQ(Tray()->PieceViews().size(), full + 1);
    EXPECT_EQ(Tray()->PieceViews()[3], inner);
    EXPECT_EQ(Tray()->PieceViews()[4], Piece(3, 0));
    EXPECT_THAT(Tray()->ShownPieces(), Not(Contains(inner)));
    EXPECT_EQ(Shown(), edges);
    EXPECT_EQ(Tray()->FindSlot(inner), nullptr);
    EXPECT_THAT(Tray()->IgnorePosition(), testing::IsEmpty());

    TapFilterButton();
    EXPECT_EQ(Tray()->ShownPieces(), Tray()->PieceViews());
    EXPECT_EQ(Tray()->ScrollView()->count(), int(full + 1));
}

// Pulled out of the filtered tray and let back in within one drag, an edge
// piece goes in before the piece whose slot it is dropped on, the inner
// pieces hidden between them keeping their places in the full order.
TEST_F(EdgeFilterTest, APieceTakenOutAndLetBackInOneDragKeepsTheHiddenOrder)
{
    StartGame();
    for (int x = 1; x < 6; ++x)
        Lay(x, 0, {-300.0f + 110.0f * float(x), -250});
    TapFilterButton();
    const std::vector<Vector2Int> before = Shown();
    ASSERT_EQ(std::vector<Vector2Int>(before.begin(), before.begin() + 5),
        (std::vector<Vector2Int>{{0, 0}, {0, 1}, {5, 1}, {0, 2}, {5, 2}}));

    PieceView* piece = Piece(0, 1);
    Grab(piece, 200.0f);
    ASSERT_FALSE(Tray()->IsContains(piece)) << "out of the tray";
    SortedZoneSlot* slot = Tray()->FindSlot(Piece(0, 2));
    ASSERT_TRUE(slot);
    const QVector2D target = WorldPosition(slot);
    MovePointer({target.x(), -360.0f});
    MovePointer(target);
    RunFor(0.3f);
    Release();
    RunFor(0.5f);

    const std::vector<Vector2Int> expected{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {0, 1}, {0, 2}};
    std::vector<Vector2Int> full;
    for (const PieceView* p : Tray()->PieceViews())
        full.push_back(p->Position());
    EXPECT_EQ(std::vector<Vector2Int>(full.begin(), full.begin() + 8), expected);
    const std::vector<Vector2Int> after = Shown();
    EXPECT_EQ(std::vector<Vector2Int>(after.begin(), after.begin() + 4),
        (std::vector<Vector2Int>{{0, 0}, {5, 1}, {0, 1}, {0, 2}}));
    EXPECT_EQ(Tray()->ScrollView()->count(), int(Tray()->ShownPieces().size()));
    for (SortedZoneSlot* shown : Tray()->Slots()) {
        ASSERT_TRUE(shown->GetPieceView());
        EXPECT_EQ(shown->GetPieceView(), Tray()->FindPieceView(shown->Index())) << "slot " << shown->Index();
        ExpectNear(LocalPosition(shown->GetPieceView()), {0, 0});
    }
}
