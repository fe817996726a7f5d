#include "jigsaw/GameFlowTest.h"

#include "jigsaw/save/JigsawSnapShot.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/json/AssetJson.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaMethod>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Where a free piece is laid: clear of the board and of the tray, away from
// any other free piece, so no drop rule takes it.
const QVector2D kFreeSpot{-200.0f, -250.0f};
const QVector2D kOtherFreeSpot{180.0f, -230.0f};

void EmitAboutToQuit()
{
    QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance(), Qt::DirectConnection);
}

void EmitApplicationState(Qt::ApplicationState state)
{
    emit qGuiApp->applicationStateChanged(state);
}

// The shipped play screen after its start pipeline; the drops are made with the finger.
class AutoSaveTest : public GameFlowTest {
protected:
    // The save file as it is on disk; nothing when there is none.
    std::shared_ptr<PuzzleSave> Stored() const
    {
        if (!SaveExists())
            return nullptr;
        auto save = std::make_shared<PuzzleSave>();
        const QByteArray bytes = ReadAll(SavePath());
        EXPECT_TRUE(Json::Read(bytes.toStdString(), *save)) << bytes.toStdString();
        return save;
    }

    // The file holds where every piece lies now.
    void ExpectStoredAsItLies() const
    {
        const std::shared_ptr<PuzzleSave> stored = Stored();
        ASSERT_TRUE(stored) << "no save file";
        const std::shared_ptr<PuzzleSave> now = JigsawSnapShot::MakeSave(*view);
        EXPECT_EQ(stored->boardZone, now->boardZone);
        EXPECT_EQ(stored->sortZone, now->sortZone);
        EXPECT_TRUE(stored->freeZone == now->freeZone) << Json::Write(*stored) << "\n" << Json::Write(*now);
    }

    // Presses on the piece, pulls it up to begin the drag, carries it to `world` and lets go.
    void DragTo(PieceView* piece, QVector2D world)
    {
        fingerAt = WorldPosition(piece);
        finger->Press(ViewPoint(fingerAt));
        Step();
        MoveFinger(fingerAt + QVector2D(0, 60), 4);
        RunFor(0.3f);
        MoveFinger(world, 8);
        finger->Release(ViewPoint(fingerAt));
        Step();
    }

    PieceView* LayInTheFreeArea(QVector2D world)
    {
        PieceView* piece = Tray()->PieceViews().front();
        DragTo(piece, world);
        RunFor(0.5f);
        EXPECT_TRUE(view->GetFreeAreaZone()->IsContains(piece));
        return piece;
    }

    QVector2D SecondSlot() const
    {
        for (SortedZoneSlot* slot : Tray()->Slots())
            if (slot->Index() == 1)
                return WorldPosition(slot);
        ADD_FAILURE() << "no second slot";
        return {};
    }
};

struct DropCase {
    const char* name;
    std::function<void(AutoSaveTest&)> drops;
};

void PrintTo(const DropCase& c, std::ostream* out)
{
    *out << c.name;
}

class DropSaveTest : public AutoSaveTest, public testing::WithParamInterface<DropCase> {
public:
    using AutoSaveTest::DragTo;
    using AutoSaveTest::LayInTheFreeArea;
    using AutoSaveTest::SecondSlot;
    using AutoSaveTest::Tray;
};

// A drop that no command follows still changes where a piece lies, and the
// file follows it at once: nothing is lost if the game ends right after.
TEST_P(DropSaveTest, IsInTheFileWithoutAnyCommand)
{
    ASSERT_TRUE(OpenNewGame());
    ASSERT_FALSE(SaveExists());

    GetParam().drops(*this);
    RunFor(0.5f);

    EXPECT_EQ(Board()->TotalPieces(), 0) << "no piece was placed";
    ExpectStoredAsItLies();
}

INSTANTIATE_TEST_SUITE_P(Drops, DropSaveTest,
    testing::Values(DropCase{"LaidInTheFreeArea",
                        [](AutoSaveTest& t) { static_cast<DropSaveTest&>(t).LayInTheFreeArea(kFreeSpot); }},
        DropCase{"MovedWithinTheFreeArea",
            [](AutoSaveTest& t) {
                auto& test = static_cast<DropSaveTest&>(t);
                test.DragTo(test.LayInTheFreeArea(kFreeSpot), kOtherFreeSpot);
            }},
        DropCase{"PutBackInTheTray",
            [](AutoSaveTest& t) {
                auto& test = static_cast<DropSaveTest&>(t);
                PieceView* piece = test.LayInTheFreeArea(kFreeSpot);
                test.DragTo(piece, test.SecondSlot());
                EXPECT_TRUE(test.Tray()->IsContains(piece));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    std::function<void()> leave;
    bool saves;
};

void PrintTo(const LeaveCase& c, std::ostream* out)
{
    *out << c.name;
}

class LeaveSaveTest : public AutoSaveTest, public testing::WithParamInterface<LeaveCase> {};

// Quitting and every way out of the foreground write the game as it lies,
// with the time as the timer last left it; coming back to the front writes nothing.
TEST_P(LeaveSaveTest, WritesTheGameAsItStands)
{
    const LeaveCase& c = GetParam();
    ASSERT_TRUE(OpenNewGame());
    PlaceDirectly(3);
    view->Model->timeSec = 321.5f;
    ASSERT_FALSE(SaveExists());

    c.leave();

    ASSERT_EQ(SaveExists(), c.saves);
    if (!c.saves)
        return;
    ASSERT_NO_FATAL_FAILURE(ExpectStoredAsItLies());
    EXPECT_EQ(Stored()->model->timeSec, 321.5f);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, LeaveSaveTest,
    testing::Values(LeaveCase{"Quit", EmitAboutToQuit, true},
        LeaveCase{"Suspended", [] { EmitApplicationState(Qt::ApplicationSuspended); }, true},
        LeaveCase{"Hidden", [] { EmitApplicationState(Qt::ApplicationHidden); }, true},
        LeaveCase{"Inactive", [] { EmitApplicationState(Qt::ApplicationInactive); }, true},
        LeaveCase{"BackToTheFront", [] { EmitApplicationState(Qt::ApplicationActive); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// While the start animation runs no piece is in a zone: a quit then writes
// nothing, and a restored game's file stays as it was. Once the game is
// complete nothing is written either.
TEST_F(AutoSaveTest, OnlyBetweenTheEndOfTheStartAndCompletion)
{
    builder = Views::AddView<JigsawView>(JigsawArgument::MakeNewGame(kPuzzle, QStringLiteral("6_36")));
    ASSERT_TRUE(WaitFor([this] {
        auto* opening = qobject_cast<JigsawView*>(builder->view.data());
        return opening && opening->TotalPieces() == 36;
    }));
    ASSERT_TRUE(builder->adding.IsRunning()) << "still in the start animation";
    EmitAboutToQuit();
    EmitApplicationState(Qt::ApplicationSuspended);
    EXPECT_FALSE(SaveExists());

    ASSERT_TRUE(WaitFor([this] { return !builder->adding.IsRunning(); }));
    view = qobject_cast<JigsawView*>(builder->view.data());
    PlaceDirectly(35);
    EmitAboutToQuit();
    const std::shared_ptr<PuzzleSave> stored = Stored();
    ASSERT_TRUE(stored) << "no save file";
    ASSERT_EQ(stored->boardZone.size(), 35u);

    DropOnItsCell(Tray()->PieceViews().front());
    RunFor(0.5f);
    ASSERT_TRUE(view->IsComplete());
    EmitApplicationState(Qt::ApplicationSuspended);
    EmitAboutToQuit();
    EXPECT_FALSE(SaveExists()) << "the completion deleted the save and a complete game is never saved";
}

TEST_F(AutoSaveTest, ARestoreInItsStartAnimationLeavesTheFileAsItWas)
{
    ASSERT_TRUE(OpenNewGame());
    LayInTheFreeArea(kFreeSpot);
    view->Close(nullptr);
    ASSERT_TRUE(WaitFor([] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));
    const QByteArray saved = ReadAll(SavePath());
    ASSERT_NE(saved, QByteArray("<missing>"));

    builder = Views::AddView<JigsawView>(JigsawArgument::MakeRestoreGame(kPuzzle));
    ASSERT_TRUE(WaitFor([this] {
        auto* opening = qobject_cast<JigsawView*>(builder->view.data());
        return opening && opening->TotalPieces() == 36;
    }));
    ASSERT_TRUE(builder->adding.IsRunning()) << "still in the start animation";
    EmitAboutToQuit();
    EmitApplicationState(Qt::ApplicationHidden);

    EXPECT_EQ(ReadAll(SavePath()), saved);
}

} // namespace
