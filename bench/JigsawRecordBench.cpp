#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "platform/storage/DataPaths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A 10 x 10 game part-way through: a third on the board, a third in the tray,
// the rest as free groups of up to four pieces.
PuzzleSave MakeSave(const QString& id)
{
    PuzzleSave save;
    save.model = std::make_shared<JigsawModel>();
    *save.model = {id, QStringLiteral("10_100"), 10, 100, 321.5f};
    for (int i = 0; i < 100; ++i) {
        const Vector2Int cell{i % 10, i / 10};
        if (i < 33)
            save.boardZone.push_back(cell);
        else if (i < 66)
            save.sortZone.push_back(cell);
        else if (i % 4 == 2)
            save.freeZone.push_back({cell, QVector2D(float(i) * 3.25f, float(-i) * 1.5f), {}});
        else
            save.freeZone.back().children.push_back(cell);
    }
    return save;
}

// The start-up load of the game record: 1,000 listed puzzles with one best time
// each, 100 of them with a save file of their own.
void LoadJigsawRecord(benchmark::State& state)
{
    QTemporaryDir folder;
    DataPaths::SetDataFolder(folder.path());
    const int puzzles = int(state.range(0));
    const int saves = int(state.range(1));
    JigsawData record;
    record.SetName(QStringLiteral("JigsawData"));
    for (int i = 0; i < puzzles; ++i) {
        auto entry = std::make_shared<PuzzleData>();
        entry->id = QStringLiteral("Categories_animals_%1").arg(i);
        entry->numberCompleted = i % 3;
        entry->SetRecord(QStringLiteral("10_100"), float(i) * 1.37f + 1.0f);
        record.puzzles.push_back(entry);
        if (i % (puzzles / saves) == 0)
            JigsawUserDataStorage::SavePuzzle(entry->id, MakeSave(entry->id));
    }
    JigsawUserDataStorage storage;
    storage.Save(record);
    for (auto _ : state) {
        auto loaded = storage.Load(AssetTypeOf<JigsawData>());
        benchmark::DoNotOptimize(loaded);
    }
    DataPaths::SetDataFolder(QString());
}
BENCHMARK(LoadJigsawRecord)->Args({1'000, 100})->Unit(benchmark::kMillisecond);

} // namespace
