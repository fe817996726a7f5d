#include "BenchCanvas.h"
#include "ShippedScene.h"
#include "app/GameAssets.h"
#include "database/records/Database.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "jigsaw/zones/SortedZoneSlot.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The real play screen with the shipped records and number x number pieces
// in its tray, shuffled and laid out as a new game's.
struct TrayScene : BenchCanvas {
    explicit TrayScene(int number)
    {
        RegisterGameAssets();
        FrameLoop::Instance().Reset();
        Database::Clear();
        UseShippedConfig(assets);
        view = NewPlayScreen(canvas);
        view->Model->number = number;
        const float size = float(view->GetBoardZone()->width()) / float(number);
        for (int y = 0; y < number; ++y) {
            for (int x = 0; x < number; ++x) {
                PieceView* piece = AddPiece(view, canvas, {x, y}, size, number);
                Tray()->AddItem(piece);
            }
        }
        Tray()->Shuffle();
        Tray()->Refresh();
        FrameLoop::Instance().Step(1.0f / 60.0f);
    }

    ~TrayScene()
    {
        delete view;
        delete canvas;
        FrameLoop::Instance().Reset();
        Database::Clear();
        Assets::SetDatabase(nullptr);
    }

    SortedZone* Tray() const { return view->GetSortedZone(); }

    AssetDatabase assets;
    JigsawView* view = nullptr;
};

// The filter switched on and off again: each way the slots' list is rebuilt
// and the visible slots are filled anew.
void SwitchTheEdgeFilter(benchmark::State& state)
{
    TrayScene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.Tray()->SetEdgesOnly(true);
        scene.Tray()->SetEdgesOnly(false);
    }
    state.counters["pieces"] = double(scene.Tray()->PieceViews().size());
}
BENCHMARK(SwitchTheEdgeFilter)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

// One step of a piece dragged along the filtered tray: it changes places with
// the next slot's piece, in the full order too.
void SwapAlongTheFilteredTray(benchmark::State& state)
{
    TrayScene scene(int(state.range(0)));
    SortedZone* tray = scene.Tray();
    tray->SetEdgesOnly(true);
    const std::vector<SortedZoneSlot*> shown = tray->Slots();
    if (shown.size() < 2)
        state.SkipWithError("the tray shows fewer than two slots");
    for (auto _ : state) {
        tray->SwapSlot(shown[0], shown[1]);
        // The slide it starts runs out of the measure, as later frames run it.
        state.PauseTiming();
        FrameLoop::Instance().Step(1.0f);
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(tray->PieceViews().size());
}
BENCHMARK(SwapAlongTheFilteredTray)->Arg(10)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
