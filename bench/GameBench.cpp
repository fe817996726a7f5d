#include "BenchCanvas.h"
#include "ShippedScene.h"
#include "app/GameAssets.h"
#include "database/records/Database.h"
#include "framework/boot/AssetTask.h"
#include "framework/registry/Ref.h"
#include "jigsaw/autoplay/AutoPlayer.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/input/PointerInput.h"
#include "platform/loop/FrameLoop.h"
#include "platform/storage/DataPaths.h"
#include "views/core/ViewBuilder.h"
#include "views/core/Views.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const QString kPuzzle = QStringLiteral("Categories_flowers_01");
const QString kPattern = QStringLiteral("10_100");

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The shipped game booted as the app boots it, up to the first screen, in a
// fresh data folder: persistent objects, view groups and records. Under a
// real display (QT_QPA_PLATFORM=xcb) the window is shown, so frames are drawn.
struct ShippedGame : BenchCanvas {
    ShippedGame()
    {
        RegisterGameAssets();
        DataPaths::SetDataFolder(data.path());
        FrameLoop::Instance().Reset();
        Ref::Map().clear();
        Database::Clear();
        assets.LoadFolder(QStringLiteral(":/assets/config"));
        Assets::SetDatabase(&assets);
        canvas->setObjectName(QStringLiteral("Canvas"));
        auto* persistent = new QQuickItem(window.contentItem());
        persistent->setObjectName(QStringLiteral("Persistent"));
        input.Attach(&window);
        for (const char* name : {"CreatePersistentObjects", "LoadMasterData", "LoadUserData", "LoadJigsawData"})
            RunBootTask(QString::fromUtf8(name));
        if (QGuiApplication::platformName() != u"offscreen")
            window.show();
    }
    ~ShippedGame()
    {
        QThreadPool::globalInstance()->waitForDone();
        FrameLoop::Instance().Reset();
        Ref::Map().clear();
        Database::Clear();
        Assets::SetDatabase(nullptr);
        DataPaths::SetDataFolder(QString());
    }

    void RunBootTask(const QString& name)
    {
        auto* asset = assets.Find<AssetTask>(name);
        auto* task = asset ? dynamic_cast<Boot::SyncTask*>(asset->GetTask()) : nullptr;
        if (!task)
            qFatal("no boot step %s", qPrintable(name));
        task->Execute();
    }

    // The start animation and the flashes take no time, so what is measured is the game's own work.
    void WithoutEffects()
    {
        auto* effects = assets.Find<VisualEffectTask>(QStringLiteral("VisualEffectTask"));
        if (!effects)
            qFatal("no VisualEffectTask");
        effects->fadeDuration = effects->fallDuration = effects->appearShiny = 0;
        effects->delayPerWave = effects->time = effects->timeDissolve = 0;
    }

    // One frame as the app runs it: pending events (worker results, posted
    // pointer events), then the frame loop. Qt Quick draws only what changed.
    void Frame()
    {
        QCoreApplication::processEvents();
        FrameLoop::Instance().Step(kFrame);
    }

    // Adds a pattern of number x number pieces over the 10_100 materials, named
    // "<number>_<number squared>", which the shipped configuration does not have.
    QString AddBigPattern(int number)
    {
        bigPattern = std::make_unique<PatternConfig>();
        return OfferBigPattern(*bigPattern, number);
    }

    // Opens a new game's play screen; steps until it takes input. False after ten seconds.
    bool Open(const QString& pattern = kPattern)
    {
        builder = Views::AddView(QStringLiteral("Jigsaw.JigsawView"), JigsawArgument::MakeNewGame(kPuzzle, pattern));
        QElapsedTimer waited;
        waited.start();
        while (builder->adding.IsRunning() || !builder->view) {
            if (waited.elapsed() > 10000)
                return false;
            Frame();
            // The picture loads on a worker thread.
            if (builder->adding.IsRunning())
                QThread::usleep(200);
        }
        return true;
    }

    QTemporaryDir data;
    AssetDatabase assets;
    PointerInput input;
    ViewBuilderPtr builder;
    std::unique_ptr<PatternConfig> bigPattern;
};

// Real time from opening the play screen of a new 10_100 game to the first
// frame in which it takes input, with the start effects taking no time.
void BM_OpenNewGameToFirstInputFrame_10_100(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<ShippedGame>();
        game->WithoutEffects();
        state.ResumeTiming();
        if (!game->Open()) {
            state.SkipWithError("the play screen did not take input");
            break;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNewGameToFirstInputFrame_10_100)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same for a new 400-piece game ("20_400", carried here over the 10_100 materials).
void BM_OpenNewGameToFirstInputFrame_20_400(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<ShippedGame>();
        game->WithoutEffects();
        const QString pattern = game->AddBigPattern(20);
        state.ResumeTiming();
        if (!game->Open(pattern)) {
            state.SkipWithError("the play screen did not take input");
            break;
        }
        state.PauseTiming();
        if (qobject_cast<JigsawView*>(game->builder->view.data())->TotalPieces() != 400)
            state.SkipWithError("the game does not have 400 pieces");
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenNewGameToFirstInputFrame_20_400)->Unit(benchmark::kMillisecond)->Iterations(5);

// Main-thread CPU time of a frame on an open 10_100 play screen that nobody
// touches (microseconds; the header's timer and every piece's component are
// there, and nothing moves).
void BM_IdleFrameCpuOnThePlayScreen_10_100(benchmark::State& state)
{
    ShippedGame game;
    game.WithoutEffects();
    if (!game.Open()) {
        state.SkipWithError("the play screen did not take input");
        return;
    }
    for (int frame = 0; frame < 60; ++frame)
        game.Frame();
    constexpr int kFrames = 600;
    double cpuMs = 0;
    for (auto _ : state) {
        const double begin = ThreadCpuMs();
        for (int frame = 0; frame < kFrames; ++frame)
            game.Frame();
        cpuMs += ThreadCpuMs() - begin;
    }
    state.counters["cpu_us_per_frame"] = cpuMs * 1e3 / double(kFrames) / double(state.iterations());
}
BENCHMARK(BM_IdleFrameCpuOnThePlayScreen_10_100)->Unit(benchmark::kMillisecond)->Iterations(3);

// Main-thread CPU time of each frame while the scripted player solves a
// 10_100 game (median and 99th percentile, ms; the target is no frame over 16).
void BM_FrameCpuWhileScriptedPlayerSolves_10_100(benchmark::State& state)
{
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        ShippedGame game;
        if (!game.Open()) {
            state.SkipWithError("the play screen did not take input");
            break;
        }
        auto* view = qobject_cast<JigsawView*>(game.builder->view.data());
        AutoPlayer* player = AutoPlayer::Attach(view, AutoPlayer::Mode(state.range(0)));
        player->leaveResult = false;
        state.ResumeTiming();
        for (int frame = 0; frame < 60 * 600 && !player->IsDone(); ++frame) {
            const double begin = ThreadCpuMs();
            game.Frame();
            frames.push_back(ThreadCpuMs() - begin);
        }
        if (!player->IsSolved())
            state.SkipWithError("the scripted player did not solve the game");
    }
    if (frames.empty())
        return;
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = double(frames.size());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["max_ms"] = frames.back();
    state.counters["over_16ms"]
        = double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16; }));
}
BENCHMARK(BM_FrameCpuWhileScriptedPlayerSolves_10_100)
    ->Arg(int(AutoPlayer::Mode::Place))
    ->Arg(int(AutoPlayer::Mode::Link))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
