#include "BenchCanvas.h"
#include "ShippedScene.h"
#include "app/GameAssets.h"
#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/pieces/PieceView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "jigsaw/save/JigsawSnapShot.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "jigsaw/zones/FreeAreaZone.h"
#include "jigsaw/zones/SortedZone.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DataPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real play screen with the shipped records and a "10_100" game part-way
// through: the bottom three rows on the board, 40 pieces in the tray, and the
// top three rows in the free area as groups of three in a row with a lone
// piece at the end of each row.
struct SnapShotScene : BenchCanvas {
    SnapShotScene()
    {
        DataPaths::SetDataFolder(folder.path());
        RegisterGameAssets();
        FrameLoop::Instance().Reset();
        Database::Clear();
        UseShippedConfig(assets);
        record.SetName(QStringLiteral("JigsawData"));
        // Listed already, as a game in progress is: no record write inside the timing.
        auto entry = std::make_shared<PuzzleData>();
        entry->id = QStringLiteral("Categories_flowers_01");
        record.puzzles.push_back(entry);
        DatabaseSource::Records records;
        records.emplace(AssetTypeOf<JigsawData>().id, &record);
        Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY));
        snapShot = assets.Find<JigsawSnapShot>(QStringLiteral("JigsawSnapShot"));

        view = NewPlayScreen(canvas);
        constexpr int number = 10;
        *view->Model = {QStringLiteral("Categories_flowers_01"), QStringLiteral("10_100"), number, 100, 754.25f};
        const float size = float(view->GetBoardZone()->width()) / float(number);
        PatternConfig pattern;
        pattern.pictureMask = QStringLiteral("PictureMask10_100");
        view->GetBoardZone()->Setup(pattern, nullptr, size);
        for (int y = 0; y < number; ++y) {
            for (int x = 0; x < number; ++x)
                AddPiece(view, canvas, {x, y}, size, number);
        }
        FreeAreaZone* freeArea = view->GetFreeAreaZone();
        for (int y = 0; y < number; ++y) {
            for (int x = 0; x < number; ++x) {
                PieceView* piece = view->FindPieceView(Vector2Int{x, y});
                if (y < 3) {
                    view->GetBoardZone()->AddPiece(piece);
                } else if (y < 7) {
                    view->GetSortedZone()->AddItem(piece);
                } else if (x % 3 == 0) {
                    for (int member = x + 1; member < std::min(x + 3, number); ++member)
                        piece->AddChild(view->FindPieceView(Vector2Int{member, y}));
                    freeArea->AddView(piece);
                    SetLocalPosition(piece, {float(x) * 31.5f - 150.0f, float(y - 8) * 45.25f});
                }
            }
        }
        view->GetSortedZone()->Refresh();
        Frames(30);
    }

    ~SnapShotScene()
    {
        delete view;
        FrameLoop::Instance().Reset();
        Database::Clear();
        Assets::SetDatabase(nullptr);
        DataPaths::SetDataFolder(QString());
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            FrameLoop::Instance().Step(kFrame);
    }

    QTemporaryDir folder;
    AssetDatabase assets;
    JigsawData record;
    const JigsawSnapShot* snapShot = nullptr;
    JigsawView* view = nullptr;
};

// One snapshot after a move: the three zones read into a new save, kept as the
// game in progress and written to its file (replacing the previous one).
void SnapShotOfAGameInProgress(benchmark::State& state)
{
    SnapShotScene scene;
    if (!scene.snapShot) {
        state.SkipWithError("no JigsawSnapShot asset");
        return;
    }
    for (auto _ : state)
        scene.snapShot->SnapShot(*scene.view);
    const QString puzzle = scene.view->Model->puzzle;
    const std::shared_ptr<PuzzleSave> save = scene.record.FindOrCreate(puzzle).GetPlaying();
    if (!save || save->boardZone.size() != 30 || save->sortZone.size() != 40 || save->freeZone.size() != 12)
        state.SkipWithError("the save does not hold the scene's zones");
    state.counters["bytes"] = double(QFileInfo(JigsawUserDataStorage::MakePath(puzzle)).size());
}
BENCHMARK(SnapShotOfAGameInProgress)->Unit(benchmark::kMicrosecond);

} // namespace
