/*
 * Runs the boot task that fills Database with the player's records and checks where they came
 * from. For a default in the authored collection the task loads the stored record of that type; if
 * none can be read, it clones the default and saves the clone at once. Start clears Database and
 * executes the task over the same storage, so two calls stand for two runs of the game. A record
 * pointer fetched before Start must be looked up again afterwards.
 */
#include "support/GameTest.h"

#include "database/boot/LoadUserDataTask.h"
#include "database/records/Database.h"
#include "database/storage/FileStorage.h"
#include "database/storage/PreferenceStorage.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Preferences.h"
#include "services/consent/GDPRData.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

class ProgressData : public AssetOf<ProgressData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "ProgressData"};
    static auto Fields()
    {
        return std::tuple{Field("level", &ProgressData::level), Field("stars", &ProgressData::stars),
            Field("solved", &ProgressData::solved)};
    }

    QString level;
    // Has to differ from the authored 7: after a load, 0 shows that the type default was used, and
    // 7 that the authored record was cloned.
    int stars = 0;
    std::vector<int> solved;
};

class NotAStorage : public AssetOf<NotAStorage, DataStorageScriptable> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "NotAStorage"};
};

// The authored defaults of two user records and the boot task that loads them.
class UserDataTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        consentDefault.SetName(QStringLiteral("GDPRData"));
        consentDefault.accepted = true; // differs from the type's default, so a clone is told from a fresh record
        // The name differs from the type's, which shows that the file name
        // Jigsaw_ProgressData.json comes from the type and not from the asset.
        progressDefault.SetName(QStringLiteral("FirstProgress"));
        progressDefault.level = QStringLiteral("Forest");
        progressDefault.stars = 7;
        progressDefault.solved = {1, 2};
        defaults.SetName(QStringLiteral("DefaultUserData"));
        // The task handles the records in this order, so it is also the order of the errors
        // expected when both saves fail.
        defaults.collection = {&consentDefault, &progressDefault};
        task.defaultUserData = &defaults;
        task.dataStorage = &files;
    }

    // One start of the game's user data: a new source over the same storage.
    void Start()
    {
        // Removes the records of the previous run, so that later lookups can only find what the
        // task loads now.
        Database::Clear();
        task.Execute();
    }

    QString DataFile(const QString& fileName) const { return DataFolder() + QStringLiteral("/Data/") + fileName; }
    QString ConsentFile() const { return DataFile(QStringLiteral("Meridian_GDPRData.json")); }
    QString ProgressFile() const { return DataFile(QStringLiteral("Jigsaw_ProgressData.json")); }

    static QByteArray JsonOf(const Asset& asset) { return QByteArray::fromStdString(AssetJson::Write(asset)); }

    GDPRData consentDefault;
    ProgressData progressDefault;
    ScriptableSource defaults;
    FileStorage files;
    LoadUserDataTask task;
};

TEST_F(UserDataTest, FirstStartClonesEveryDefaultAndSavesItAtOnce)
{
    Start();

    ASSERT_EQ(Database::Sources().size(), 1u);
    const DatabaseSource& user = *Database::Sources().front();
    EXPECT_EQ(user.Name(), QStringLiteral("UserData"));
    EXPECT_EQ(user.Priority(), DatabaseSource::LOW_PRIORITY);
    EXPECT_EQ(user.Storage(), static_cast<IDataStorage*>(&files));

    auto* consent = Database::Find<GDPRData>();
    auto* progress = Database::Find<ProgressData>();
    ASSERT_NE(consent, nullptr);
    ASSERT_NE(progress, nullptr);
    // A distinct address with equal values means a clone; sharing the object would let play alter
    // the authored default.
    EXPECT_NE(consent, &consentDefault);
    EXPECT_NE(progress, &progressDefault);
    EXPECT_EQ(consent->Name(), QStringLiteral("GDPRData"));
    EXPECT_TRUE(consent->accepted);
    EXPECT_EQ(progress->Name(), QStringLiteral("FirstProgress"));
    EXPECT_EQ(progress->level, QStringLiteral("Forest"));
    EXPECT_EQ(progress->stars, 7);
    EXPECT_EQ(progress->solved, (std::vector<int>{1, 2}));

    // The test has not called Save yet; the files exist because the first start writes the clones.
    EXPECT_EQ(ReadAll(ConsentFile()), QByteArray(R"({"accepted":true,"name":"GDPRData","hideFlags":0})"));
    EXPECT_EQ(ReadAll(ProgressFile()), JsonOf(progressDefault));

    // Playing changes the clone, never the authored default.
    progress->stars = 9;
    progress->Save();
    EXPECT_EQ(progressDefault.stars, 7);
    EXPECT_EQ(ReadAll(ProgressFile()), JsonOf(*progress));
}

TEST_F(UserDataTest, LaterStartReadsRecordsBackFromStorage)
{
    Start();
    auto* progress = Database::Find<ProgressData>();
    ASSERT_NE(progress, nullptr);
    progress->level = QStringLiteral("Harbour");
    progress->solved.push_back(3);
    // Saves through Database by type, while the consent record below saves itself. Both routes
    // must reach the storage the next start reads.
    Database::Save<ProgressData>();
    Database::Find<GDPRData>()->accepted = false;
    Database::Find<GDPRData>()->Save();

    LogCapture log;
    Start();

    // The second Start rebuilt the records, so the pointer from the first one must not be used any
    // more.
    progress = Database::Find<ProgressData>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->level, QStringLiteral("Harbour"));
    EXPECT_EQ(progress->solved, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(Database::Find<GDPRData>()->accepted);
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
}

TEST_F(UserDataTest, StoredRecordStartsFromTheTypeDefaultsNotTheAuthoredOnes)
{
    // A file from a version that had no "stars" and no "solved" yet.
    WriteAll(ProgressFile(), R"({"level":"Desert","name":"FirstProgress","hideFlags":0})");

    Start();

    auto* progress = Database::Find<ProgressData>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->level, QStringLiteral("Desert"));
    // Zero and an empty list, not the authored 7 and {1, 2}: the authored record stands in for a
    // stored one that is absent or unreadable, but does not fill gaps in one that reads.
    EXPECT_EQ(progress->stars, 0);
    EXPECT_TRUE(progress->solved.empty());
    // Read back, not rewritten.
    EXPECT_EQ(ReadAll(ProgressFile()), QByteArray(R"({"level":"Desert","name":"FirstProgress","hideFlags":0})"));
}

TEST_F(UserDataTest, PreferenceStorageKeepsUserRecordsBetweenStarts)
{
    PreferenceStorage preferences;
    task.dataStorage = &preferences;

    Start();
    EXPECT_EQ(Database::Sources().front()->Storage(), static_cast<IDataStorage*>(&preferences));
    auto* progress = Database::Find<ProgressData>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->stars, 7);
    progress->stars = 11;
    progress->Save();

    Preferences::Reopen(); // a new run reads the store from disk
    LogCapture log;
    Start();

    EXPECT_EQ(Database::Find<ProgressData>()->stars, 11);
    EXPECT_TRUE(Database::Find<GDPRData>()->accepted);
    // The authored default also says true, so the value alone can't show that the entry was read;
    // the load message does.
    EXPECT_TRUE(log.Contains(
        QStringLiteral("DataStorage Load Meridian.GDPRData Value ") + QString::fromUtf8(JsonOf(consentDefault))));
    // No Data folder appears, so no record went to files on the side.
    EXPECT_FALSE(QDir(DataFolder() + QStringLiteral("/Data")).exists());
}

TEST_F(UserDataTest, UnreadablePreferenceEntriesAreAllKept)
{
    PreferenceStorage preferences;
    task.dataStorage = &preferences;
    const QString key = QStringLiteral("Meridian.GDPRData");
    const QString defaultJson = QString::fromUtf8(JsonOf(consentDefault));

    // One text is whole JSON with a wrong value, the other is cut off. Both count as unreadable
    // here: accepted ends up true from the authored default, where a mere fallback of the member
    // would leave the type's false.
    for (const QString& bad : {QStringLiteral("{\"accepted\":\"yes\"}"), QStringLiteral("{\"acc")}) {
        SCOPED_TRACE(bad.toStdString());
        Preferences::SetString(key, bad);
        Preferences::Save();
        LogCapture log;

        Start();

        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1) << log.Texts().join(u'\n').toStdString();
        ASSERT_NE(Database::Find<GDPRData>(), nullptr);
        EXPECT_TRUE(Database::Find<GDPRData>()->accepted);
        EXPECT_EQ(Preferences::GetString(key, QString()), defaultJson);
    }

    Preferences::Reopen();
    EXPECT_EQ(
        Preferences::GetString(key + QStringLiteral(".corrupt"), QString()), QStringLiteral("{\"accepted\":\"yes\"}"));
    // The second bad entry gets a numbered key because .corrupt is already taken; using one key
    // for both would lose the first.
    EXPECT_EQ(Preferences::GetString(key + QStringLiteral(".corrupt.1"), QString()), QStringLiteral("{\"acc"));
}

// The name becomes part of the test's name, so GoogleTest needs it to be unique and free of spaces
// and punctuation. The bytes are read up to the first zero byte.
struct BadFileCase {
    const char* name;
    const char* bytes;
};

class CorruptUserDataTest : public UserDataTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(CorruptUserDataTest, BadFileIsKeptAsideAndTheDefaultIsUsedAndSaved)
{
    const QByteArray bad = GetParam().bytes;
    Start();
    Database::Find<ProgressData>()->stars = 20;
    // Saved before the consent file is damaged, so 20 after the restart shows that one bad file
    // doesn't reset the other record; a reset would give 7.
    Database::Save<ProgressData>();
    WriteAll(ConsentFile(), bad);

    LogCapture log;
    Start();

    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Meridian_GDPRData.json"))) << errors.first().toStdString();
    EXPECT_EQ(ReadAll(ConsentFile() + QStringLiteral(".corrupt")), bad);
    auto* consent = Database::Find<GDPRData>();
    ASSERT_NE(consent, nullptr);
    EXPECT_NE(consent, &consentDefault);
    EXPECT_TRUE(consent->accepted);
    EXPECT_EQ(consent->Name(), QStringLiteral("GDPRData"));
    EXPECT_EQ(ReadAll(ConsentFile()), JsonOf(consentDefault));
    // The other record is unaffected.
    EXPECT_EQ(Database::Find<ProgressData>()->stars, 20);

    // A later run meets another bad file: the first one set aside stays as it was.
    const QByteArray worse("\x00\x01garbage", 9);
    // The length is passed because the data begins with a zero byte, where a plain C string would
    // end. Nine is the two control bytes plus seven letters.
    WriteAll(ConsentFile(), worse);
    Start();

    EXPECT_EQ(ReadAll(ConsentFile() + QStringLiteral(".corrupt")), bad);
    QList<QByteArray> kept;
    // The pattern leaves out the record file itself and accepts any ending after .corrupt, so the
    // test doesn't depend on how later copies are named.
    for (const QString& entry : QDir(DataFolder() + QStringLiteral("/Data"))
                                    .entryList({QStringLiteral("Meridian_GDPRData.json.corrupt*")}, QDir::Files))
        kept << ReadAll(DataFile(entry));
    EXPECT_EQ(kept.size(), 2);
    EXPECT_TRUE(kept.contains(worse));
    ASSERT_NE(Database::Find<GDPRData>(), nullptr);
    EXPECT_TRUE(Database::Find<GDPRData>()->accepted);
    EXPECT_EQ(ReadAll(ConsentFile()), JsonOf(consentDefault));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, CorruptUserDataTest,
    testing::Values(BadFileCase{"NotJson", "consent: yes"},
        BadFileCase{"WrongShape", R"(["accepted",true])"},
        BadFileCase{"Truncated", R"({"accepted":true,"na)"}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

TEST_F(UserDataTest, UnwritableDataFolderKeepsRecordsInMemory)
{
    const QString blocker = DataFolder() + QStringLiteral("/blocker");
    WriteAll(blocker, "not a folder");
    DataPaths::SetDataFolder(blocker + QStringLiteral("/data"));
    LogCapture log;

    Start();

    const QStringList errors = log.Texts(LogLevel::Error);
    // One error per record, in collection order: a failed save of the first must not stop the task
    // before the second.
    ASSERT_EQ(errors.size(), 2) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Meridian_GDPRData.json"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(QStringLiteral("Jigsaw_ProgressData.json"))) << errors[1].toStdString();

    auto* consent = Database::Find<GDPRData>();
    ASSERT_NE(consent, nullptr);
    consent->accepted = false;
    log.Clear();
    consent->Save();

    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1);
    // The same pointer comes back, so a failed save leaves the changed record in place rather than
    // dropping or reloading it.
    ASSERT_EQ(Database::Find<GDPRData>(), consent);
    EXPECT_FALSE(Database::Find<GDPRData>()->accepted);
    EXPECT_EQ(Database::Find<ProgressData>()->stars, 7);
    EXPECT_TRUE(QFileInfo(blocker).isFile());
}

TEST_F(UserDataTest, StorageAssetThatIsNoStorageIsReported)
{
    NotAStorage bogus;
    bogus.SetName(QStringLiteral("Bogus"));
    task.dataStorage = &bogus;
    LogCapture log;

    Start();

    EXPECT_TRUE(log.Texts(LogLevel::Error).contains(QStringLiteral("The asset Bogus is not the Data Storage ")));
    // There is no fallback to files: the folder would exist if records had been written there.
    EXPECT_FALSE(QDir(DataFolder() + QStringLiteral("/Data")).exists());
}

} // namespace
