#include "support/GameTest.h"
#include "support/Pointer.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/drag/DraggableObserver.h"
#include "jigsaw/drag/SortedZoneSwitchDrag.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RecyclingList.h"
#include "support/PieceTesting.h"

#include <string>
#include <vector>

namespace {

using Device = Pointer::Device;

constexpr int kPieces = 8;
// Slots are 144 wide with 40 between them, centred at y 1140 of the canvas.
constexpr qreal kStride = 184;
constexpr qreal kTrayY = 1140;

QPointF SlotCentre(int slot)
{
    return {72 + kStride * slot, kTrayY};
}

// Notes the calls a piece's draggable hands on, with the piece that got them.
class JournalObserver : public DraggableObserver {
public:
    std::vector<std::pair<std::string, PieceView*>> calls;

    void OnDrag(Draggable& draggable, PointerEvent&) override { Note("drag", draggable); }
    void OnBeginDrag(Draggable& draggable, PointerEvent&) override { Note("begin", draggable); }
    void OnEndDrag(Draggable& draggable, PointerEvent&) override { Note("end", draggable); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.first);
        return names;
    }

private:
    void Note(const char* call, Draggable& draggable) { calls.emplace_back(call, draggable.GetPieceView()); }
};

} // namespace

// A real tray of pieces from the real templates under a switch surface, driven
// through the pointer input with a drag threshold of 0: a drag begins at the
// first motion, so travels of a fraction of a unit can be told apart. Canvas
// units are world units here.
class SortedZoneSwitchDragTest : public GameTest, public testing::WithParamInterface<Device> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input_.Attach(QuickWindow());
        input_.SetDragThreshold(0);
        pointer_ = std::make_unique<Pointer>(QuickWindow(), Root(), GetParam());
        QString error;
        layout_ = Scene::Instantiate(QStringLiteral("Test/SwitchTray"), Root(), &error);
        ASSERT_NE(layout_, nullptr) << error.toStdString();
        tray_ = layout_->findChild<SortedZone*>(QStringLiteral("tray"));
        list_ = layout_->findChild<RecyclingList*>(QStringLiteral("list"));
        switch_ = layout_->findChild<SortedZoneSwitchDrag*>(QStringLiteral("switch"));
        ASSERT_TRUE(tray_ && list_ && switch_);
        for (int i = 0; i < kPieces; ++i) {
            PieceView* piece = InstantiatePiece(Root(), {i, 0}, 100, kPieces);
            ASSERT_NE(piece, nullptr);
            piece->AdjustDragAnchor();
            piece->Draggable()->SetOffsetDrag(100);
            piece->Draggable()->AddObserver(&observer_);
            tray_->AddItem(piece);
        }
        tray_->Refresh();
        Step();
        ASSERT_EQ(tray_->FindSlot(tray_->FindPieceView(1)), Slot(1));
    }

    void TearDown() override
    {
        pointer_.reset();
        input_.Detach();
        GameTest::TearDown();
    }

    SortedZoneSlot* Slot(int index) const
    {
        for (SortedZoneSlot* slot : tray_->Slots()) {
            if (slot->Index() == index)
                return slot;
        }
        return nullptr;
    }

    PointerEvent* Gesture() const { return input_.Gesture(GetParam() == Device::Mouse ? -1 : 1); }

    // Presses at `at` and begins the drag with a first tiny motion; the travel is counted from there.
    void BeginDrag(QPointF at)
    {
        pointer_->Press(at);
        start_ = at + QPointF(0.01, 0);
        pointer_->Move(start_);
        Step();
    }

    // Moves to the drag's start plus `travel` in world units (y up) and lets a frame pass.
    void Travel(QPointF travel)
    {
        pointer_->Move(start_ + QPointF(travel.x(), -travel.y()));
        Step();
    }

    PointerInput input_;
    std::unique_ptr<Pointer> pointer_;
    QQuickItem* layout_ = nullptr;
    SortedZone* tray_ = nullptr;
    RecyclingList* list_ = nullptr;
    SortedZoneSwitchDrag* switch_ = nullptr;
    JournalObserver observer_;
    QPointF start_;
};

TEST_P(SortedZoneSwitchDragTest, TheFirstTravelDecidesBetweenThePieceAndTheScrollList)
{
    enum class Target { Piece, List, Nothing };
    struct Case {
        QPointF travel;
        Target target;
    };
    const Case cases[] = {
        {{0.02, 0.2}, Target::Piece}, // within 10 degrees of vertical
        {{-0.02, -0.2}, Target::Piece}, // downwards too
        {{0.0330, 0.1973}, Target::Piece}, // 9.5 degrees from vertical
        {{0.0364, 0.1966}, Target::List}, // 10.5 degrees from vertical
        {{0.1, 0.2}, Target::List},
        {{0.2, 0.0}, Target::List},
        {{0.0, -0.09}, Target::Nothing}, // too short either way
        {{0.05, 0.05}, Target::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "travel " << c.travel.x() << ", " << c.travel.y());
        observer_.calls.clear();
        PieceView* piece = tray_->FindPieceView(1);
        BeginDrag(SlotCentre(1));
        ASSERT_TRUE(Gesture());
        EXPECT_EQ(Gesture()->pointerDrag, switch_);
        EXPECT_TRUE(switch_->IsDeciding());

        Travel(c.travel);
        switch (c.target) {
        case Target::Piece:
            EXPECT_EQ(Gesture()->pointerDrag, piece->Draggable());
            EXPECT_EQ(observer_.Names(), std::vector<std::string>{"begin"});
            EXPECT_EQ(observer_.calls.front().second, piece);
            break;
        case Target::List:
            EXPECT_EQ(Gesture()->pointerDrag, list_);
            EXPECT_TRUE(observer_.calls.empty());
            break;
        case Target::Nothing:
            EXPECT_EQ(Gesture()->pointerDrag, switch_);
            EXPECT_TRUE(switch_->IsDeciding());
            EXPECT_TRUE(observer_.calls.empty());
            break;
        }
        EXPECT_EQ(switch_->IsDeciding(), c.target == Target::Nothing);
        pointer_->Release();
        EXPECT_FALSE(switch_->IsDeciding());
        RunFor(0.5f);
        // The tray as it was, for the next case.
        list_->ScrollTo(0);
        tray_->FindSlot(piece)->ForcePosition();
    }
}

TEST_P(SortedZoneSwitchDragTest, TheDecisionUsesTheTraysConfiguration)
{
    SortedZoneConfig config;
    config.verticalDragAngle = 60;
    config.verticalMagnitude = 1;
    config.horizontalMagnitude = 2;
    DatabaseSource::Records records;
    records.emplace(AssetTypeOf<SortedZoneConfig>().id, &config);
    Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::LOW_PRIORITY));

    // 26.6 degrees from vertical is within 30; a travel of 0.45 is below both magnitudes.
    BeginDrag(SlotCentre(1));
    Travel({0.2, 0.4});
    EXPECT_EQ(Gesture()->pointerDrag, switch_);
    Travel({0.5, 1.0});
    EXPECT_EQ(Gesture()->pointerDrag, tray_->FindPieceView(1)->Draggable());
    pointer_->Release();

    // Sideways, 1.5 is long enough to take a piece but not to scroll.
    BeginDrag(SlotCentre(2));
    Travel({1.5, 0});
    EXPECT_EQ(Gesture()->pointerDrag, switch_);
    Travel({2.5, 0});
    EXPECT_EQ(Gesture()->pointerDrag, list_);
    pointer_->Release();
}

TEST_P(SortedZoneSwitchDragTest, LiftingTheFingerBeforeADecisionEndsItWithNoTarget)
{
    const QVector2D piecePlace = WorldPosition(tray_->FindPieceView(2));
    BeginDrag(SlotCentre(2));
    Travel({0.05, 0.05});
    RunFrames(5);
    EXPECT_TRUE(switch_->IsDeciding());
    pointer_->Release();
    EXPECT_FALSE(switch_->IsDeciding());
    RunFor(0.5f);
    EXPECT_TRUE(observer_.calls.empty());
    EXPECT_DOUBLE_EQ(list_->position(), 0);
    EXPECT_EQ(WorldPosition(tray_->FindPieceView(2)), piecePlace);
}

TEST_P(SortedZoneSwitchDragTest, AfterTakingThePieceTheRestOfTheGestureMovesIt)
{
    PieceView* piece = tray_->FindPieceView(1);
    BeginDrag(SlotCentre(1));
    Travel({0.02, 0.2});
    ASSERT_EQ(Gesture()->pointerDrag, piece->Draggable());
    const QVector2D grab = piece->Draggable()->beginDragPoint;

    // Sideways now: the decision stands, the piece follows and the tray stays.
    pointer_->Move({400, 700});
    RunFor(0.3f);
    pointer_->Move({500, 600});
    const QVector2D pointer(500 - 360, 640 - 600);
    EXPECT_NEAR(WorldPosition(piece).x(), pointer.x() - grab.x(), 0.05f);
    EXPECT_NEAR(WorldPosition(piece).y(), pointer.y() - grab.y() + piece->Draggable()->shiftPosition.y(), 0.05f);
    EXPECT_GT(piece->Draggable()->shiftPosition.y(), 0);
    EXPECT_DOUBLE_EQ(list_->position(), 0);
    pointer_->Release();
    EXPECT_EQ(observer_.Names().front(), "begin");
    EXPECT_EQ(observer_.Names().back(), "end");
    EXPECT_EQ(observer_.Names().size(), 4u);
}

TEST_P(SortedZoneSwitchDragTest, AfterChoosingToScrollTheListKeepsScrollingFromThere)
{
    const QVector2D piecePlace = WorldPosition(tray_->FindPieceView(2));
    BeginDrag(SlotCentre(2));
    Travel({-0.1, 0.2});
    ASSERT_EQ(Gesture()->pointerDrag, list_);
    EXPECT_DOUBLE_EQ(list_->position(), 0);

    // Leftwards by 150 scrolls by 150; straight up afterwards takes no piece.
    pointer_->Move(start_ + QPointF(-150.1, -0.2));
    Step();
    EXPECT_NEAR(list_->position(), 150, 0.01);
    pointer_->Move(start_ + QPointF(-150.1, -300));
    RunFrames(3);
    EXPECT_NEAR(list_->position(), 150, 0.01);
    EXPECT_EQ(Gesture()->pointerDrag, list_);
    pointer_->Release();
    EXPECT_TRUE(observer_.calls.empty());
    EXPECT_NEAR(WorldPosition(tray_->FindPieceView(2)).x(), piecePlace.x() - 150, 0.05);
}

TEST_P(SortedZoneSwitchDragTest, ATouchBetweenSlotsScrollsAtOnce)
{
    const QPointF gap(144 + 20, kTrayY);
    pointer_->Press(gap);
    pointer_->Move(gap + QPointF(0.01, 0));
    // Handed over within the motion that began the drag, before any frame.
    ASSERT_TRUE(Gesture());
    EXPECT_EQ(Gesture()->pointerDrag, list_);
    EXPECT_FALSE(switch_->IsDeciding());
    pointer_->Move(gap + QPointF(-80, -100));
    Step();
    EXPECT_NEAR(list_->position(), 80.01, 0.01);
    pointer_->Release();
    EXPECT_TRUE(observer_.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, SortedZoneSwitchDragTest, testing::Values(Device::Mouse, Device::Touch),
    [](const testing::TestParamInfo<Device>& info) { return info.param == Device::Mouse ? "Mouse" : "Touch"; });
