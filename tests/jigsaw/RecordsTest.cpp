/*
 * Exercises the game's puzzle record and per-puzzle save files through the real storage. Each test
 * boots the record from the temporary data folder, changes it through the record or one of its
 * puzzle entries, then checks the objects in memory, the JSON on disk and the number of record
 * writes. Two kinds of file are kept apart: one record file listing the puzzles, and one save file
 * per puzzle id. Start() empties the database and loads again from the same files, so a value seen
 * after it has been through the disk.
 */
#include "support/GameTest.h"

#include "database/boot/LoadUserDataTask.h"
#include "database/records/Database.h"
#include "database/records/ScriptableSource.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"

#include <QFile>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every object key at any depth ("numberCompleted" is a key, "Completed" is not).
std::vector<std::string> KeysOf(const JsonValue& json)
{
    // Keys come out depth first, a parent before its contents: {"a":{"b":1}} gives a, b. Repeated
    // keys are kept, and a scalar gives an empty list, which ends the recursion.
    std::vector<std::string> keys;
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            keys.push_back(key);
            const std::vector<std::string> nested = KeysOf(value);
            keys.insert(keys.end(), nested.begin(), nested.end());
        }
    } else if (json.is_array()) {
        // Array elements have no key of their own, so only the keys inside them are added.
        for (const JsonValue& element : json) {
            const std::vector<std::string> nested = KeysOf(element);
            keys.insert(keys.end(), nested.begin(), nested.end());
        }
    }
    return keys;
}

// The real storage, counting the record writes it is asked for.
class CountingStorage : public JigsawUserDataStorage {
public:
    void Save(const AssetRecordData& value) override
    {
        // Counted before the real write, so the number tells how often a write was asked for,
        // whatever becomes of it.
        ++saves;
        JigsawUserDataStorage::Save(value);
    }
    int saves = 0;
};

// The game record booted as the game boots it: an authored default, the user
// source loader, the game's storage, all on the temporary data folder.
class JigsawRecordsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The exact-bytes test below expects this text under the "name" key of the written record.
        defaultRecord.SetName(QStringLiteral("JigsawData"));
        defaults.collection = {&defaultRecord};
        // The task gets its default and its storage before Start(), which executes it at once.
        task.defaultUserData = &defaults;
        task.dataStorage = &storage;
        Start();
    }

    // One start of the game: a fresh source read back from the same files.
    JigsawData& Start()
    {
        // The old source has to go first; otherwise the lookup below could still find the record
        // of the previous start.
        Database::Clear();
        task.Execute();
        // Reset after the load, so tests count from zero and a write made while booting is not
        // charged to them.
        storage.saves = 0;
        JigsawData* data = Database::Find<JigsawData>();
        EXPECT_NE(data, nullptr);
        return *data;
    }

    // Looks the record up on every call, so after another Start() it gives the current object and
    // not one kept from before.
    JigsawData& Data() { return *Database::Find<JigsawData>(); }

    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json"); }
    QString SaveFile(const QString& id) const { return DataFolder() + QStringLiteral("/Jigsaws/") + id + ".json"; }

    static std::shared_ptr<PuzzleSave> MakeSave(const QString& id, int number, int onBoard)
    {
        auto save = std::make_shared<PuzzleSave>();
        save->model = std::make_shared<JigsawModel>();
        save->model->puzzle = id;
        save->model->pattern = QStringLiteral("%1_%2").arg(number).arg(number * number);
        save->model->number = number;
        save->model->seed = 100;
        save->model->timeSec = 12.5f;
        // Fills the grid row by row, x running fastest. With number 6 and onBoard 3, the cells
        // (0,0), (1,0) and (2,0) go on the board and the other 33 into the sort zone.
        for (int i = 0; i < number * number; ++i)
            (i < onBoard ? save->boardZone : save->sortZone).push_back({i % number, i / number});
        return save;
    }

    // The task is given the addresses of the source and the storage, and the source that of the
    // record. Declared last, the task is destroyed first, before what it was pointed at.
    JigsawData defaultRecord;
    ScriptableSource defaults;
    CountingStorage storage;
    LoadUserDataTask task;
};

TEST_F(JigsawRecordsTest, LookupOfAnUnlistedIdAppendsAnEntryAndWritesTheRecordOnce)
{
    PuzzleData& first = Data().FindOrCreate(QStringLiteral("animals_01"));

    EXPECT_EQ(first.id, QStringLiteral("animals_01"));
    EXPECT_EQ(first.numberCompleted, 0);
    EXPECT_EQ(first.bestTime, -1.0f);
    EXPECT_TRUE(first.records.empty());
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_FALSE(first.Completed());
    EXPECT_EQ(storage.saves, 1);
    // Only the start of the entry is matched; the -1.0 is the stored form of "no best time yet".
    EXPECT_TRUE(ReadAll(RecordFile()).contains(R"({"id":"animals_01","numberCompleted":0,"bestTime":-1.0)"));

    // A second lookup finds the same entry and writes nothing; a new id goes after it,
    // and the first entry's reference survives the append.
    EXPECT_EQ(&Data().FindOrCreate(QStringLiteral("animals_01")), &first);
    EXPECT_FALSE(Data().IsSaving(QStringLiteral("animals_01")));
    EXPECT_EQ(storage.saves, 1);
    // Adds animals_02 to animals_40, zero-padded to two digits. These 39 appends and the first one
    // make the 40 writes expected below.
    for (int i = 2; i <= 40; ++i)
        Data().FindOrCreate(QStringLiteral("animals_%1").arg(i, 2, 10, QChar(u'0')));
    EXPECT_EQ(storage.saves, 40);
    // The list holds pointers to its entries, so growing it moves the pointers and leaves each
    // entry where it was.
    EXPECT_EQ(&Data().FindOrCreate(QStringLiteral("animals_01")), &first);
    ASSERT_EQ(Data().puzzles.size(), 40u);
    EXPECT_EQ(Data().puzzles[1]->id, QStringLiteral("animals_02"));

    // The entries are permanent: the next start lists them in the same order.
    JigsawData& again = Start();
    ASSERT_EQ(again.puzzles.size(), 40u);
    EXPECT_EQ(again.puzzles[0]->id, QStringLiteral("animals_01"));
    EXPECT_EQ(again.puzzles[39]->id, QStringLiteral("animals_40"));
}

TEST_F(JigsawRecordsTest, IdsAndPatternsAreComparedCaseSensitively)
{
    // Gives "Forest" both a time and a completion, so a lookup that ignored case would show them
    // on "forest" below.
    Data().SetNewRecord(QStringLiteral("Forest"), QStringLiteral("6_36"), 30.0f);
    Data().Complete(QStringLiteral("Forest"));

    PuzzleData& lower = Data().FindOrCreate(QStringLiteral("forest"));
    EXPECT_NE(&lower, &Data().FindOrCreate(QStringLiteral("Forest")));
    EXPECT_EQ(Data().puzzles.size(), 2u);
    EXPECT_FALSE(lower.Completed());
    EXPECT_EQ(lower.FindBestTime(QStringLiteral("6_36")), -1.0f);

    PuzzleData& upper = Data().FindOrCreate(QStringLiteral("Forest"));
    EXPECT_EQ(upper.FindBestTime(QStringLiteral("6_36")), 30.0f);
    // The trailing space makes this another pattern: nothing is trimmed, and an unknown pattern
    // reads as a null record and a time of -1.
    EXPECT_EQ(upper.FindRecord(QStringLiteral("6_36 ")), nullptr);
    EXPECT_EQ(upper.FindBestTime(QStringLiteral("6_36 ")), -1.0f);
}

TEST_F(JigsawRecordsTest, BestTimeRule)
{
    PuzzleData& puzzle = Data().FindOrCreate(QStringLiteral("sea_03"));
    puzzle.SetRecord(QStringLiteral("8_64"), 10.0f);
    struct Case {
        const char* pattern;
        float time;
        bool isNew;
    };
    // A time is a record when it is above zero and either nothing is stored for the pattern or it
    // is no slower than the stored time. Asking stores nothing, so 8_64 stays at 10 throughout and
    // the order of the cases does not matter.
    const std::vector<Case> cases = {
        {"6_36", 0.0f, false}, // no record yet, but a zero time is never a record
        {"6_36", -1.0f, false},
        {"6_36", 0.01f, true}, // the first positive time of a pattern always is
        {"8_64", 10.0f, true}, // an equal time counts
        {"8_64", 9.5f, true},
        {"8_64", 10.5f, false},
        {"8_64", 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " in " << c.time << "s");
        EXPECT_EQ(puzzle.IsNewRecord(QString::fromUtf8(c.pattern), c.time), c.isNew);
        EXPECT_EQ(Data().IsNewRecord(QStringLiteral("sea_03"), QString::fromUtf8(c.pattern), c.time), c.isNew);
    }
}

TEST_F(JigsawRecordsTest, SetRecordOverwritesWhateverWasStored)
{
    Data().SetNewRecord(QStringLiteral("sea_03"), QStringLiteral("9_81"), 42.0f);
    storage.saves = 0;
    // 99 is slower than the stored 42 and still replaces it: SetNewRecord does not compare, so a
    // caller that wants only better times has to ask IsNewRecord first.
    Data().SetNewRecord(QStringLiteral("sea_03"), QStringLiteral("9_81"), 99.0f);
    Data().SetNewRecord(QStringLiteral("sea_03"), QStringLiteral("6_36"), 7.0f);

    EXPECT_EQ(storage.saves, 2);
    const PuzzleData& read = Start().FindOrCreate(QStringLiteral("sea_03"));
    // Overwriting keeps a pattern's place in the list, and a new pattern goes to the end.
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[0].pattern, QStringLiteral("9_81"));
    EXPECT_EQ(read.records[0].bestTime, 99.0f);
    EXPECT_EQ(read.records[1].pattern, QStringLiteral("6_36"));
    EXPECT_EQ(read.FindBestTime(QStringLiteral("6_36")), 7.0f);
    EXPECT_EQ(read.bestTime, -1.0f); // the per-puzzle field is never set by a record
}

TEST_F(JigsawRecordsTest, SnapShotKeepsTheSaveItselfAndWritesOnlyItsFile)
{
    // The entry is created beforehand because the first lookup of an id writes the record, which
    // would hide whether SnapShot writes it too.
    Data().FindOrCreate(QStringLiteral("city_07"));
    storage.saves = 0;
    const QByteArray record = ReadAll(RecordFile());
    std::shared_ptr<PuzzleSave> save = MakeSave(QStringLiteral("city_07"), 6, 3);

    Data().SnapShot(QStringLiteral("city_07"), save);

    // Compares pointers, not contents: the puzzle holds the very object passed in, not a copy.
    EXPECT_EQ(Data().FindOrCreate(QStringLiteral("city_07")).GetPlaying(), save);
    EXPECT_TRUE(Data().IsSaving(QStringLiteral("city_07")));
    EXPECT_EQ(ReadAll(SaveFile(QStringLiteral("city_07"))), QByteArray::fromStdString(Json::Write(*save)));
    EXPECT_EQ(storage.saves, 0);
    EXPECT_EQ(ReadAll(RecordFile()), record);

    // The next snapshot replaces object and file.
    std::shared_ptr<PuzzleSave> later = MakeSave(QStringLiteral("city_07"), 6, 4);
    Data().SnapShot(QStringLiteral("city_07"), later);
    EXPECT_EQ(Data().FindOrCreate(QStringLiteral("city_07")).GetPlaying(), later);
    EXPECT_EQ(ReadAll(SaveFile(QStringLiteral("city_07"))), QByteArray::fromStdString(Json::Write(*later)));

    Data().DeleteSave(QStringLiteral("city_07"));
    EXPECT_FALSE(Data().IsSaving(QStringLiteral("city_07")));
    EXPECT_FALSE(QFile::exists(SaveFile(QStringLiteral("city_07"))));
    EXPECT_EQ(storage.saves, 0);
}

TEST_F(JigsawRecordsTest, CompleteDeletesTheSaveAndCountsTheGame)
{
    Data().SnapShot(QStringLiteral("city_07"), MakeSave(QStringLiteral("city_07"), 6, 35));
    ASSERT_TRUE(QFile::exists(SaveFile(QStringLiteral("city_07"))));
    storage.saves = 0;
    LogCapture log;

    Data().Complete(QStringLiteral("city_07"));

    PuzzleData& puzzle = Data().FindOrCreate(QStringLiteral("city_07"));
    EXPECT_FALSE(puzzle.IsPlaying());
    EXPECT_TRUE(puzzle.Completed());
    // With the save gone the progress is 0, not 1, even for a completed puzzle; Completed() is
    // what tells the two apart.
    EXPECT_EQ(puzzle.PercentProcessing(), 0.0f);
    EXPECT_FALSE(QFile::exists(SaveFile(QStringLiteral("city_07"))));
    EXPECT_EQ(storage.saves, 1);

    // Completing again with no save file left is no error.
    Data().Complete(QStringLiteral("city_07"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(Start().FindOrCreate(QStringLiteral("city_07")).numberCompleted, 2);
}

TEST_F(JigsawRecordsTest, PercentProcessingIsTheShareOfPiecesOnTheBoard)
{
    PuzzleData& puzzle = Data().FindOrCreate(QStringLiteral("city_07"));
    EXPECT_EQ(puzzle.PercentProcessing(), 0.0f);

    struct Case {
        int number;
        int onBoard;
        float expected;
    };
    // The divisor is the whole grid, number squared: 9 of 36 is 0.25 and 33 of 100 is 0.33.
    for (const Case& c : std::vector<Case>{{6, 9, 0.25f}, {6, 0, 0.0f}, {6, 36, 1.0f}, {10, 33, 0.33f}}) {
        SCOPED_TRACE(testing::Message() << c.onBoard << " of " << c.number << "x" << c.number);
        puzzle.SavePlaying(MakeSave(puzzle.id, c.number, c.onBoard));
        EXPECT_FLOAT_EQ(puzzle.PercentProcessing(), c.expected);
    }

    // A save read without a model or a grid shows no progress rather than dividing by zero.
    auto broken = MakeSave(puzzle.id, 6, 9);
    broken->model->number = 0;
    puzzle.SavePlaying(broken);
    EXPECT_EQ(puzzle.PercentProcessing(), 0.0f);
    // The model is dropped through the shared pointer already handed over, with no second
    // SavePlaying.
    broken->model.reset();
    EXPECT_EQ(puzzle.PercentProcessing(), 0.0f);
}

TEST_F(JigsawRecordsTest, RecordFileHoldsExactlyTheStoredKeysInOrder)
{
    Data().vibrate = false;
    Data().SetNewRecord(QStringLiteral("a"), QStringLiteral("6_36"), 12.5f);
    Data().SnapShot(QStringLiteral("a"), MakeSave(QStringLiteral("a"), 6, 9));
    Data().Complete(QStringLiteral("b"));
    // Complete deletes a puzzle's save, so this snapshot has to come after it. Both puzzles then
    // have a game in progress when the record is written, and a leaked "playingSave" would show.
    Data().SnapShot(QStringLiteral("b"), MakeSave(QStringLiteral("b"), 6, 9));
    Data().Save();

    const QByteArray written = ReadAll(RecordFile());
    EXPECT_EQ(written,
        QByteArray(R"({"puzzles":[)"
                   R"({"id":"a","numberCompleted":0,"bestTime":-1.0,"records":[{"pattern":"6_36","bestTime":12.5}]},)"
                   R"({"id":"b","numberCompleted":1,"bestTime":-1.0,"records":[]}],)"
                   R"("vibrate":false,"previewPicture":true,"played":false,"name":"JigsawData","hideFlags":0})"));
    JsonValue json;
    ASSERT_TRUE(AssetJson::Parse(written.toStdString(), json));
    const std::vector<std::string> keys = KeysOf(json);
    for (const char* excluded : {"playingSave", "Completed", "IsPlaying", "PercentProcessing"})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), excluded), 0) << excluded;
}

TEST_F(JigsawRecordsTest, AbsentKeysKeepTheirCreationValues)
{
    QFile file(RecordFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"puzzles":[{"id":"old"},{"id":"older","numberCompleted":4,"records":[{"pattern":"6_36"}]}],)"
               R"("played":true})");
    file.close();

    JigsawData& read = Start();

    ASSERT_EQ(read.puzzles.size(), 2u);
    EXPECT_EQ(read.puzzles[0]->numberCompleted, 0);
    EXPECT_EQ(read.puzzles[0]->bestTime, -1.0f);
    EXPECT_EQ(read.puzzles[1]->numberCompleted, 4);
    // A record that names its pattern but has no time reads the same as no record at all.
    EXPECT_EQ(read.puzzles[1]->FindBestTime(QStringLiteral("6_36")), -1.0f);
    EXPECT_TRUE(read.vibrate);
    EXPECT_TRUE(read.previewPicture);
    EXPECT_TRUE(read.played);
}

TEST_F(JigsawRecordsTest, PlayingChangesTheCloneNeverTheAuthoredDefault)
{
    auto authored = std::make_shared<PuzzleData>();
    authored->id = QStringLiteral("tutorial");
    // The default shares this entry with the test, so a clone that copied only the list of
    // pointers would change it as well.
    defaultRecord.puzzles = {authored};
    // Without a record file the next start has to fall back on the authored default, which now
    // lists the tutorial puzzle.
    QFile::remove(RecordFile());

    Start().Complete(QStringLiteral("tutorial"));

    EXPECT_EQ(Data().FindOrCreate(QStringLiteral("tutorial")).numberCompleted, 1);
    EXPECT_EQ(authored->numberCompleted, 0);
    EXPECT_EQ(defaultRecord.puzzles.size(), 1u);
}

} // namespace
