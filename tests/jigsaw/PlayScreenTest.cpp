#include "jigsaw/PlayScreenTest.h"

#include "jigsaw/drag/SortedZoneSwitchDrag.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/zoom/ZoomArea.h"
#include "platform/input/Raycast.h"
#include "platform/log/Log.h"
#include "platform/ui/RecyclingList.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundData.h"
#include "support/PieceTesting.h"

#include <QFileInfo>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// World rectangle of an item: left, bottom, right, top.
struct WorldRect {
    float left, bottom, right, top;
};

WorldRect RectOf(const QQuickItem* item)
{
    const QVector2D centre = WorldPosition(item);
    const float w = float(item->width()) * 0.5f;
    const float h = float(item->height()) * 0.5f;
    return {centre.x() - w, centre.y() - h, centre.x() + w, centre.y() + h};
}

template <class T = QQuickItem>
T* Named(QQuickItem* root, const char* name)
{
    return root->findChild<T*>(QString::fromUtf8(name));
}

} // namespace

TEST_F(PlayScreenTest, TheBoardSitsUnderTheHeadersRoomAndTheTrayAlongTheBottom)
{
    const WorldRect board = RectOf(Board());
    EXPECT_FLOAT_EQ(board.right - board.left, 600.0f);
    EXPECT_FLOAT_EQ(board.top - board.bottom, 600.0f);
    EXPECT_FLOAT_EQ(board.left + board.right, 0.0f); // centred
    EXPECT_GE(640.0f - board.top, 120.0f); // room for the header
    // The anchor shares the board's frame.
    ExpectNear(WorldPosition(Board()->Anchor()), WorldPosition(Board()));
    EXPECT_FLOAT_EQ(float(Board()->Anchor()->width()), 600.0f);

    const WorldRect tray = RectOf(Tray());
    EXPECT_FLOAT_EQ(tray.right - tray.left, 720.0f);
    EXPECT_GE(tray.bottom, -640.0f);
    EXPECT_LE(tray.top - tray.bottom, 200.0f);
    const WorldRect in = RectOf(Named(Tray(), "MoveInRect"));
    const WorldRect out = RectOf(Named(Tray(), "MoveOutRect"));
    EXPECT_FLOAT_EQ(in.top, tray.top);
    EXPECT_FLOAT_EQ(in.bottom, tray.bottom);
    EXPECT_GT(out.top, in.top);
    EXPECT_FLOAT_EQ(out.bottom, in.bottom);

    // The free area fills the space between; its bottom line is the tray's top edge.
    const WorldRect free = RectOf(Free());
    EXPECT_FLOAT_EQ(free.top, board.bottom);
    EXPECT_FLOAT_EQ(free.bottom, tray.top);
    EXPECT_FLOAT_EQ(WorldPosition(Named(Free(), "FreeBottom")).y(), tray.top);

    auto* list = Tray()->ScrollView();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->horizontal());
    auto* trigger = Named<SortedZoneSwitchDrag>(Tray(), "TraySwitch");
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->GetSortedZone(), Tray());
    EXPECT_EQ(trigger->ScrollRect(), list);
    EXPECT_EQ(view->DraggableObserver()->property("jigsawView").value<JigsawView*>(), view);
    EXPECT_TRUE(view->PieceGroup());
}

TEST_F(PlayScreenTest, FreePiecesAreDrawnAboveTheBoardCarriedOnesAboveTheHeaderAndTrayPiecesCatchNoTouch)
{
    StartGame();
    PieceView* overBoard = Lay(2, 3, {0, 100});
    PieceView* carried = Lay(3, 3, {100, -300});
    PieceView* inTray = Tray()->FindSlot(Piece(0, 0))->GetPieceView();
    const auto topmost = [this](QVector2D world) { return RaycastTopmost(QuickWindow(), ViewPoint(world)); };

    EXPECT_EQ(topmost({0, 100}), overBoard->Draggable());
    EXPECT_EQ(topmost(WorldPosition(inTray)), Named(Tray(), "TraySwitch"));
    // The free area is clipped below the header; a carried piece leaves it and shows over the header.
    Grab(carried);
    MoveHeldTo(carried, {100, 580});
    EXPECT_EQ(topmost({100, 580}), carried->Draggable());
    Release();
}

// The raycast keeps each piece's bounds between touches: pieces that move,
// join a group or hide after it was asked are found where they now are.
TEST_F(PlayScreenTest, TheTopmostPieceFollowsPiecesThatMoveJoinAndHide)
{
    StartGame();
    const auto topmost = [this](QVector2D world) { return RaycastTopmost(QuickWindow(), ViewPoint(world)); };
    PieceView* below = Lay(2, 3, {0, 100});
    PieceView* above = Lay(4, 1, {40, 100}); // laid later: on top where they overlap
    EXPECT_EQ(topmost({20, 100}), above->Draggable());
    EXPECT_EQ(topmost({-40, 100}), below->Draggable());

    SetWorldPosition(above, {200, 100});
    EXPECT_EQ(topmost({20, 100}), below->Draggable());
    EXPECT_EQ(topmost({200, 100}), above->Draggable());

    // Its right-hand neighbour joins the lower piece's group from far away.
    PieceView* member = Lay(3, 3, {-250, -100});
    EXPECT_EQ(topmost({-250, -100}), member->Draggable());
    Join(below, member);
    const QVector2D beside = WorldPosition(below) + QVector2D(below->Size(), 0);
    ExpectNear(WorldPosition(member), beside);
    EXPECT_EQ(topmost(beside), member->Draggable());
    EXPECT_NE(topmost({-250, -100}), member->Draggable());

    SetActive(above, false);
    EXPECT_NE(topmost({200, 100}), above->Draggable());
    SetActive(above, true);
    EXPECT_EQ(topmost({200, 100}), above->Draggable());
}

TEST_F(PlayScreenTest, APieceLivesFromTheTrayThroughTheFreeAreaToTheBoard)
{
    StartGame();
    ASSERT_EQ(Tray()->ScrollView()->count(), 36);

    // Pulled straight up out of the tray, it grows to full size in the free area.
    PieceView* first = Piece(0, 0);
    ASSERT_LT(LocalScale(first->parentItem()), 1.0f); // the slot shows it smaller
    pointerWorld = WorldPosition(first);
    finger->Press(ViewPoint(pointerWorld));
    Step();
    MovePointer(pointerWorld + QVector2D(0, 30));
    RunFrames(3);
    EXPECT_TRUE(Tray()->IsContains(first)) << "still inside the tray's margin";
    MovePointer({-250, -300});
    EXPECT_FALSE(Tray()->IsContains(first));
    EXPECT_TRUE(Free()->IsContains(first));
    // Carried above the zoomed free area's clip until it is let go.
    EXPECT_EQ(first->parentItem(), view->GetZoomArea()->CarryLayer());
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(WorldScale(first), 1.0f);

    // Let go on its cell: placed for good.
    MoveHeldTo(first, CellWorld(first) + QVector2D(8, 12));
    Release();
    RunFor(0.3f);
    EXPECT_THAT(Board()->PieceViews(), ElementsAre(first));
    ExpectNear(WorldPosition(first), CellWorld(first));
    EXPECT_THAT(Free()->PieceViews(), IsEmpty());
    EXPECT_EQ(Tray()->ScrollView()->count(), 35);
    EXPECT_EQ(Tray()->FindSlot(Piece(1, 0))->Index(), 0);
    // A touch on it moves nothing.
    Grab(first);
    MovePointer(pointerWorld + QVector2D(100, -100));
    Release();
    ExpectNear(WorldPosition(first), CellWorld(first));

    // Two neighbours taken out and laid down side by side form a group.
    PieceView* right = Piece(3, 0);
    PieceView* left = Piece(2, 0);
    DropAt(right, {150, -200});
    EXPECT_TRUE(Free()->IsContains(right));
    DropAt(left, {40, -195});
    EXPECT_EQ(left->Parent(), right);
    EXPECT_THAT(right->Children(), ElementsAre(left));
    ExpectNear(WorldPosition(left), {50, -200});

    // Dragging the member moves the group.
    Grab(left);
    MoveHeldTo(right, {200, -150});
    Release();
    RunFor(0.3f);
    ExpectNear(WorldPosition(right), {200, -150});
    ExpectNear(WorldPosition(left), {100, -150});

    // A single piece goes back into the tray at the slot under the pointer and shrinks to fit.
    PieceView* single = Piece(5, 0);
    DropAt(single, {-200, -200});
    const std::size_t before = Tray()->PieceViews().size();
    Grab(single);
    SortedZoneSlot* target = Tray()->Slots().front();
    for (SortedZoneSlot* slot : Tray()->Slots()) {
        if (slot->Index() == 1)
            target = slot;
    }
    MovePointer(WorldPosition(target));
    EXPECT_TRUE(Tray()->IsContains(single));
    EXPECT_FALSE(Free()->IsContains(single));
    Release();
    RunFor(0.3f);
    EXPECT_EQ(Tray()->PieceViews().size(), before + 1);
    EXPECT_EQ(Tray()->PieceViews()[1], single);
    SortedZoneSlot* slot = Tray()->FindSlot(single);
    ASSERT_TRUE(slot);
    EXPECT_EQ(single->parentItem(), slot->Anchor());
    ExpectNear(LocalPosition(single), {0, 0});
    EXPECT_FLOAT_EQ(LocalScale(single), 1.0f);
    EXPECT_LT(WorldScale(single), 1.0f);
    EXPECT_EQ(Tray()->ScrollView()->count(), int(before + 1));
}

TEST_F(PlayScreenTest, AJoinVibratesAndSoundsThePlaceEffect)
{
    SoundData sound;
    sound.sfx = true;
    JigsawData jigsaw;
    jigsaw.vibrate = true;
    DatabaseSource::Records records;
    records.emplace(AssetTypeOf<SoundData>().id, &sound);
    records.emplace(AssetTypeOf<JigsawData>().id, &jigsaw);
    Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY));
    QStringList shots;
    CreateComponent<Sound>(Root(), [&](Sound& s) { s.SetSources(nullptr, std::make_unique<ShotCounter>(&shots)); });
    UseNears({{1, 0}});
    StartGame();
    PieceView* left = Lay(2, 3, {-150, -250});
    PieceView* right = Lay(3, 3, {150, -250});

    Grab(left);
    MoveHeldTo(left, {55, -245});
    shots.clear();
    LogCapture log;
    Release();
    EXPECT_EQ(left->Parent(), right);
    EXPECT_EQ(shots, QStringList{QStringLiteral("piece_place.wav")});
    EXPECT_EQ(log.Count(QStringLiteral("Vibrate")), 1);
}
