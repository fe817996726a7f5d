#include "jigsaw/GameFlowTest.h"

#include "framework/helpers/ListExtension.h"
#include "jigsaw/effects/StartAnimSkip.h"
#include "jigsaw/records/PieceSave.h"
#include "jigsaw/records/PuzzleSave.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/render/DissolveEffect.h"
#include "platform/render/ShineEffect.h"
#include "support/PieceTesting.h"

#include <gmock/gmock.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

// Where one piece is once the start animation is over.
struct PieceState {
    enum Zone { None, Board, Tray, Free } zone = None;
    int index = -1; // in its zone's list
    int slot = -1; // the data index of the tray slot showing it; -1 parked
    int sibling = -1; // drawing order under its parent
    QVector2D world;
    float scale = 0;
};

struct SkipCase {
    const char* name;
    bool restore;
    float tapAt; // seconds into the start animation

    friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
int IndexOf(const std::vector<T*>& list, const T* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : int(it - list.begin());
}

} // namespace

// The shipped start pipelines run twice on the same draws of the random
// generator: once left to play out, once with a tap part-way through the
// start animation. The tap lands on a piece.
class StartSkipTest : public GameFlowTest, public testing::WithParamInterface<SkipCase> {
protected:
    // A game with a third of the board done, a group of three and a lone piece lying free.
    static std::shared_ptr<PuzzleSave> MakeSave()
    {
        auto save = std::make_shared<PuzzleSave>();
        save->model = std::make_shared<JigsawModel>(JigsawModel{kPuzzle, QStringLiteral("6_36"), 6, 100, 30.0f});
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 6; ++x) {
                if (y < 2)
                    save->boardZone.push_back({x, y});
                else if (y < 5 || x > 3)
                    save->sortZone.push_back({x, y});
            }
        }
        save->freeZone.push_back(PieceSave{{0, 5}, {-200, 40}, {{1, 5}, {2, 5}}});
        save->freeZone.push_back(PieceSave{{3, 5}, {150, 60}, {}});
        return save;
    }

    std::shared_ptr<JigsawArgument> Argument() const
    {
        return GetParam().restore ? JigsawArgument::MakeRestoreGame(kPuzzle)
                                  : JigsawArgument::MakeNewGame(kPuzzle, QStringLiteral("6_36"));
    }

    StartAnimSkip* Skip() const { return view ? view->StartSkip() : nullptr; }

    // Opens the game and steps until its start animation has ended, with a
    // tap on the first piece `tapAt` seconds into it if given; `frames`
    // counts the frames from the tap to the end.
    std::vector<PieceState> RunStart(std::optional<float> tapAt, int& frames)
    {
        if (GetParam().restore)
            Data().SnapShot(kPuzzle, MakeSave());
        else
            Data().DeleteSave(kPuzzle);
        ListExtension::Generator().seed(20261225);
        builder = Views::AddView<JigsawView>(Argument());
        const bool began = WaitFor([this] {
            view = qobject_cast<JigsawView*>(builder->view.data());
            return Skip() && Skip()->isVisible();
        });
        EXPECT_TRUE(began) << "the start animation did not begin";
        if (!began)
            return {};
        frames = 0;
        if (tapAt) {
            RunFor(*tapAt);
            PieceView* piece = view->PieceViews().front();
            finger->Click(piece->mapToItem(Root(), QPointF(piece->width() / 2, piece->height() / 2)));
        }
        for (; Skip()->isVisible() && frames < 400; ++frames)
            Step();
        EXPECT_FALSE(Skip()->isVisible()) << "the start animation did not end";
        return Read();
    }

    std::vector<PieceState> Read() const
    {
        std::vector<PieceState> states;
        for (PieceView* piece : view->PieceViews()) {
            PieceState state;
            if (Board()->Contains(piece)) {
                state.zone = PieceState::Board;
                state.index = IndexOf(Board()->PieceViews(), piece);
            } else if (Tray()->IsContains(piece)) {
                state.zone = PieceState::Tray;
                state.index = IndexOf(Tray()->PieceViews(), piece);
                const SortedZoneSlot* slot = Tray()->FindSlot(piece);
                state.slot = slot ? slot->Index() : -1;
            } else if (view->GetFreeAreaZone()->IsContains(piece)) {
                state.zone = PieceState::Free;
                state.index = IndexOf(view->GetFreeAreaZone()->PieceViews(), piece);
            }
            state.sibling = int(piece->parentItem()->childItems().indexOf(piece));
            state.world = WorldPosition(piece);
            state.scale = WorldScale(piece);
            states.push_back(state);
        }
        return states;
    }

    void Close()
    {
        Views::Remove(builder);
        EXPECT_TRUE(StepUntil([this] { return !Views::FindBuilder(QString::fromUtf8(JigsawView::kViewName)); }));
        view = nullptr;
    }
};

TEST_P(StartSkipTest, ATapEndsTheAnimationInTheNextFrameWithEveryPieceWhereItWouldHaveLeftIt)
{
    int played = 0;
    const std::vector<PieceState> unskipped = RunStart(std::nullopt, played);
    ASSERT_FALSE(unskipped.empty());
    EXPECT_GT(played, 200) << "the animation plays as authored";
    Close();

    int frames = 0;
    const std::vector<PieceState> skipped = RunStart(GetParam().tapAt, frames);
    EXPECT_EQ(frames, 1);
    ASSERT_EQ(skipped.size(), unskipped.size());
    for (std::size_t i = 0; i < skipped.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "piece " << i);
        EXPECT_EQ(skipped[i].zone, unskipped[i].zone);
        EXPECT_NE(skipped[i].zone, PieceState::None);
        EXPECT_EQ(skipped[i].index, unskipped[i].index);
        EXPECT_EQ(skipped[i].slot, unskipped[i].slot);
        EXPECT_EQ(skipped[i].sibling, unskipped[i].sibling);
        ExpectNear(skipped[i].world, unskipped[i].world, 0.01f);
        EXPECT_NEAR(skipped[i].scale, unskipped[i].scale, 1e-4f);
    }
    // The tap took no piece, and the game goes on as after any start.
    EXPECT_THAT(Tray()->IgnorePosition(), testing::IsEmpty());
    EXPECT_TRUE(StepUntil([this] { return view->IsPlaying(); }, 3));
    EXPECT_FLOAT_EQ(float(view->opacity()), 1.0f);
    EXPECT_FLOAT_EQ(float(view->PieceGroup()->opacity()), 1.0f);
    EXPECT_DOUBLE_EQ(Board()->Dissolve()->Factor(), 0.0);
    EXPECT_FALSE(ActiveSelf(Board()->Shiny()));
}

INSTANTIATE_TEST_SUITE_P(Starts, StartSkipTest,
    testing::Values(SkipCase{"NewGameHalfWay", false, 2.25f}, SkipCase{"NewGameDuringTheFade", false, 0.2f},
        SkipCase{"NewGameDuringTheFall", false, 4.0f}, SkipCase{"RestoredGameHalfWay", true, 2.25f},
        SkipCase{"RestoredGameDuringTheFall", true, 4.0f}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });
