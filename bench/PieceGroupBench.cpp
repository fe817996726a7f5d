#include "BenchCanvas.h"
#include "jigsaw/pieces/PieceView.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A 10 x 10 puzzle of real piece templates on a canvas, each a single piece.
struct PieceScene : BenchCanvas {
    PieceScene()
    {
        FrameLoop::Instance().Reset();
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                QString error;
                auto* piece
                    = qobject_cast<PieceView*>(Scene::Instantiate(QStringLiteral("Pieces/Piece"), canvas, &error));
                if (!piece)
                    qFatal("%s", qPrintable(error));
                piece->Setup({x, y}, 60.0f, 10);
                SetWorldPosition(piece, {float(x) * 70.0f - 315.0f, float(y) * 70.0f - 315.0f});
                pieces.push_back(piece);
            }
        }
    }
    ~PieceScene()
    {
        // Deleting a root may take its members with it.
        std::vector<QPointer<PieceView>> alive(pieces.begin(), pieces.end());
        for (const QPointer<PieceView>& piece : alive)
            delete piece.data();
        FrameLoop::Instance().Reset();
    }

    std::vector<PieceView*> pieces;
};

// Joins 100 single pieces into one group, one at a time, and lets the slides
// finish; the scene is rebuilt outside the timing for every run.
void JoinHundredPiecesOneByOne(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<PieceScene>();
        state.ResumeTiming();
        PieceView* root = scene->pieces.front();
        for (size_t i = 1; i < scene->pieces.size(); ++i)
            root->AddChild(scene->pieces[i]);
        benchmark::DoNotOptimize(root->ChildrenCount());
        state.PauseTiming();
        if (root->ChildrenCount() != 99)
            state.SkipWithError("the group did not take every piece");
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(JoinHundredPiecesOneByOne)->Unit(benchmark::kMicrosecond);

} // namespace
