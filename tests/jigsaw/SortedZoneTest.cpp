#include "support/GameTest.h"
#include "support/Pointer.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"
#include "platform/input/Raycast.h"
#include "platform/input/ScreenSpace.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RecyclingList.h"
#include "support/PieceTesting.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float kSize = 100.0f;
// The test tray's slots: 144 units wide, side by side from the canvas's left
// edge, their centres at world y -500.
constexpr float kSlot = 144.0f;
constexpr float kSlotY = -500.0f;

} // namespace

// The test tray on the world root with the default tray record, filled with
// pieces of the real template.
class SortedZoneTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        DatabaseSource::Records records{{AssetTypeOf<SortedZoneConfig>().id, &config_}};
        Database::AddSource(std::make_shared<DatabaseSource>(records, DatabaseSource::LOW_PRIORITY));
        QString error;
        layout_ = Scene::Instantiate(QStringLiteral("Test/Tray"), Root(), &error);
        ASSERT_NE(layout_, nullptr) << error.toStdString();
        tray_ = layout_->findChild<SortedZone*>(QStringLiteral("tray"));
        ASSERT_NE(tray_, nullptr);
        list_ = tray_->ScrollView();
        ASSERT_NE(list_, nullptr);
        QObject::connect(list_, &RecyclingList::itemReloaded, [this] { ++reloads_; });
        Step();
    }

    QQuickItem* Named(const char* name) const { return layout_->findChild<QQuickItem*>(QString::fromUtf8(name)); }

    PieceView* MakePiece(int x, float size = kSize, QVector2D world = {})
    {
        PieceView* piece = InstantiatePiece(Root(), {x, 0}, size, 10);
        if (piece)
            SetWorldPosition(piece, world);
        return piece;
    }

    // `count` pieces added in cell order and laid out at once, as a new game does.
    std::vector<PieceView*> Fill(int count, float size = kSize)
    {
        std::vector<PieceView*> pieces;
        for (int i = 0; i < count; ++i) {
            pieces.push_back(MakePiece(i, size));
            tray_->AddItem(pieces.back());
        }
        tray_->Refresh();
        return pieces;
    }

    // The active slot standing for data index `index`.
    SortedZoneSlot* Slot(int index) const
    {
        for (SortedZoneSlot* slot : tray_->Slots()) {
            if (slot->Index() == index)
                return slot;
        }
        return nullptr;
    }

    PieceView* Shown(int index) const
    {
        SortedZoneSlot* slot = Slot(index);
        return slot ? slot->GetPieceView() : nullptr;
    }

    // Where the centre of data index `index`'s slot is while the list has not scrolled.
    static QVector2D SlotCentre(int index) { return {(float(index) + 0.5f) * kSlot - 360.0f, kSlotY}; }

    // A pointer at a world point of the test window, as the input layer hands it over.
    std::unique_ptr<PointerEvent> PointerAt(QVector2D world) const
    {
        auto event = std::make_unique<PointerEvent>();
        event->window = QuickWindow();
        event->position = WorldToScreen(QuickWindow(), world);
        event->pressPosition = event->position;
        return event;
    }

    // Every active slot shows the piece of its data index at its anchor's centre.
    void ExpectSlotsMatchTheList()
    {
        for (SortedZoneSlot* slot : tray_->Slots()) {
            PieceView* piece = slot->GetPieceView();
            SCOPED_TRACE(slot->Index());
            ASSERT_EQ(piece, tray_->FindPieceView(slot->Index()));
            EXPECT_EQ(piece->parentItem(), slot->Anchor());
            ExpectNear(LocalPosition(piece), {});
            ExpectNear(WorldPosition(piece), WorldPosition(slot));
        }
    }

    SortedZoneConfig config_;
    QQuickItem* layout_ = nullptr;
    SortedZone* tray_ = nullptr;
    RecyclingList* list_ = nullptr;
    int reloads_ = 0;
};

TEST_F(SortedZoneTest, AddedPiecesWaitHiddenUntilARefreshLaysThemOutAtOnce)
{
    PieceView* first = MakePiece(0, kSize, {100, 200});
    ASSERT_TRUE(first);
    tray_->AddItem(first);
    EXPECT_EQ(first->parentItem(), Named("invisibleGroup"));
    ExpectNear(WorldPosition(first), {100, 200});
    EXPECT_TRUE(tray_->Slots().empty());
    EXPECT_TRUE(tray_->ShouldRefresh());

    std::vector<PieceView*> pieces{first};
    for (int i = 1; i < 4; ++i) {
        pieces.push_back(MakePiece(i));
        tray_->AddItem(pieces.back());
    }
    tray_->Refresh();
    EXPECT_FALSE(tray_->ShouldRefresh());
    EXPECT_EQ(list_->count(), 4);
    EXPECT_EQ(tray_->PieceViews(), pieces);
    // Four of the list's six items stand for a piece; the others are switched off.
    ASSERT_EQ(tray_->Slots().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Shown(i), pieces[size_t(i)]);
        ExpectNear(WorldPosition(pieces[size_t(i)]), SlotCentre(i));
        EXPECT_FLOAT_EQ(LocalScale(pieces[size_t(i)]), 1.0f);
    }
    ExpectSlotsMatchTheList();
}

TEST_F(SortedZoneTest, TheSlotScalesItsAnchorSoAPieceAndHalfACellOfTabFit)
{
    struct Case {
        float pieceSize;
        float scale;
    };
    // The holder is 96 units wide, two thirds of the 144-unit slot.
    const Case cases[] = {{100, 0.64f}, {64, 1.0f}, {144, 96.0f / 216.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieceSize);
        PieceView* piece = MakePiece(0, c.pieceSize, {0, 300});
        ASSERT_TRUE(piece);
        auto* slot = qobject_cast<SortedZoneSlot*>(Scene::Instantiate(QStringLiteral("Pieces/SortedZoneSlot"), Root()));
        ASSERT_TRUE(slot);
        SetWorldPosition(slot, {-200, -100});

        slot->SetPieceView(piece);
        EXPECT_EQ(slot->GetPieceView(), piece);
        EXPECT_NEAR(LocalScale(slot->Anchor()), c.scale, 1e-4f);
        // Taken in where it was; ForcePosition then centres it with the piece at scale 1.
        ExpectNear(WorldPosition(piece), {0, 300});
        slot->ForcePosition();
        ExpectNear(WorldPosition(piece), {-200, -100});
        EXPECT_NEAR(WorldScale(piece) * c.pieceSize * 1.5f, float(slot->Anchor()->width()), 1e-3f);
        // Its picture, the cell and half a cell beyond each side, stays inside the slot's frame.
        auto* frame = slot->findChild<QQuickItem*>(QStringLiteral("SlotFrame"));
        ASSERT_TRUE(frame);
        EXPECT_LE(WorldScale(piece) * c.pieceSize * 2.0f, float(frame->width()));
        EXPECT_LE(WorldScale(piece) * c.pieceSize * 2.0f, float(frame->height()));
    }
}

TEST_F(SortedZoneTest, MoveOutClosesTheGapAndLeavesTheLastSlotEmptyUntilARefresh)
{
    const std::vector<PieceView*> p = Fill(4);
    PieceView *a = p[0], *b = p[1], *c = p[2], *d = p[3];
    tray_->AddIgnorePosition(b);
    SortedZoneSlot* bSlot = tray_->FindSlot(b);
    const int before = reloads_;

    tray_->MoveOut(b);
    EXPECT_EQ(tray_->PieceViews(), (std::vector<PieceView*>{a, c, d}));
    EXPECT_FALSE(tray_->IsContains(b));
    EXPECT_EQ(Shown(0), a);
    EXPECT_EQ(Shown(1), c);
    EXPECT_EQ(Shown(2), d);
    EXPECT_EQ(Shown(3), nullptr);
    EXPECT_EQ(list_->count(), 4);
    EXPECT_TRUE(tray_->ShouldRefresh());
    EXPECT_EQ(reloads_, before);
    // The dragged piece is still under its old slot, for the caller to take away.
    EXPECT_EQ(b->parentItem(), bSlot->Anchor());
    EXPECT_EQ(tray_->FindSlot(b), nullptr);

    // C and D start where they were and slide one slot towards the start.
    ExpectNear(WorldPosition(c), SlotCentre(2));
    RunFor(0.1f);
    EXPECT_LT(WorldPosition(c).x(), SlotCentre(2).x() - 1);
    EXPECT_GT(WorldPosition(c).x(), SlotCentre(1).x() + 1);
    RunFor(0.15f);
    ExpectNear(WorldPosition(c), SlotCentre(1));
    ExpectNear(WorldPosition(d), SlotCentre(2));
    EXPECT_EQ(d->parentItem(), Slot(2)->Anchor());

    // The end of the drag lays the tray out for its three pieces.
    tray_->Refresh();
    EXPECT_EQ(list_->count(), 3);
    EXPECT_EQ(tray_->Slots().size(), 3u);
    EXPECT_FALSE(tray_->ShouldRefresh());
}

// The piece of the last active slot has no slot behind it to take its place:
// its slot must still let it go, or the refresh at the end of the drag would
// pull the piece, lying in the free area by then, back under the tray.
TEST_F(SortedZoneTest, MoveOutOfTheLastSlotLeavesThatSlotEmpty)
{
    struct Case {
        const char* name;
        int count;
    };
    for (const Case& c : {Case{"last of four", 4}, Case{"the only one", 1}}) {
        SCOPED_TRACE(c.name);
        const std::vector<PieceView*> pieces = Fill(c.count);
        PieceView* last = pieces.back();
        tray_->AddIgnorePosition(last);

        tray_->MoveOut(last);
        EXPECT_EQ(tray_->FindSlot(last), nullptr);
        EXPECT_EQ(Shown(c.count - 1), nullptr);
        // Taken away by the caller, then the drag ends.
        SetParentKeepWorld(last, Root());
        tray_->RemoveIgnorePosition(last);
        tray_->Refresh();
        EXPECT_EQ(last->parentItem(), Root());
        EXPECT_EQ(list_->count(), c.count - 1);
        ExpectSlotsMatchTheList();

        const std::vector<PieceView*> left = tray_->PieceViews();
        for (PieceView* piece : left)
            tray_->RemoveItem(piece);
        tray_->Refresh();
    }
}

TEST_F(SortedZoneTest, MoveIntoAfterMoveOutInTheSameDragOpensTheGapWithoutReloading)
{
    const std::vector<PieceView*> p = Fill(4);
    PieceView *a = p[0], *b = p[1], *c = p[2], *d = p[3];
    tray_->AddIgnorePosition(b);
    tray_->MoveOut(b);
    RunFor(0.25f);
    // The piece went out with the pointer and comes back over slot 1.
    b->TransformParent(Root());
    SetWorldPosition(b, {-150, -300});
    const int before = reloads_;

    tray_->MoveInto(b, Slot(1));
    EXPECT_EQ(tray_->PieceViews(), p);
    EXPECT_FALSE(tray_->ShouldRefresh());
    EXPECT_EQ(reloads_, before);
    EXPECT_EQ(Shown(0), a);
    EXPECT_EQ(Shown(1), b);
    EXPECT_EQ(Shown(2), c);
    EXPECT_EQ(Shown(3), d);
    // B belongs to slot 1 but stays under the pointer.
    EXPECT_EQ(b->parentItem(), Slot(1)->Anchor());
    ExpectNear(WorldPosition(b), {-150, -300});

    RunFor(0.25f);
    ExpectNear(WorldPosition(c), SlotCentre(2));
    ExpectNear(WorldPosition(d), SlotCentre(3));
    ExpectNear(WorldPosition(b), {-150, -300});
    // Released, the dragged piece slides into its slot.
    tray_->RemoveIgnorePosition(b);
    Slot(1)->AnimMoveSmoothly();
    RunFor(0.25f);
    ExpectSlotsMatchTheList();
}

TEST_F(SortedZoneTest, MoveIntoFromTheFreeAreaReloadsWithPiecesSlidingApart)
{
    const std::vector<PieceView*> p = Fill(4);
    PieceView *a = p[0], *b = p[1], *c = p[2], *d = p[3];
    // X is dragged in from the free area, held by the pointer over slot 2.
    PieceView* x = MakePiece(9, kSize, {-50, -350});
    tray_->AddIgnorePosition(x);
    const int before = reloads_;

    tray_->MoveInto(x, Slot(2));
    EXPECT_EQ(tray_->PieceViews(), (std::vector<PieceView*>{a, b, x, c, d}));
    EXPECT_EQ(list_->count(), 5);
    EXPECT_FALSE(tray_->ShouldRefresh());
    EXPECT_GE(reloads_ - before, 5);
    EXPECT_EQ(Shown(2), x);
    EXPECT_EQ(Shown(3), c);
    EXPECT_EQ(Shown(4), d);
    // The dragged piece is only re-parented; the others slide from where they were.
    EXPECT_EQ(x->parentItem(), Slot(2)->Anchor());
    ExpectNear(WorldPosition(x), {-50, -350});
    ExpectNear(WorldPosition(c), SlotCentre(2));
    RunFor(0.1f);
    EXPECT_GT(WorldPosition(c).x(), SlotCentre(2).x() + 1);
    EXPECT_LT(WorldPosition(c).x(), SlotCentre(3).x() - 1);
    RunFor(0.15f);
    ExpectNear(WorldPosition(a), SlotCentre(0));
    ExpectNear(WorldPosition(b), SlotCentre(1));
    ExpectNear(WorldPosition(c), SlotCentre(3));
    ExpectNear(WorldPosition(d), SlotCentre(4));
    ExpectNear(WorldPosition(x), {-50, -350});

    // Later reloads place pieces at once again.
    tray_->RemoveIgnorePosition(x);
    tray_->RemoveItem(a);
    tray_->Refresh();
    ExpectSlotsMatchTheList();
}

TEST_F(SortedZoneTest, APiecePushedPastTheLastSlotByAReloadIsParked)
{
    const std::vector<PieceView*> p = Fill(10);
    PieceView* x = MakePiece(9, kSize, {-50, -350});
    tray_->AddIgnorePosition(x);
    tray_->MoveInto(x, Slot(2));
    // Entries 0..5 are in the window; the piece that stood for entry 5 is now entry 6.
    EXPECT_EQ(tray_->FindPieceView(6), p[5]);
    EXPECT_EQ(tray_->FindSlot(p[5]), nullptr);
    EXPECT_EQ(p[5]->parentItem(), Named("invisibleGroup"));
    EXPECT_TRUE(Named("holder")->childItems().isEmpty());
}

TEST_F(SortedZoneTest, SwapSlotCarriesTheDraggedPieceToTheSlotUnderThePointer)
{
    const std::vector<PieceView*> p = Fill(4);
    PieceView *a = p[0], *b = p[1], *c = p[2], *d = p[3];
    tray_->AddIgnorePosition(a);
    SetWorldPosition(a, {-20, -450}); // held by the pointer near slot 2

    tray_->SwapSlot(Slot(0), Slot(2));
    EXPECT_EQ(tray_->PieceViews(), (std::vector<PieceView*>{c, b, a, d}));
    EXPECT_EQ(Shown(0), c);
    EXPECT_EQ(Shown(2), a);
    EXPECT_EQ(a->parentItem(), Slot(2)->Anchor());
    ExpectNear(WorldPosition(a), {-20, -450});
    ExpectNear(WorldPosition(c), SlotCentre(2));
    RunFor(0.25f);
    ExpectNear(WorldPosition(c), SlotCentre(0));
    ExpectNear(WorldPosition(a), {-20, -450});
    EXPECT_FALSE(tray_->ShouldRefresh());
}

TEST_F(SortedZoneTest, LookupsOfPiecesAndMembership)
{
    const std::vector<PieceView*> p = Fill(4);
    struct Case {
        int index;
        PieceView* piece;
    };
    const Case cases[] = {{-1, nullptr}, {0, p[0]}, {3, p[3]}, {4, nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(tray_->FindPieceView(c.index), c.piece) << c.index;
    EXPECT_EQ(tray_->FindSlot(p[2]), Slot(2));

    PieceView* root = MakePiece(7);
    PieceView* member = MakePiece(8);
    EXPECT_TRUE(tray_->IsCanAdd(root));
    root->AddChild(member);
    EXPECT_FALSE(tray_->IsCanAdd(root));
    EXPECT_FALSE(tray_->IsContains(root));
    EXPECT_TRUE(tray_->IsContains(p[1]));
    EXPECT_EQ(tray_->FindSlot(root), nullptr);

    // Every occurrence goes.
    tray_->AddIgnorePosition(p[1]);
    tray_->AddIgnorePosition(p[1]);
    tray_->RemoveIgnorePosition(p[1]);
    EXPECT_TRUE(tray_->IgnorePosition().empty());

    tray_->Shuffle();
    std::vector<PieceView*> shuffled = tray_->PieceViews();
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<PieceView*> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);
}

TEST_F(SortedZoneTest, PointerLookupsUseTheSlotsRectanglesAndTheTraysRects)
{
    const std::vector<PieceView*> p = Fill(4);
    tray_->AddIgnorePosition(p[1]);
    tray_->MoveOut(p[1]); // slot 3 stands empty
    RunFor(0.25f);

    struct Case {
        QVector2D world;
        int slot; // -1: none
        PieceView* piece;
        bool canMoveOut;
        bool canMoveIn;
    };
    const Case cases[] = {
        {SlotCentre(2) + QVector2D(30, 60), 2, p[3], false, true},
        {SlotCentre(0), 0, p[0], false, true},
        {SlotCentre(3), 3, nullptr, false, true},
        {SlotCentre(4), -1, nullptr, false, true}, // a switched-off item
        {{0, -380}, -1, nullptr, false, true}, // inside the tray, above the list
        {{0, -300}, -1, nullptr, false, false}, // above the tray, inside moveOutRect
        {{0, 0}, -1, nullptr, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x() << ", " << c.world.y());
        const auto event = PointerAt(c.world);
        EXPECT_EQ(tray_->FindSlotAtPoint(*event), c.slot < 0 ? nullptr : Slot(c.slot));
        EXPECT_EQ(tray_->FindPieceViewAtPoint(*event), c.piece);
        EXPECT_EQ(tray_->CanMoveOut(*event), c.canMoveOut);
        EXPECT_EQ(tray_->CanMoveIn(*event), c.canMoveIn);
    }
}

TEST_F(SortedZoneTest, TheNearestSlotIsFoundAlongXAndTheEarliestReportedWinsATie)
{
    EXPECT_EQ(tray_->FindSlotNearPoint(*PointerAt({0, kSlotY})), nullptr);
    Fill(10);

    struct Case {
        float scroll;
        float x;
        int slot;
    };
    const Case cases[] = {
        {0, SlotCentre(3).x() + 10, 3},
        {0, SlotCentre(1).x() + kSlot / 2, 1}, // halfway between 1 and 2
        {0, -1000, 0},
        // Scrolled by one slot, the first item the list made now stands for
        // entry 6, at the far right: it reported in first, so it wins the tie
        // with entry 5.
        {kSlot, 360, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        list_->ScrollTo(c.scroll);
        // Far above the tray: only x counts.
        EXPECT_EQ(tray_->FindSlotNearPoint(*PointerAt({c.x, 400})), Slot(c.slot));
    }
}

TEST_F(SortedZoneTest, RefreshWithAnUnchangedCountDoesNothing)
{
    const std::vector<PieceView*> p = Fill(4);
    SetLocalPosition(p[0], {50, 50});
    const int before = reloads_;
    tray_->Refresh();
    tray_->RefreshSmoothly();
    EXPECT_EQ(reloads_, before);
    ExpectNear(LocalPosition(p[0]), {50, 50});
    EXPECT_EQ(p[0]->parentItem(), Slot(0)->Anchor());
}

TEST_F(SortedZoneTest, ScrollingRecyclesSlotsParkingPiecesThatLeaveAndShowingThoseThatCome)
{
    const std::vector<PieceView*> p = Fill(10);
    QQuickItem* hidden = Named("invisibleGroup");
    ASSERT_TRUE(hidden);

    list_->ScrollTo(2 * kSlot + 10);
    ExpectSlotsMatchTheList();
    for (int i : {0, 1}) {
        EXPECT_EQ(p[size_t(i)]->parentItem(), hidden) << i;
        EXPECT_EQ(tray_->FindSlot(p[size_t(i)]), nullptr) << i;
    }
    EXPECT_FLOAT_EQ(CanvasAlpha(hidden), 0.0f);
    EXPECT_EQ(Shown(7), p[7]);
    EXPECT_EQ(Shown(8), nullptr); // past the spare

    list_->ScrollTo(list_->MaxPosition());
    ExpectSlotsMatchTheList();
    EXPECT_EQ(Shown(9), p[9]);
    list_->ScrollTo(0);
    ExpectSlotsMatchTheList();
    EXPECT_EQ(Shown(0), p[0]);
    EXPECT_EQ(p[9]->parentItem(), hidden);
}

TEST_F(SortedZoneTest, PiecesOfSlotsTheListDropsSurviveParked)
{
    const std::vector<PieceView*> p = Fill(10);
    const QPointer<PieceView> fifth = p[5];
    // Narrower, the list needs four items (three in view and the spare) and deletes the rest.
    list_->setWidth(300);
    ASSERT_TRUE(fifth);
    EXPECT_EQ(fifth->parentItem(), Named("invisibleGroup"));
    EXPECT_EQ(tray_->Slots().size(), 4u);
    EXPECT_EQ(tray_->FindSlot(fifth.data()), nullptr);
    ExpectSlotsMatchTheList();

    // The tray still works on the slots that are left.
    tray_->AddIgnorePosition(p[0]);
    tray_->MoveOut(p[0]);
    EXPECT_EQ(Shown(0), p[1]);
    EXPECT_EQ(Shown(3), nullptr);
}

TEST_F(SortedZoneTest, APieceInATraySlotDoesNotCatchThePointer)
{
    const std::vector<PieceView*> p = Fill(4);
    const QPointF screen = WorldToScreen(QuickWindow(), SlotCentre(1));
    QQuickItem* hit = RaycastTopmost(QuickWindow(), ScreenToWindow(QuickWindow(), screen));
    ASSERT_TRUE(hit);
    for (QQuickItem* item = hit; item; item = item->parentItem())
        EXPECT_NE(item, p[1]);
    // A drag there goes to the tray's list, not to the piece's draggable.
    EXPECT_EQ(PointerDispatch::FindDragHandler(hit), list_);

    // A real drag over the pieces scrolls the tray (ten pieces are wider than the window).
    Fill(6);
    PointerInput input;
    input.Attach(QuickWindow());
    Pointer finger(QuickWindow(), Root(), Pointer::Device::Touch);
    finger.Press({600, 1140});
    Step();
    for (int x = 560; x >= 300; x -= 40) {
        finger.Move({qreal(x), 1140});
        Step();
    }
    finger.Release();
    EXPECT_GT(list_->position(), 100);
    // The pieces stayed in their slots.
    ASSERT_TRUE(tray_->FindSlot(p[1]));
    EXPECT_EQ(p[1]->parentItem(), tray_->FindSlot(p[1])->Anchor());
    input.Detach();
}
