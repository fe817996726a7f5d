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

// 100,000 actions handed to the main thread and run by one frame's action pass.
void MainThreadHandOff(benchmark::State& state)
{
    RunnerFixture fixture;
    FrameLoop::Instance().Step(1.0f / 60.0f);
    const int actions = int(state.range(0));
    long long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < actions; ++i)
            Runner::MainThread([&ran] { ++ran; });
        FrameLoop::Instance().Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * actions);
}
BENCHMARK(MainThreadHandOff)->Arg(100'000)->Unit(benchmark::kMillisecond);

// The same hand-off when the actions come from a worker thread, as background results do.
void MainThreadHandOffFromWorker(benchmark::State& state)
{
    RunnerFixture fixture;
    FrameLoop::Instance().Step(1.0f / 60.0f);
    const int actions = int(state.range(0));
    long long ran = 0;
    for (auto _ : state) {
        std::thread worker([&] {
            for (int i = 0; i < actions; ++i)
                Runner::MainThread([&ran] { ++ran; });
        });
        worker.join();
        FrameLoop::Instance().Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * actions);
}
BENCHMARK(MainThreadHandOffFromWorker)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
