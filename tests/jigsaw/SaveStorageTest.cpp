/*
 * Checks how saved games and the game record reach the disk and come back. Each puzzle's game has
 * its own JSON file in the Jigsaws folder, while the record that lists the puzzles is stored
 * separately in the Data folder. Loading the record attaches to each listed puzzle the game from
 * its file, if that can be read. The tests write files through JigsawUserDataStorage or by hand,
 * load again, and look at the result, the folder and the captured log. Broken files, failing
 * writes and missing files must not harm other games or the record.
 */
#include "support/GameTest.h"

#include "database/boot/LoadUserDataTask.h"
#include "database/records/Database.h"
#include "database/records/ScriptableSource.h"
#include "framework/boot/BootstrapConfig.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A record type the jigsaw storage has no special handling for, used to see how its Load answers a
// foreign type.
class OtherRecord : public AssetOf<OtherRecord, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "OtherRecord"};
    static auto Fields() { return std::tuple{Field("level", &OtherRecord::level)}; }
    int level = 0;
};

class JigsawSaveStorageTest : public GameTest {
protected:
    // Spells the path out instead of calling MakePath, so that the round-trip test can check
    // MakePath against it.
    QString SaveFile(const QString& name) const { return DataFolder() + QStringLiteral("/Jigsaws/") + name; }

    QStringList SaveFolderEntries() const
    {
        // Hidden and system entries are listed too, so a temporary file left behind by a write
        // cannot go unnoticed. A missing folder gives an empty list.
        return QDir(DataFolder() + QStringLiteral("/Jigsaws"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // A 3 x 3 game: one piece on the board, two in the tray, a group of three and a lone piece free.
    static PuzzleSave SmallSave(const QString& id)
    {
        PuzzleSave save;
        save.model = std::make_shared<JigsawModel>();
        *save.model = {id, QStringLiteral("3_9"), 3, 100, 61.25f};
        // Two cells here, three in the tray, a group of three and a lone piece make up the nine.
        // The two on the board give the 2/9 progress checked after loading.
        save.boardZone = {{0, 0}, {0, 1}};
        save.sortZone = {{2, 2}, {1, 0}, {2, 0}};
        // Each entry is the root's cell, its place in the view and the cells joined to it. The 0.1
        // has no exact binary form, so it shows whether a float is written in short form and read
        // back to the same value.
        save.freeZone = {{{1, 1}, QVector2D(-120.5f, 33.0f), {{2, 1}, {1, 2}}}, {{0, 2}, QVector2D(0.1f, -7.0f), {}}};
        return save;
    }

    // A record file listing `ids`, as the game writes it.
    void WriteRecord(const std::vector<QString>& ids)
    {
        // Entries get only an id. Games are not part of this file, so a test adds them with
        // SavePuzzle.
        JigsawData record;
        record.SetName(QStringLiteral("JigsawData"));
        for (const QString& id : ids) {
            auto entry = std::make_shared<PuzzleData>();
            entry->id = id;
            record.puzzles.push_back(entry);
        }
        storage.Save(record);
    }

    JigsawData& Loaded()
    {
        // The fixture owns the record, so the returned reference holds only until the next call
        // replaces it.
        loaded = storage.Load(AssetTypeOf<JigsawData>());
        EXPECT_NE(loaded, nullptr);
        return static_cast<JigsawData&>(*loaded);
    }

    // Searches without adding, so a missing entry fails the test instead of being created by the
    // lookup.
    static PuzzleData& Entry(JigsawData& data, const QString& id)
    {
        const auto it = std::find_if(
            data.puzzles.begin(), data.puzzles.end(), [&](const auto& entry) { return entry->id == id; });
        EXPECT_NE(it, data.puzzles.end()) << id.toStdString();
        return **it;
    }

    JigsawUserDataStorage storage;
    std::unique_ptr<AssetRecordData> loaded;
};

TEST_F(JigsawSaveStorageTest, SaveFileRoundTripsEveryPiece)
{
    const PuzzleSave save = SmallSave(QStringLiteral("animals_01"));
    EXPECT_EQ(JigsawUserDataStorage::MakePath(QStringLiteral("animals_01")), SaveFile("animals_01.json"));
    EXPECT_FALSE(JigsawUserDataStorage::FileContains(SaveFile("animals_01.json")));

    ASSERT_TRUE(JigsawUserDataStorage::SavePuzzle(QStringLiteral("animals_01"), save));

    // Compares the exact bytes, which fixes key order and number format. Neither a rotate switch
    // nor a turns list appears, since this game does not rotate.
    EXPECT_EQ(ReadAll(SaveFile("animals_01.json")),
        QByteArray(
            R"({"model":{"puzzle":"animals_01","pattern":"3_9","number":3,"seed":100,"timeSec":61.25},)"
            R"("sortZone":[{"x":2,"y":2},{"x":1,"y":0},{"x":2,"y":0}],"boardZone":[{"x":0,"y":0},{"x":0,"y":1}],)"
            R"("freeZone":[{"position":{"x":1,"y":1},"viewPosition":{"x":-120.5,"y":33.0},)"
            R"("children":[{"x":2,"y":1},{"x":1,"y":2}]},)"
            R"({"position":{"x":0,"y":2},"viewPosition":{"x":0.1,"y":-7.0},"children":[]}]})"));
    EXPECT_TRUE(JigsawUserDataStorage::FileContains(SaveFile("animals_01.json")));

    std::shared_ptr<PuzzleSave> read = JigsawUserDataStorage::LoadPuzzle(QStringLiteral("animals_01"));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->model, nullptr);
    EXPECT_EQ(read->model->puzzle, save.model->puzzle);
    EXPECT_EQ(read->model->pattern, save.model->pattern);
    EXPECT_EQ(read->model->number, 3);
    EXPECT_EQ(read->model->seed, 100);
    EXPECT_EQ(read->model->timeSec, 61.25f);
    EXPECT_EQ(read->sortZone, save.sortZone);
    EXPECT_EQ(read->boardZone, save.boardZone);
    ASSERT_EQ(read->freeZone.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read->freeZone[i].position, save.freeZone[i].position);
        EXPECT_EQ(read->freeZone[i].viewPosition, save.freeZone[i].viewPosition);
        EXPECT_EQ(read->freeZone[i].children, save.freeZone[i].children);
    }

    // A later snapshot replaces the file whole, leaving no temporary beside it.
    PuzzleSave shorter;
    // Only the model is set, so the new text is shorter than the old. A write over the old file
    // without cutting it would leave the old tail behind it.
    shorter.model = save.model;
    ASSERT_TRUE(JigsawUserDataStorage::SavePuzzle(QStringLiteral("animals_01"), shorter));
    EXPECT_EQ(ReadAll(SaveFile("animals_01.json")), QByteArray::fromStdString(Json::Write(shorter)));
    EXPECT_EQ(SaveFolderEntries(), QStringList{QStringLiteral("animals_01.json")});
}

TEST_F(JigsawSaveStorageTest, LoadAttachesEachListedPuzzlesOwnSave)
{
    // Covers the three combinations that matter: a and c are listed and have a file, b is listed
    // without one, and a further file has no listing.
    WriteRecord({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    JigsawUserDataStorage::SavePuzzle(QStringLiteral("a"), SmallSave(QStringLiteral("a")));
    JigsawUserDataStorage::SavePuzzle(QStringLiteral("c"), SmallSave(QStringLiteral("c")));
    JigsawUserDataStorage::SavePuzzle(QStringLiteral("unlisted"), SmallSave(QStringLiteral("unlisted")));
    EXPECT_TRUE(storage.IsContains<JigsawData>());

    JigsawData& data = Loaded();

    ASSERT_EQ(data.puzzles.size(), 3u); // the unlisted save adds no entry
    ASSERT_TRUE(Entry(data, QStringLiteral("a")).IsPlaying());
    EXPECT_EQ(Entry(data, QStringLiteral("a")).GetPlaying()->model->puzzle, QStringLiteral("a"));
    EXPECT_FALSE(Entry(data, QStringLiteral("b")).IsPlaying());
    ASSERT_TRUE(Entry(data, QStringLiteral("c")).IsPlaying());
    EXPECT_EQ(Entry(data, QStringLiteral("c")).GetPlaying()->model->puzzle, QStringLiteral("c"));
    // Two of the nine pieces are on the board; pieces in the tray or the free area do not count,
    // not even joined ones.
    EXPECT_EQ(Entry(data, QStringLiteral("c")).PercentProcessing(), 2.0f / 9.0f);
    // Both saves have the same layout, so comparing the pointers shows that each entry got an
    // object of its own.
    EXPECT_NE(Entry(data, QStringLiteral("a")).GetPlaying(), Entry(data, QStringLiteral("c")).GetPlaying());
}

TEST_F(JigsawSaveStorageTest, UnparsableSaveIsKeptBesideAndNotAttached)
{
    struct Case {
        const char* what;
        QByteArray stored;
    };
    // The cases go from text that is no JSON at all to valid JSON with a wrong type, at the top
    // level or deep inside a cell. Each must be rejected as a whole, not read in part.
    const std::vector<Case> cases = {
        {"not JSON", "{\"model\":{\"puzzle\":\"b\",\"num"},
        {"wrong member type", R"({"model":null,"sortZone":5,"boardZone":[],"freeZone":[]})"},
        {"grid position of floats", R"({"boardZone":[{"x":0.5,"y":1}]})"},
        {"empty file", ""},
    };
    // Written once for all cases: the record is in the Data folder, so clearing the Jigsaws folder
    // in each round leaves it in place.
    WriteRecord({QStringLiteral("a"), QStringLiteral("b")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the set-aside file of the previous round, which could otherwise satisfy the
        // checks of this one.
        QDir(DataFolder() + QStringLiteral("/Jigsaws")).removeRecursively();
        JigsawUserDataStorage::SavePuzzle(QStringLiteral("a"), SmallSave(QStringLiteral("a")));
        WriteAll(SaveFile("b.json"), c.stored);
        // Capturing starts after the files are set up, so the single error counted below comes
        // from the load.
        LogCapture log;

        JigsawData& data = Loaded();

        EXPECT_TRUE(Entry(data, QStringLiteral("a")).IsPlaying());
        EXPECT_FALSE(Entry(data, QStringLiteral("b")).IsPlaying());
        EXPECT_FALSE(QFile::exists(SaveFile("b.json")));
        // The broken file is renamed with its bytes unchanged, so its content can still be
        // recovered by hand.
        EXPECT_EQ(ReadAll(SaveFile("b.json.corrupt")), c.stored);
        const QStringList errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1) << log.Texts().join(u'\n').toStdString();
        EXPECT_TRUE(errors[0].contains(QStringLiteral("b.json"))) << errors[0].toStdString();
    }
}

// Runs the boot task twice around a broken save file. The second run must still deliver the stored
// record, with the puzzle's completion but without a game in progress.
TEST_F(JigsawSaveStorageTest, ACorruptSaveDoesNotCostTheRecordAtStart)
{
    JigsawData defaults;
    defaults.SetName(QStringLiteral("JigsawData"));
    ScriptableSource source;
    source.collection = {&defaults};
    LoadUserDataTask task;
    task.defaultUserData = &source;
    task.dataStorage = &storage;
    task.Execute();
    Database::Find<JigsawData>()->Complete(QStringLiteral("kept"));
    WriteAll(SaveFile("kept.json"), "garbage");

    // Empties the database to imitate a restart, so that the second run has to load the record
    // again.
    Database::Clear();
    task.Execute();

    PuzzleData& kept = Database::Find<JigsawData>()->FindOrCreate(QStringLiteral("kept"));
    // The completion made before the restart is still counted, so the entry was not replaced by a
    // fresh one.
    EXPECT_EQ(kept.numberCompleted, 1);
    EXPECT_FALSE(kept.IsPlaying());
    EXPECT_TRUE(QFile::exists(SaveFile("kept.json.corrupt")));
}

TEST_F(JigsawSaveStorageTest, ServesNoOtherRecordType)
{
    OtherRecord other;
    other.SetName(QStringLiteral("Other"));
    storage.Save(other);
    // Shows that the file is there, so the null from Load below is a refusal of the type and not a
    // missing record.
    ASSERT_TRUE(storage.IsContains<OtherRecord>());
    LogCapture log;

    EXPECT_EQ(storage.Load(AssetTypeOf<OtherRecord>()), nullptr);

    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Jigsaw.OtherRecord"))) << errors[0].toStdString();
}

// Deletes in three situations: without a folder, in a folder that lacks the file, and twice in a
// row for the same file. None may log an error.
TEST_F(JigsawSaveStorageTest, DeletingAMissingSaveIsNotAnError)
{
    LogCapture log;
    JigsawUserDataStorage::DeletePuzzle(QStringLiteral("never_saved")); // no Jigsaws folder at all
    JigsawUserDataStorage::SavePuzzle(QStringLiteral("saved"), SmallSave(QStringLiteral("saved")));
    JigsawUserDataStorage::DeletePuzzle(QStringLiteral("never_saved"));
    JigsawUserDataStorage::DeletePuzzle(QStringLiteral("saved"));
    JigsawUserDataStorage::DeletePuzzle(QStringLiteral("saved"));

    EXPECT_TRUE(SaveFolderEntries().isEmpty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
}

TEST_F(JigsawSaveStorageTest, AFailedWriteKeepsTheOldFileAndTheGameInMemory)
{
    JigsawData data;
    JigsawUserDataStorage::SavePuzzle(QStringLiteral("a"), SmallSave(QStringLiteral("a")));
    // Kept to show at the end that failed writes for b leave the file of a untouched.
    const QByteArray before = ReadAll(SaveFile("a.json"));
    // A folder where the new file should land makes every write fail.
    QDir().mkpath(SaveFile("b.json"));
    LogCapture log;

    // The failure is reported by the return value and by one logged error. SnapShot below runs
    // into the same blocked path and logs the second, which makes the two counted at the end.
    EXPECT_FALSE(JigsawUserDataStorage::SavePuzzle(QStringLiteral("b"), SmallSave(QStringLiteral("b"))));
    auto save = std::make_shared<PuzzleSave>(SmallSave(QStringLiteral("b")));
    data.SnapShot(QStringLiteral("b"), save);

    // The entry holds the very object passed in, so the player can go on with the game although
    // nothing reached the disk.
    EXPECT_EQ(data.FindOrCreate(QStringLiteral("b")).GetPlaying(), save);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(ReadAll(SaveFile("a.json")), before);
}

// The shipped boot: the game record is loaded right after the other user records,
// from the authored default on the first start.
TEST_F(JigsawSaveStorageTest, ShippedBootLoadsTheGameRecordAfterTheUserData)
{
    AssetDatabase assets;
    ASSERT_TRUE(assets.LoadFolder(QStringLiteral(":/assets/config")));
    auto* boot = assets.Find<AppBootstrapConfig>(QStringLiteral("BootConfig"));
    ASSERT_NE(boot, nullptr);
    QStringList tasks;
    // A null task still gets an entry, so positions in the list match the boot order and a gap
    // shows up in the failure text.
    for (const AssetTask* task : boot->assetTasks)
        tasks << (task ? task->Name() : QStringLiteral("<null>"));
    const qsizetype user = tasks.indexOf(QStringLiteral("LoadUserData"));
    ASSERT_GE(user, 0) << tasks.join(u' ').toStdString();
    // QStringList::value gives an empty string past the end, so a missing follow-up task fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(tasks.value(user + 1), QStringLiteral("LoadJigsawData"));

    auto* load = assets.Find<LoadUserDataTask>(QStringLiteral("LoadJigsawData"));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(load->dataStorage, nullptr);
    // A storage of another type could load the record too, but would not attach the saved games,
    // so the concrete type is checked.
    EXPECT_NE(dynamic_cast<JigsawUserDataStorage*>(load->dataStorage->GetStorage()), nullptr);
    load->Execute();

    JigsawData* data = Database::Find<JigsawData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->vibrate);
    EXPECT_TRUE(data->previewPicture);
    EXPECT_FALSE(data->played);
    EXPECT_TRUE(data->puzzles.empty());
    // The first start also writes the default to disk at once, in a file named after the record's
    // type.
    EXPECT_EQ(ReadAll(DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json")),
        QByteArray(R"({"puzzles":[],"vibrate":true,"previewPicture":true,"played":false,)"
                   R"("name":"JigsawData","hideFlags":0})"));
}

} // namespace
