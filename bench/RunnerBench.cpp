#include "framework/registry/Ref.h"
#include "framework/runner/Runner.h"
#include "platform/component/Component.h"
#include "platform/loop/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

namespace {

struct RunnerFixture {
    RunnerFixture()
    {
        FrameLoop::Instance().Reset();
        Ref::Map().clear();
        bridge.reset(CreateComponent<RunnerBridge>());
    }
    ~RunnerFixture()
    {
        bridge.reset();
        FrameLoop::Instance().Reset();
        Ref::Map().clear();
    }
    std::unique_ptr<RunnerBridge> bridge;
};

// Runs `handOff` (which hands `actions` counting actions to the main thread)
// and then the one frame whose action pass runs them all.
template <class HandOff>
void MeasureHandOff(benchmark::State& state, const HandOff& handOff)
{
    RunnerFixture fixture;
    FrameLoop::Instance().Step(1.0f / 60.0f);
    const int actions = int(state.range(0));
    long long ran = 0;
    for (auto _ : state) {
        handOff(actions, ran);
        FrameLoop::Instance().Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * actions);
}

void QueueActions(int actions, long long& ran)
{
    for (int i = 0; i < actions; ++i)
        Runner::MainThread([&ran] { ++ran; });
}

// 100,000 actions handed to the main thread and run by one frame's action pass.
void MainThreadHandOff(benchmark::State& state)
{
    MeasureHandOff(state, QueueActions);
}
BENCHMARK(MainThreadHandOff)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same when the actions come from a worker thread, as background results do.
void MainThreadHandOffFromWorker(benchmark::State& state)
{
    MeasureHandOff(state, [](int actions, long long& ran) {
        std::thread worker([&] { QueueActions(actions, ran); });
        worker.join();
    });
}
BENCHMARK(MainThreadHandOffFromWorker)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
