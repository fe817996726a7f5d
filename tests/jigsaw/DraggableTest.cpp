#include "support/GameTest.h"
#include "support/Pointer.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "jigsaw/config/DraggableConfig.h"
#include "jigsaw/drag/DraggableObserver.h"
#include "jigsaw/pieces/Draggable.h"
#include "jigsaw/pieces/PieceView.h"
#include "platform/input/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/Sound.h"
#include "services/sound/SoundData.h"
#include "support/PieceTesting.h"

#include <QFileInfo>

#include <string>
#include <vector>

namespace {

using Device = Pointer::Device;

constexpr float kSize = 100.0f;
constexpr float kOffset = 100.0f;

// The fixture's world is the 720 x 1280 canvas with its origin at the centre and y up.
QPointF ViewPoint(QVector2D world)
{
    return {360.0 + world.x(), 640.0 - world.y()};
}

// Notes each call as "<name>:<call>" with the draggable it was given.
class JournalObserver : public DraggableObserver {
public:
    JournalObserver(std::string name, std::vector<std::pair<std::string, Draggable*>>* journal)
        : name_(std::move(name))
        , journal_(journal)
    {}

    void OnDrag(Draggable& draggable, PointerEvent&) override { Note("drag", draggable); }
    void OnBeginDrag(Draggable& draggable, PointerEvent&) override { Note("begin", draggable); }
    void OnEndDrag(Draggable& draggable, PointerEvent&) override { Note("end", draggable); }

private:
    void Note(const char* call, Draggable& draggable) { journal_->emplace_back(name_ + ":" + call, &draggable); }

    std::string name_;
    std::vector<std::pair<std::string, Draggable*>>* journal_;
};

} // namespace

// Pieces from the real template on the world root, dragged through the real
// pointer input with a drag threshold of 0, so a drag begins exactly where the
// first move ends.
class DraggableTest : public GameTest, public testing::WithParamInterface<Device> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        input_.Attach(QuickWindow());
        input_.SetDragThreshold(0);
        pointer_ = std::make_unique<Pointer>(QuickWindow(), Root(), PointerDevice());
    }

    void TearDown() override
    {
        pointer_.reset();
        input_.Detach();
        GameTest::TearDown();
    }

    virtual Device PointerDevice() const { return GetParam(); }

    PieceView* MakePiece(int x, int y, QVector2D world)
    {
        PieceView* piece = InstantiatePiece(Root(), {x, y}, kSize, 10);
        if (!piece)
            return nullptr;
        piece->AdjustDragAnchor();
        piece->Draggable()->SetOffsetDrag(kOffset);
        SetWorldPosition(piece, world);
        return piece;
    }

    // Presses half a unit left of `world` and moves onto it: the drag begins with the pointer exactly there.
    void BeginDragAt(QVector2D world)
    {
        pointer_->Press(ViewPoint(world - QVector2D(0.5f, 0)));
        pointer_->Move(ViewPoint(world));
    }

    void MoveTo(QVector2D world) { pointer_->Move(ViewPoint(world)); }

    static float AnchorY(PieceView* piece) { return piece->Draggable()->DragAnchorWorld().y(); }

    void UseConfig(DraggableConfig* config)
    {
        DatabaseSource::Records records;
        records.emplace(AssetTypeOf<DraggableConfig>().id, config);
        Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::LOW_PRIORITY));
    }

    PointerInput input_;
    std::unique_ptr<Pointer> pointer_;
    std::vector<std::pair<std::string, Draggable*>> journal_;
};

TEST_P(DraggableTest, ThePickedUpPieceRisesUntilItsBottomEdgeIsOffsetAboveThePointer)
{
    PieceView* piece = MakePiece(4, 4, {0, 500});
    ASSERT_TRUE(piece);
    EXPECT_FLOAT_EQ(AnchorY(piece), 450);
    EXPECT_FLOAT_EQ(Draggable::OffsetTime(), 0.2f);

    BeginDragAt({0, 500});
    Draggable* draggable = piece->Draggable();
    ExpectNear(draggable->dragPoint, {0, 500});
    ExpectNear(draggable->beginDragPoint, {0, 0});
    ExpectNear(WorldPosition(piece), {0, 500});

    // Half way through the lift the default circular ease-in has covered 1 - sqrt(0.75) of 150.
    RunFor(0.1f);
    EXPECT_NEAR(draggable->shiftPosition.y(), 150 * (1 - std::sqrt(0.75f)), 0.5f);
    RunFor(0.1f);
    ExpectNear(draggable->shiftPosition, {0, 150});
    ExpectNear(WorldPosition(piece), {0, 650});
    EXPECT_NEAR(AnchorY(piece), 600, 0.05f);

    // From then on it follows the pointer, lifted.
    MoveTo({120, 300});
    ExpectNear(WorldPosition(piece), {120, 450});
    pointer_->Release();
    RunFor(0.3f);
    ExpectNear(WorldPosition(piece), {120, 450});
}

TEST_P(DraggableTest, TheGrabOffsetIsKeptAndTheLiftRunsOnAfterTheRelease)
{
    PieceView* piece = MakePiece(0, 0, {-200, 0});
    ASSERT_TRUE(piece);
    // Grabbed 30 right of and 20 above its centre: the lift is 20 + 50 + 100.
    BeginDragAt({-170, 20});
    ExpectNear(piece->Draggable()->beginDragPoint, {30, 20});
    MoveTo({0, -100});
    ExpectNear(WorldPosition(piece), QVector2D(-30, -120) + piece->Draggable()->shiftPosition);
    RunFor(0.05f);
    pointer_->Release();
    const QVector2D released = WorldPosition(piece);
    EXPECT_LT(released.y(), -120 + 170 - 1); // still rising
    RunFor(0.2f);
    ExpectNear(WorldPosition(piece), {-30, -120 + 170});
}

TEST_P(DraggableTest, DraggingAMemberMovesTheRootAndTellsTheRootsObserversInOrder)
{
    PieceView* a = MakePiece(1, 2, {0, 0});
    PieceView* b = MakePiece(2, 2, {100, 0});
    ASSERT_TRUE(a && b);
    a->AddChild(b);
    RunFor(0.25f);
    JournalObserver first("first", &journal_);
    JournalObserver second("second", &journal_);
    // The game adds its observer to every piece.
    for (PieceView* piece : {a, b}) {
        piece->Draggable()->AddObserver(&first);
        piece->Draggable()->AddObserver(&second);
    }

    // Grabbed on B's centre; the group's anchor is the bottom edge below the two cells' middle.
    EXPECT_FLOAT_EQ(AnchorY(a), -50);
    BeginDragAt({100, 0});
    MoveTo({100, 200});
    RunFor(0.25f);
    pointer_->Release();

    // The root moved by the pointer's travel plus the lift of 0 + 50 + 100; B stays in its cell.
    ExpectNear(WorldPosition(a), {0, 350});
    ExpectNear(WorldPosition(b), {100, 350});
    ExpectNear(b->Draggable()->shiftPosition, {0, 0});
    const std::vector<std::string> expected{"first:begin", "second:begin", "first:drag", "second:drag", "first:drag",
        "second:drag", "first:end", "second:end"};
    std::vector<std::string> names;
    for (const auto& [name, draggable] : journal_) {
        names.push_back(name);
        EXPECT_EQ(draggable, a->Draggable()) << name;
    }
    EXPECT_EQ(names, expected);
}

TEST_P(DraggableTest, ADisabledDraggableGetsNoDrags)
{
    PieceView* piece = MakePiece(0, 0, {0, 0});
    ASSERT_TRUE(piece);
    JournalObserver observer("observer", &journal_);
    piece->Draggable()->AddObserver(&observer);
    // A placed piece's draggable.
    piece->Draggable()->setEnabled(false);

    BeginDragAt({0, 0});
    MoveTo({200, 200});
    RunFor(0.3f);
    pointer_->Release();

    ExpectNear(WorldPosition(piece), {0, 0});
    EXPECT_TRUE(journal_.empty());
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, DraggableTest, testing::Values(Device::Mouse, Device::Touch),
    [](const testing::TestParamInfo<Device>& info) { return info.param == Device::Mouse ? "Mouse" : "Touch"; });

// The same pieces, with a mouse only: what is checked here does not depend on the device.
class DraggableConfigTest : public DraggableTest {
protected:
    Device PointerDevice() const override { return Device::Mouse; }
};

TEST_F(DraggableConfigTest, TheLiftTakesTheConfiguredTimeOnTheConfiguredEase)
{
    struct Case {
        float offsetTime;
        Ease ease;
        float shareAtHalfTime;
    };
    const Case cases[] = {
        {0.2f, Ease::InCirc, 1 - std::sqrt(0.75f)},
        {0.5f, Ease::Linear, 0.5f},
        {0.4f, Ease::OutQuad, 0.75f},
    };
    DraggableConfig config;
    UseConfig(&config);
    PieceView* piece = MakePiece(0, 0, {0, 0});
    ASSERT_TRUE(piece);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offsetTime " << c.offsetTime);
        config.offsetTime = c.offsetTime;
        config.offsetEase = c.ease;
        SetWorldPosition(piece, {0, 0});
        // A lift of 0 + 50 + 100.
        BeginDragAt({0, 0});
        RunFor(c.offsetTime / 2);
        EXPECT_NEAR(piece->Draggable()->shiftPosition.y(), 150 * c.shareAtHalfTime, 0.5f);
        RunFor(c.offsetTime / 2 + 0.05f);
        ExpectNear(WorldPosition(piece), {0, 150});
        pointer_->Release();
    }
}

TEST_F(DraggableConfigTest, ANewDragStartsItsLiftFromNothing)
{
    PieceView* piece = MakePiece(0, 0, {0, 0});
    ASSERT_TRUE(piece);
    BeginDragAt({0, 0});
    RunFor(0.1f);
    pointer_->Release();
    // Picked up again before the first lift ended: the old lift stops and the new one starts at zero.
    const QVector2D dropped = WorldPosition(piece);
    BeginDragAt(dropped);
    ExpectNear(piece->Draggable()->shiftPosition, {0, 0});
    ExpectNear(WorldPosition(piece), dropped);
    RunFor(0.3f);
    // The pointer held the piece at its centre: it ends 50 + 100 above the pointer.
    ExpectNear(WorldPosition(piece), dropped + QVector2D(0, 150));
    pointer_->Release();
}

TEST_F(DraggableConfigTest, EveryBeginSoundsTheClickAndAMemberSoundsItAgainThroughItsRoot)
{
    SoundData data;
    data.sfx = true;
    SFXConfig effects;
    effects.items.push_back({QStringLiteral("button_click"), QStringLiteral("Sounds/button_click.wav")});
    DatabaseSource::Records records;
    records.emplace(AssetTypeOf<SoundData>().id, &data);
    records.emplace(AssetTypeOf<SFXConfig>().id, &effects);
    Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::LOW_PRIORITY));
    QStringList shots;
    CreateComponent<Sound>(
        Root(), [&](Sound& sound) { sound.SetSources(nullptr, std::make_unique<ShotCounter>(&shots)); });
    Step();

    PieceView* a = MakePiece(1, 2, {0, 0});
    PieceView* b = MakePiece(2, 2, {300, 0});
    PieceView* single = MakePiece(5, 5, {-250, 300});
    ASSERT_TRUE(a && b && single);
    a->AddChild(b);
    RunFor(0.25f);

    BeginDragAt({-250, 300});
    pointer_->Release();
    EXPECT_EQ(shots, QStringList{QStringLiteral("button_click.wav")});
    shots.clear();
    BeginDragAt({100, 0});
    pointer_->Release();
    EXPECT_EQ(shots, QStringList(2, QStringLiteral("button_click.wav")));
}
