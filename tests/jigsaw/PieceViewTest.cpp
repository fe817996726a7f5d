/*
 * Checks single pieces and the groups they form when joined. A group has one root with a flat list
 * of members, and the item tree mirrors it: members hang under the root's container and their
 * drags are forwarded to the root. Joining changes this structure at once, whereas the move into
 * place runs on the game clock, so the tests check links right away and positions after running
 * some time. Positions are in units with y up, and a member rests at its cell's distance from the
 * root's cell times the piece size.
 */
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "jigsaw/config/DevelopMode.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/PieceTesting.h"

#include <vector>

namespace {

// The side of one cell, and so the step between two neighbouring pieces at rest.
constexpr float kSize = 100.0f;

} // namespace

// Pieces built from the real template on the world root, each placed on screen
// at its cell so that joined pieces have somewhere to slide from.
class PieceViewTest : public GameTest {
protected:
    // Gives null when the template cannot be built, which the tests assert on before using the
    // piece. Without a position the piece lies at the world's origin, whatever its cell.
    PieceView* MakePiece(int x, int y, QVector2D world = {})
    {
        PieceView* piece = InstantiatePiece(Root(), {x, y}, kSize, 10);
        if (piece)
            SetWorldPosition(piece, world);
        return piece;
    }

    static QVector2D Anchor(PieceView* piece) { return piece->Draggable()->DragAnchor(); }
};

TEST_F(PieceViewTest, SetupNamesThePieceAfterItsCellAndSizesIt)
{
    PieceView* piece = MakePiece(3, 7);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->objectName(), QStringLiteral("3,7"));
    EXPECT_EQ(piece->FindName(), QStringLiteral("3,7"));
    EXPECT_EQ(piece->Number(), 10);
    EXPECT_EQ(piece->Position(), (Vector2Int{3, 7}));
    EXPECT_FLOAT_EQ(float(piece->width()), kSize);
    EXPECT_FLOAT_EQ(float(piece->height()), kSize);
    ASSERT_TRUE(piece->Draggable());
    EXPECT_EQ(piece->Draggable()->GetPieceView(), piece);
    EXPECT_TRUE(piece->Model().has_value());

    // Without a model record the cell is not part of the name.
    PieceView* bare = MakePiece(3, 7);
    ASSERT_TRUE(bare);
    // Empties the record and runs Setup again, since it is Setup that gives the name.
    bare->setProperty("model", QVariantMap());
    bare->Setup({3, 7}, kSize, 10);
    EXPECT_EQ(bare->objectName(), QStringLiteral("--"));
}

TEST_F(PieceViewTest, ASinglePieceIsAGroupOfOneAnchoredAtItsBottomEdge)
{
    PieceView* piece = MakePiece(4, 4);
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->IsRoot());
    EXPECT_EQ(piece->Root(), piece);
    EXPECT_EQ(piece->PieceViews(), (std::vector<PieceView*>{piece}));
    EXPECT_EQ(piece->Draggable()->Forward(), nullptr);
    // Nothing has been joined yet, so the anchor is asked for explicitly; in the tests below,
    // joining updates it by itself.
    piece->AdjustDragAnchor();
    ExpectNear(Anchor(piece), {0, -kSize * 0.5f});
}

TEST_F(PieceViewTest, JoiningASinglePieceSlidesItIntoPlaceOnTheGameClock)
{
    PieceView* a = MakePiece(1, 2, {0, 0});
    PieceView* b = MakePiece(2, 2, {300, 0});
    ASSERT_TRUE(a && b);
    // From here A is the root. The cells span columns 1 to 2 in row 2, so the anchor lies at 1.5 -
    // 1 = 0.5 cells right of A's middle and half a cell below it.
    a->AddChild(b);

    EXPECT_EQ(a->Children(), (std::vector<PieceView*>{b}));
    EXPECT_TRUE(a->IsContainChild(b));
    EXPECT_FALSE(b->IsContainChild(a));
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(b->Root(), a);
    EXPECT_FALSE(b->IsRoot());
    EXPECT_EQ(b->PieceViews(), (std::vector<PieceView*>{a, b})); // the root first, even asked of the member
    EXPECT_EQ(b->Draggable()->Forward(), a->Draggable());
    EXPECT_EQ(b->parentItem(), a->ChildTransform());
    ExpectNear(Anchor(a), {0.5f * kSize, -0.5f * kSize});

    // It keeps its place on screen at first, then eases (not snapping) to one cell right of A.
    ExpectNear(WorldPosition(b), {300, 0});
    // B has 300 to 100 to go, and after 0.1 s it must be strictly between the two. With the
    // further 0.15 s it has had 0.25 s, more than the default move time of 0.2 s.
    RunFor(0.1f);
    const float halfway = LocalPosition(b).x();
    EXPECT_GT(halfway, 100.5f);
    EXPECT_LT(halfway, 299.5f);
    RunFor(0.15f);
    ExpectNear(LocalPosition(b), {kSize, 0});

    // Moving the root moves the group.
    SetWorldPosition(a, {-200, 50});
    // B was not touched: its local (100, 0) under the root at (-200, 50) gives (-100, 50).
    ExpectNear(WorldPosition(b), {-100, 50});
}

TEST_F(PieceViewTest, JoiningGroupsKeepsOneRootAndAFlatMemberList)
{
    PieceView* a = MakePiece(1, 1, {0, 0});
    PieceView* b = MakePiece(2, 1, {100, 0});
    PieceView* c = MakePiece(1, 3, {-250, 300});
    PieceView* d = MakePiece(2, 3, {-150, 300});
    ASSERT_TRUE(a && b && c && d);
    a->AddChild(b);
    c->AddChild(d);
    // Lets the slides of both pairs finish first, so D starts the next join at rest beside its old
    // root C.
    RunFor(0.25f);
    ExpectNear(LocalPosition(d), {kSize, 0});

    a->AddChild(d); // a member stands for its whole group: its root joins first
    EXPECT_EQ(a->Children(), (std::vector<PieceView*>{b, c, d}));
    EXPECT_EQ(c->Parent(), a);
    EXPECT_EQ(d->Parent(), a); // never the old root
    EXPECT_TRUE(c->Children().empty());
    EXPECT_EQ(c->ChildrenCount(), 0);
    EXPECT_EQ(d->Draggable()->Forward(), a->Draggable());
    EXPECT_EQ(c->Draggable()->Forward(), a->Draggable());
    EXPECT_EQ(c->parentItem(), a->ChildTransform());
    EXPECT_EQ(d->parentItem(), a->ChildTransform());
    // Cells x 1..2, y 1..3 around root (1, 1): middle 1.5, bottom edge 0.5.
    ExpectNear(Anchor(a), {0.5f * kSize, -0.5f * kSize});

    RunFor(0.25f);
    // C is cell (1, 3) and the root is (1, 1): no columns and two rows away, so (0, 200). D, one
    // column further right, rests at (100, 200).
    ExpectNear(LocalPosition(c), {0, 2 * kSize});
    ExpectNear(LocalPosition(d), {kSize, 2 * kSize});
    EXPECT_FLOAT_EQ(float(d->z()), 0.0f);

    // Joining a piece of the same group again changes nothing.
    a->AddChild(b);
    // Neither a second entry for B nor a new order.
    EXPECT_EQ(a->Children(), (std::vector<PieceView*>{b, c, d}));
}

TEST_F(PieceViewTest, TheDragAnchorIsTheMiddleOfTheBottomEdgeOfTheGroupsCells)
{
    struct Case {
        Vector2Int root;
        std::vector<Vector2Int> members;
        QVector2D anchor; // grid units relative to the root
    };
    // In the first case the cells cover columns 1 to 2 and rows 1 to 2. The middle column is 1.5
    // and the bottom edge 1 - 0.5 = 0.5; less the root's (1, 2) that gives (0.5, -1.5). A member
    // may lie below or left of the root, so the root's own cell does not decide the edge.
    const std::vector<Case> cases = {
        {{1, 2}, {{1, 1}, {2, 1}}, {0.5f, -1.5f}},
        {{0, 0}, {{1, 0}, {2, 0}}, {1.0f, -0.5f}},
        {{5, 5}, {{4, 6}, {6, 7}}, {0.0f, -0.5f}}, // the root is the lowest row and the middle column
        {{3, 3}, {{2, 2}}, {-0.5f, -1.5f}},
    };
    for (const Case& c : cases) {
        PieceView* root = MakePiece(c.root.x, c.root.y);
        ASSERT_TRUE(root);
        // No time is run here: the anchor follows from the cells, not from where the members are
        // on their way.
        for (const Vector2Int cell : c.members)
            root->AddChild(MakePiece(cell.x, cell.y));
        SCOPED_TRACE(root->objectName().toStdString());
        ExpectNear(Anchor(root), c.anchor * kSize);
    }
}

TEST_F(PieceViewTest, SmoothMovesTakeTheTraysSmoothlyTime)
{
    SortedZoneConfig tray;
    tray.smoothlyTime = 0.5f;
    DatabaseSource::Records records;
    // The source keeps a pointer to the local `tray`, so the database is cleared before the test
    // returns.
    records.emplace(AssetTypeOf<SortedZoneConfig>().id, &tray);
    Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::LOW_PRIORITY));
    EXPECT_FLOAT_EQ(PieceView::Smoothly(), 0.5f);

    PieceView* piece = MakePiece(0, 0, {0, 0});
    ASSERT_TRUE(piece);
    auto* box = new QQuickItem(Root());
    box->setSize({200, 200});
    SetWorldPosition(box, {100, 100});
    // The box lies at (100, 100) and the piece at the origin, so keeping its place on screen makes
    // its local position (-100, -100) before it starts to move.
    piece->TransformParentSmoothly(box, {0, 0});
    ExpectNear(LocalPosition(piece), {-100, -100});
    // With the default of 0.2 s the move would be over by now; still being on the way proves that
    // the configured 0.5 s is used.
    RunFor(0.3f);
    EXPECT_GT(LocalPosition(piece).x(), -99.0f);
    EXPECT_LT(LocalPosition(piece).x(), -1.0f);
    RunFor(0.25f);
    ExpectNear(LocalPosition(piece), {0, 0});
    // Also takes the tray's record away, which shows the fallback of 0.2 s.
    Database::Clear();
    EXPECT_FLOAT_EQ(PieceView::Smoothly(), 0.2f);
}

TEST_F(PieceViewTest, ReparentingKeepsWorldPlacementAndScales)
{
    PieceView* piece = MakePiece(0, 0, {40, -60});
    ASSERT_TRUE(piece);
    auto* half = new QQuickItem(Root());
    half->setSize({300, 300});
    SetWorldPosition(half, {100, 100});
    SetLocalScale(half, 0.5f);

    // Under a parent at half scale the piece needs a local scale of 2 to stay at world scale 1.
    piece->TransformParent(half);
    EXPECT_EQ(piece->parentItem(), half);
    ExpectNear(WorldPosition(piece), {40, -60});
    EXPECT_NEAR(WorldScale(piece), 1.0f, 1e-4f);

    piece->TransformParent(Root(), {10, 20}); // the local position is set at once
    ExpectNear(LocalPosition(piece), {10, 20});

    // Starts from that same local scale of 2, so nothing jumps on screen, and eases to the local
    // scale given.
    piece->TransformParentWithScaleSmoothly(half, 0.25f);
    EXPECT_NEAR(LocalScale(piece), 2.0f, 1e-4f);
    RunFor(0.25f);
    EXPECT_NEAR(LocalScale(piece), 0.25f, 1e-4f);
    // Goes back to a local scale of 1, not a world scale: under the half-size parent the piece
    // then shows at half size.
    piece->SmoothlyScale();
    RunFor(0.25f);
    EXPECT_NEAR(LocalScale(piece), 1.0f, 1e-4f);
}

TEST_F(PieceViewTest, DraggableKeepsItsLiftAndPlacesItsAnchor)
{
    PieceView* piece = MakePiece(0, 0);
    ASSERT_TRUE(piece);
    Draggable* drag = piece->Draggable();
    EXPECT_FLOAT_EQ(drag->Offset(), 0.0f);
    drag->SetOffsetDrag(48.0f);
    EXPECT_FLOAT_EQ(drag->Offset(), 48.0f);
    EXPECT_EQ(drag->shiftPosition, QVector2D());
    drag->AdjustDragAnchor({12, -34});
    ExpectNear(drag->DragAnchor(), {12, -34});
    // The plain sum holds because the piece is unscaled; the anchor is a local point, kept
    // relative to the piece.
    ExpectNear(drag->DragAnchorWorld(), WorldPosition(piece) + QVector2D(12, -34));
}

TEST_F(PieceViewTest, DevelopModeShowsTheNameOnlyWhenOn)
{
    PieceView* piece = MakePiece(3, 7);
    ASSERT_TRUE(piece);
    piece->DevelopMode();
    // The label is built only when develop mode first shows it.
    EXPECT_FALSE(qvariant_cast<QQuickItem*>(piece->property("debugLabel")));
    // The switch alone changes nothing on a piece; each piece has to be told by another
    // DevelopMode call. It is global, so it is turned off again below.
    DevelopMode::SetEnable(true);
    piece->DevelopMode();
    QQuickItem* debug = qvariant_cast<QQuickItem*>(piece->property("debugLabel"));
    ASSERT_TRUE(debug);
    EXPECT_TRUE(ActiveSelf(debug));
    EXPECT_EQ(debug->parentItem(), piece);
    EXPECT_EQ(debug->property("text").toString(), QStringLiteral("3,7"));
    DevelopMode::SetEnable(false);
    piece->DevelopMode();
    // The label is kept once built, and only made inactive.
    EXPECT_FALSE(ActiveSelf(debug));
}
