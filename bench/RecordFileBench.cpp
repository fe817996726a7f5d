/*
 * Times FileStorage writing and reading one whole record of 10,000 generated entries. BenchRecord
 * and BenchEntry list their members in Fields, pairing each stored name with a member pointer.
 * Both benchmarks first point DataPaths at a temporary folder and prepare their data before the
 * loop, so only the save or the load is measured.
 */
#include "database/records/AssetRecordData.h"
#include "database/storage/FileStorage.h"
#include "platform/storage/DataPaths.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <tuple>
#include <vector>

namespace {

struct BenchEntry {
    QString id;
    int count = 0;
    float time = -1;
    bool done = false;

    static auto Fields()
    {
        return std::tuple{Field("id", &BenchEntry::id), Field("count", &BenchEntry::count),
            Field("time", &BenchEntry::time), Field("done", &BenchEntry::done)};
    }
};

class BenchRecord : public AssetOf<BenchRecord, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Bench", "BenchRecord"};
    static auto Fields() { return std::tuple{Field("entries", &BenchRecord::entries)}; }

    std::vector<BenchEntry> entries;
};

// Values vary with the index: entry 2 gets count 2, time 2.74 and done true.
BenchRecord MakeRecord(int entries)
{
    BenchRecord record;
    record.SetName(QStringLiteral("BenchRecord"));
    for (int i = 0; i < entries; ++i)
        record.entries.push_back({QStringLiteral("Categories_animals_%1").arg(i), i, float(i) * 1.37f, i % 2 == 0});
    return record;
}

// Whole-record save (JSON text written atomically) of 10,000 entries of four fields.
void SaveRecord(benchmark::State& state)
{
    QTemporaryDir folder;
    DataPaths::SetDataFolder(folder.path());
    const BenchRecord record = MakeRecord(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(FileStorage::DefaultSave(record));
    // Reset while the folder still exists; it is removed when the function returns.
    DataPaths::SetDataFolder(QString());
}
BENCHMARK(SaveRecord)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Read back and fill a fresh record from the same file.
void LoadRecord(benchmark::State& state)
{
    QTemporaryDir folder;
    DataPaths::SetDataFolder(folder.path());
    // Written once, unmeasured; every pass then reads this file.
    FileStorage::DefaultSave(MakeRecord(int(state.range(0))));
    for (auto _ : state) {
        auto loaded = FileStorage::DefaultLoad(AssetTypeOf<BenchRecord>());
        benchmark::DoNotOptimize(loaded);
    }
    DataPaths::SetDataFolder(QString());
}
BENCHMARK(LoadRecord)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
