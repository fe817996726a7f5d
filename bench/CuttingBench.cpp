/*
 * Times cutting one picture into pieces, in grids of 10, 20, 30 and 50 pieces a side. CuttingScene
 * gathers what a cut needs: the records, a board, a loaded piece template and a decoded picture.
 * Ready must succeed before CutOnce, because it puts the pattern and the side into the model and
 * has the masks read outside the measured part. Cut repeats in one scene, while CutInAFreshScene
 * builds a scene per pass with the clock stopped. Scenes share the process-wide Database,
 * FrameLoop and Assets, so two must not be alive at once.
 */
#include "BenchCanvas.h"
#include "ShippedScene.h"
#include "app/GameAssets.h"
#include "database/records/Database.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/creator/PieceViewCreator.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "requests/AssetLocation.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Patterns bigger than the shipped ones, over the 10_100 materials.
constexpr int kBigSides[] = {30, 50};

// A play screen with a board 600 wide, the shipped configuration plus the big
// patterns, and a 1024 x 1024 picture.
struct CuttingScene : BenchCanvas {
    CuttingScene()
    {
        RegisterGameAssets();
        Database::Clear();
        UseShippedConfig(assets);
        for (std::size_t i = 0; i < std::size(kBigSides); ++i)
            OfferBigPattern(bigPatterns[i], kBigSides[i]);

        FrameLoop::Instance().Reset();
        view = new JigsawView(canvas);
        view->setSize({720, 1280});
        board = new BoardZone(view);
        board->setSize({600, 600});
        area = new FreeAreaZone(view);
        area->setSize({720, 400});
        // The name is matched at run time: a misspelt one would compile and merely add a dynamic
        // property to the view.
        view->setProperty("boardZone", QVariant::fromValue(board));
        view->setProperty("freeAreaZone", QVariant::fromValue(area));

        piece = TemplateLoad::Start(QStringLiteral("Pieces/Piece"));
        // The template compiles on Qt's loader thread.
        for (int i = 0; i < 5000 && !piece->IsDone(); ++i) {
            // Each round sleeps at least 1 ms, so 5000 rounds give the template five seconds or
            // more. Running out of rounds reports nothing here; Ready finds out through IsReady.
            QThread::msleep(1);
            QCoreApplication::processEvents();
            FrameLoop::Instance().Step(1.0f / 60.0f);
        }
        // A picture that can't be read gives a null QImage, which stays null through the
        // conversion, so that failure also surfaces in Ready.
        const QImage decoded(AssetLocation::GetBuiltInUri(QStringLiteral("Categories/flowers/01.jpg")));
        picture = std::make_shared<const TextureImage>(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    ~CuttingScene()
    {
        // PatternsConfig lists patterns by address and these are members of the scene, so they
        // come off the list before they are destroyed, and before Database::Clear.
        if (auto* patterns = Database::Find<PatternsConfig>())
            for (PatternConfig& pattern : bigPatterns)
                std::erase(patterns->configs, &pattern);
        delete view;
        FrameLoop::Instance().Reset();
        Database::Clear();
        Assets::SetDatabase(nullptr);
    }

    AssetDatabase assets;
    // The scene can't be copied, since BenchCanvas deletes copying, so the addresses of these
    // records hold for its whole life.
    PatternConfig bigPatterns[std::size(kBigSides)];
    JigsawView* view = nullptr;
    BoardZone* board = nullptr;
    FreeAreaZone* area = nullptr;
    std::shared_ptr<TemplateLoad> piece;
    std::shared_ptr<const TextureImage> picture;
};

// Cuts the picture into number x number pieces and gives the board its picture.
std::vector<PieceView*> CutOnce(CuttingScene& scene)
{
    // Every call makes its own creator, so only the view, the template and the picture carry over
    // from one cut to the next. The caller owns the returned pieces and deletes them.
    auto creator = PieceViewCreator::Make(scene.view, scene.piece);
    creator->SetTexture(scene.picture);
    creator->SetupBoardZone();
    return creator->CreatePieceViews();
}

// On false the benchmark has already been marked as skipped, and the caller must return without
// cutting.
bool Ready(benchmark::State& state, const CuttingScene& scene, const char* pattern, int number)
{
    if (!scene.piece->IsReady() || !scene.picture || scene.picture->isNull()) {
        state.SkipWithError("the piece template or the picture did not load");
        return false;
    }
    // Pattern and side are set separately and have to agree, as "20_400" does with 20.
    scene.view->Model->pattern = QString::fromLatin1(pattern);
    scene.view->Model->number = number;
    // The game reads the pattern's masks on workers while the picture loads,
    // as this scene has its picture decoded already.
    for (const MaterialConfig* material : PieceViewCreator::Make(scene.view, scene.piece)->PatternMaterials())
        material->Material();
    return true;
}

// A side of 20 must give 400 pieces. The size is compared first, so back() is never called on an
// empty vector for a side of 1 or more.
void Check(benchmark::State& state, const std::vector<PieceView*>& pieces, int number)
{
    if (int(pieces.size()) != number * number || !pieces.back())
        state.SkipWithError("not every piece was made");
}

// Cut after cut in one scene (a loop of cuts must not slow down); the pieces
// are deleted outside the timing.
void Cut(benchmark::State& state, const char* pattern, int number)
{
    // Built ahead of the loop, where the clock isn't running yet, so the set-up is not counted.
    CuttingScene scene;
    if (!Ready(state, scene, pattern, number))
        return;
    for (auto _ : state) {
        std::vector<PieceView*> pieces = CutOnce(scene);
        benchmark::DoNotOptimize(pieces.data());
        state.PauseTiming();
        Check(state, pieces, number);
        // Without this, each pass would leave its pieces alive, 2500 of them at side 50, and later
        // cuts would run beside a growing pile.
        for (PieceView* made : pieces)
            delete made;
        state.ResumeTiming();
    }
}

// One cut in a fresh scene each time, as a game's start does: the QML engine
// has made no piece before.
void CutInAFreshScene(benchmark::State& state, const char* pattern, int number)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<CuttingScene>();
        if (!Ready(state, *scene, pattern, number))
            return;
        state.ResumeTiming();
        std::vector<PieceView*> pieces = CutOnce(*scene);
        benchmark::DoNotOptimize(pieces.data());
        state.PauseTiming();
        Check(state, pieces, number);
        for (PieceView* made : pieces)
            delete made;
        // Left to the end of the pass, the scene would be torn down after ResumeTiming and its
        // teardown would count as cutting time.
        scene.reset();
        state.ResumeTiming();
    }
}

void CutHundredPieces(benchmark::State& state)
{
    Cut(state, "10_100", 10);
}
BENCHMARK(CutHundredPieces)->Unit(benchmark::kMillisecond);

void CutFourHundredPieces(benchmark::State& state)
{
    Cut(state, "20_400", 20);
}
BENCHMARK(CutFourHundredPieces)->Unit(benchmark::kMillisecond);

// The pattern comes from the 30 in kBigSides (30 x 30 = 900), so the two must change together.
void CutNineHundredPieces(benchmark::State& state)
{
    Cut(state, "30_900", 30);
}
BENCHMARK(CutNineHundredPieces)->Unit(benchmark::kMillisecond);

void CutTwoThousandFiveHundredPieces(benchmark::State& state)
{
    Cut(state, "50_2500", 50);
}
BENCHMARK(CutTwoThousandFiveHundredPieces)->Unit(benchmark::kMillisecond);

void CutHundredPiecesInAFreshScene(benchmark::State& state)
{
    CutInAFreshScene(state, "10_100", 10);
}
// The count is fixed because the library otherwise repeats until enough measured time has built
// up, and the unmeasured scene set-up would be repeated with it.
BENCHMARK(CutHundredPiecesInAFreshScene)->Unit(benchmark::kMillisecond)->Iterations(8);

void CutFourHundredPiecesInAFreshScene(benchmark::State& state)
{
    CutInAFreshScene(state, "20_400", 20);
}
BENCHMARK(CutFourHundredPiecesInAFreshScene)->Unit(benchmark::kMillisecond)->Iterations(8);

void CutNineHundredPiecesInAFreshScene(benchmark::State& state)
{
    CutInAFreshScene(state, "30_900", 30);
}
BENCHMARK(CutNineHundredPiecesInAFreshScene)->Unit(benchmark::kMillisecond)->Iterations(8);

void CutTwoThousandFiveHundredPiecesInAFreshScene(benchmark::State& state)
{
    CutInAFreshScene(state, "50_2500", 50);
}
BENCHMARK(CutTwoThousandFiveHundredPiecesInAFreshScene)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
