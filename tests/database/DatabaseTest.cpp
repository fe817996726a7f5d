#include "support/GameTest.h"

#include "database/boot/LoadMasterDataTask.h"
#include "database/records/Database.h"
#include "database/records/ScriptableSource.h"
#include "database/storage/FileStorage.h"
#include "platform/log/Log.h"
#include "services/consent/GDPRData.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// A master record (authored configuration, no storage).
class VolumeConfig : public AssetOf<VolumeConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "VolumeConfig"};
    static auto Fields() { return std::tuple{Field("volume", &VolumeConfig::volume)}; }

    float volume = 1.0f;
};

// A record type and one derived from it: lookups go by exact type.
class BaseSkinConfig : public AssetOf<BaseSkinConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "BaseSkinConfig"};
    static auto Fields() { return std::tuple{Field("skin", &BaseSkinConfig::skin)}; }

    QString skin;
};

class WinterSkinConfig : public AssetOf<WinterSkinConfig, BaseSkinConfig> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "WinterSkinConfig"};
};

template <class T>
std::unique_ptr<T> Named(const QString& name)
{
    auto record = std::make_unique<T>();
    record->SetName(name);
    return record;
}

class DatabaseTest : public GameTest {
protected:
    std::shared_ptr<DatabaseSource> AddSource(
        const QString& name, int priority, std::vector<AssetRecordData*> records, IDataStorage* storage = nullptr)
    {
        DatabaseSource::Records byType;
        for (AssetRecordData* record : records)
            byType.emplace(record->Type().id, record);
        auto source = std::make_shared<DatabaseSource>(std::move(byType), priority);
        source->SetName(name);
        source->SetupStorage(storage);
        Database::AddSource(source);
        return source;
    }

    QStringList SourceNames() const
    {
        QStringList names;
        for (const auto& source : Database::Sources())
            names << source->Name();
        return names;
    }

    QString ConsentFile() const { return DataFolder() + QStringLiteral("/Data/Meridian_GDPRData.json"); }

    // Every file the data folder holds, recursively.
    QStringList FilesInDataFolder() const
    {
        QStringList files;
        QDir dir(DataFolder());
        for (const QFileInfo& info :
            dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
            if (info.isDir()) {
                for (const QString& inner : QDir(info.filePath()).entryList(QDir::Files | QDir::Hidden))
                    files << info.fileName() + u'/' + inner;
            } else {
                files << info.fileName();
            }
        }
        return files;
    }

    std::unique_ptr<VolumeConfig> masterVolume = Named<VolumeConfig>(QStringLiteral("VolumeConfig"));
    std::unique_ptr<VolumeConfig> remoteVolume = Named<VolumeConfig>(QStringLiteral("RemoteVolume"));
    std::unique_ptr<GDPRData> userConsent = Named<GDPRData>(QStringLiteral("GDPRData"));
    FileStorage files;
};

TEST_F(DatabaseTest, SourcesAreKeptInDescendingPriority)
{
    AddSource(QStringLiteral("Low"), DatabaseSource::LOW_PRIORITY, {});
    AddSource(QStringLiteral("High"), DatabaseSource::HIGH_PRIORITY, {});
    AddSource(QStringLiteral("Medium"), DatabaseSource::MEDIUM_PRIORITY, {});

    EXPECT_EQ(SourceNames(), (QStringList{"High", "Medium", "Low"}));
}

TEST_F(DatabaseTest, RemoteSourceHidesMasterRecordsButNotUserRecords)
{
    masterVolume->volume = 0.5f;
    remoteVolume->volume = 0.25f;
    AddSource(QStringLiteral("MasterData"), DatabaseSource::LOW_PRIORITY, {masterVolume.get()});
    AddSource(QStringLiteral("UserData"), DatabaseSource::LOW_PRIORITY, {userConsent.get()}, &files);
    EXPECT_EQ(Database::Find<VolumeConfig>(), masterVolume.get());

    AddSource(QStringLiteral("RemoteConfig"), DatabaseSource::HIGH_PRIORITY, {remoteVolume.get()});

    // Finders share the source's object; they never get a copy.
    EXPECT_EQ(Database::Find<VolumeConfig>(), remoteVolume.get());
    EXPECT_EQ(Database::Find<VolumeConfig>(), remoteVolume.get());
    EXPECT_EQ(Database::Find<GDPRData>(), userConsent.get());
    EXPECT_EQ(SourceNames().first(), QStringLiteral("RemoteConfig"));

    Database::RemoveSource(QStringLiteral("RemoteConfig"));
    EXPECT_EQ(Database::Find<VolumeConfig>(), masterVolume.get());
    EXPECT_EQ(Database::Find<GDPRData>(), userConsent.get());
}

TEST_F(DatabaseTest, RemoveSourceRemovesExactlyTheSourcesOfThatName)
{
    AddSource(QStringLiteral("MasterData"), DatabaseSource::LOW_PRIORITY, {masterVolume.get()});
    AddSource(QStringLiteral("UserData"), DatabaseSource::LOW_PRIORITY, {userConsent.get()}, &files);
    const auto before = Database::Sources();

    // No source of that name, or one differing only in case: nothing changes.
    Database::RemoveSource(QStringLiteral("RemoteConfig"));
    Database::RemoveSource(QStringLiteral("masterdata"));
    EXPECT_EQ(Database::Sources(), before);
    EXPECT_EQ(Database::Find<VolumeConfig>(), masterVolume.get());

    // Replacing remote configuration twice without removing leaves two; one call drops both.
    AddSource(QStringLiteral("RemoteConfig"), DatabaseSource::HIGH_PRIORITY, {remoteVolume.get()});
    AddSource(QStringLiteral("RemoteConfig"), DatabaseSource::HIGH_PRIORITY, {remoteVolume.get()});
    ASSERT_EQ(Database::Sources().size(), 4u);
    Database::RemoveSource(QStringLiteral("RemoteConfig"));
    EXPECT_EQ(Database::Sources().size(), 2u);
    EXPECT_FALSE(SourceNames().contains(QStringLiteral("RemoteConfig")));
    EXPECT_EQ(Database::Find<VolumeConfig>(), masterVolume.get());
}

TEST_F(DatabaseTest, FindOfATypeNoSourceHoldsReturnsNothingQuietly)
{
    LogCapture log;
    EXPECT_EQ(Database::Find<VolumeConfig>(), nullptr); // before any source is loaded

    AddSource(QStringLiteral("UserData"), DatabaseSource::LOW_PRIORITY, {userConsent.get()}, &files);
    EXPECT_EQ(Database::Find<VolumeConfig>(), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().join(u'\n').toStdString();
}

TEST_F(DatabaseTest, FindMatchesTheExactTypeOnly)
{
    auto winter = Named<WinterSkinConfig>(QStringLiteral("WinterSkin"));
    AddSource(QStringLiteral("MasterData"), DatabaseSource::LOW_PRIORITY, {winter.get()});

    EXPECT_EQ(Database::Find<BaseSkinConfig>(), nullptr);
    EXPECT_EQ(Database::Find<WinterSkinConfig>(), winter.get());
}

TEST_F(DatabaseTest, FindOfAnEmptyRecordReturnsNothing)
{
    DatabaseSource::Records records;
    records.emplace(AssetTypeOf<VolumeConfig>().id, nullptr);
    Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::HIGH_PRIORITY));
    AddSource(QStringLiteral("MasterData"), DatabaseSource::LOW_PRIORITY, {masterVolume.get()});

    // The first source holding the type decides, even when its record is empty.
    EXPECT_EQ(Database::Find<VolumeConfig>(), nullptr);
}

TEST_F(DatabaseTest, SavingAMasterRecordLogsAndWritesNothing)
{
    AddSource(QStringLiteral("MasterData"), DatabaseSource::LOW_PRIORITY, {masterVolume.get()});
    LogCapture log;

    Database::Save<VolumeConfig>();
    Database::Save(*masterVolume);
    masterVolume->Save();

    EXPECT_EQ(log.Texts(LogLevel::Error), QStringList(3, QStringLiteral("The type VolumeConfig isn't a UserData")));
    EXPECT_TRUE(FilesInDataFolder().isEmpty()) << FilesInDataFolder().join(u' ').toStdString();
}

TEST_F(DatabaseTest, SavingATypeNoSourceHoldsDoesNothing)
{
    AddSource(QStringLiteral("MasterData"), DatabaseSource::LOW_PRIORITY, {masterVolume.get()});
    LogCapture log;

    Database::Save<GDPRData>();
    userConsent->Save();

    EXPECT_TRUE(log.Lines().empty()) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(FilesInDataFolder().isEmpty()) << FilesInDataFolder().join(u' ').toStdString();
}

TEST_F(DatabaseTest, SaveWritesTheRecordTheServingSourceHolds)
{
    AddSource(QStringLiteral("UserData"), DatabaseSource::LOW_PRIORITY, {userConsent.get()}, &files);
    userConsent->accepted = true;

    // Saving goes by type: a stray object of the same type only names the type.
    GDPRData stray;
    stray.SetName(QStringLiteral("Stray"));
    stray.accepted = false;
    stray.Save();

    QFile file(ConsentFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(R"({"accepted":true,"name":"GDPRData","hideFlags":0})"));
}

TEST_F(DatabaseTest, SaveStopsAtTheFirstSourceHoldingTheType)
{
    // A higher-priority source without storage serves the type: the user source below is not asked.
    auto overriding = Named<GDPRData>(QStringLiteral("Override"));
    AddSource(QStringLiteral("UserData"), DatabaseSource::LOW_PRIORITY, {userConsent.get()}, &files);
    AddSource(QStringLiteral("RemoteConfig"), DatabaseSource::HIGH_PRIORITY, {overriding.get()});
    LogCapture log;

    Database::Save<GDPRData>();

    EXPECT_EQ(log.Texts(LogLevel::Error), QStringList{QStringLiteral("The type GDPRData isn't a UserData")});
    EXPECT_FALSE(QFile::exists(ConsentFile()));
}

TEST_F(DatabaseTest, SourceAskedToSaveATypeItLacksLogsAndWritesNothing)
{
    auto source = AddSource(QStringLiteral("UserData"), DatabaseSource::LOW_PRIORITY, {userConsent.get()}, &files);
    LogCapture log;

    source->Save(AssetTypeOf<VolumeConfig>());

    EXPECT_EQ(log.Texts(LogLevel::Error),
        QStringList{QStringLiteral("The  DataSource UserData not contains type VolumeConfig, so it can't save")});
    EXPECT_TRUE(FilesInDataFolder().isEmpty()) << FilesInDataFolder().join(u' ').toStdString();
}

class ScriptableSourceTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        volume.SetName(QStringLiteral("Volume"));
        consent.SetName(QStringLiteral("Consent"));
        winter.SetName(QStringLiteral("Winter"));
    }

    VolumeConfig volume;
    GDPRData consent;
    WinterSkinConfig winter;
    ScriptableSource source;
};

TEST_F(ScriptableSourceTest, FindRecordMatchesTheClassNameWithoutNamespace)
{
    GDPRData secondConsent;
    source.collection = {&volume, nullptr, &consent, &secondConsent, &winter};

    EXPECT_EQ(source.FindRecord(QStringLiteral("VolumeConfig")), &volume);
    EXPECT_EQ(source.FindRecord(QStringLiteral("GDPRData")), &consent); // the first of its type
    EXPECT_EQ(source.FindRecord(QStringLiteral("WinterSkinConfig")), &winter);
    for (const char* miss : {"Meridian.GDPRData", "gdprdata", "BaseSkinConfig", "Consent", ""})
        EXPECT_EQ(source.FindRecord(QString::fromUtf8(miss)), nullptr) << miss;
}

TEST_F(ScriptableSourceTest, GenerateKeysEveryRecordByItsRuntimeType)
{
    source.collection = {&volume, nullptr, &consent, &winter};
    LogCapture log;

    const DatabaseSource::Records records = source.Generate();

    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(records.at(AssetTypeOf<VolumeConfig>().id), &volume);
    EXPECT_EQ(records.at(AssetTypeOf<GDPRData>().id), &consent);
    EXPECT_EQ(records.at(AssetTypeOf<WinterSkinConfig>().id), &winter);
    EXPECT_EQ(records.count(AssetTypeOf<BaseSkinConfig>().id), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScriptableSourceTest, TwoRecordsOfOneTypeAreAnError)
{
    GDPRData secondConsent;
    secondConsent.SetName(QStringLiteral("SecondConsent"));
    source.SetName(QStringLiteral("DefaultUserData"));
    source.collection = {&consent, &volume, &secondConsent};
    LogCapture log;

    const DatabaseSource::Records records = source.Generate();

    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("GDPRData"))) << errors.first().toStdString();
    EXPECT_EQ(records.size(), 2u);
}

// A record a source owns (as remote configuration's are) and that says when it goes.
class TrackedConfig : public AssetOf<TrackedConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "TrackedConfig"};
    static auto Fields() { return std::tuple{Field("level", &TrackedConfig::level)}; }

    ~TrackedConfig() override
    {
        if (gone)
            *gone = true;
    }

    int level = 0;
    bool* gone = nullptr;
};

// Remote configuration replaces its source while screens still hold what they
// found: the replaced record stays valid for the run, and Find serves the new one.
TEST_F(DatabaseTest, ARecordOfAReplacedSourceStaysValidForItsHolders)
{
    bool firstGone = false;
    const auto addRemote = [this](int level, bool* gone) {
        auto record = Named<TrackedConfig>(QStringLiteral("TrackedConfig"));
        record->level = level;
        record->gone = gone;
        auto source = AddSource(QStringLiteral("RemoteConfig"), DatabaseSource::HIGH_PRIORITY, {record.get()});
        source->Own(std::move(record));
    };
    addRemote(1, &firstGone);
    TrackedConfig* held = Database::Find<TrackedConfig>();
    ASSERT_NE(held, nullptr);

    Database::RemoveSource(QStringLiteral("RemoteConfig"));
    EXPECT_EQ(Database::Find<TrackedConfig>(), nullptr);
    addRemote(2, nullptr);
    EXPECT_FALSE(firstGone);
    EXPECT_EQ(held->level, 1);
    ASSERT_NE(Database::Find<TrackedConfig>(), nullptr);
    EXPECT_EQ(Database::Find<TrackedConfig>()->level, 2);
    EXPECT_NE(Database::Find<TrackedConfig>(), held);

    // The end of the run (here: the end of the test) lets them go.
    Database::Clear();
    EXPECT_TRUE(firstGone);
}

TEST_F(DatabaseTest, LoadMasterDataAddsTheAuthoredRecordsThemselves)
{
    ScriptableSource collection;
    collection.collection = {masterVolume.get()};
    LoadMasterDataTask task;
    task.source = &collection;

    task.Execute();

    ASSERT_EQ(Database::Sources().size(), 1u);
    const DatabaseSource& master = *Database::Sources().front();
    EXPECT_EQ(master.Name(), QStringLiteral("MasterData"));
    EXPECT_EQ(master.Priority(), DatabaseSource::LOW_PRIORITY);
    EXPECT_EQ(master.Storage(), nullptr);
    EXPECT_EQ(Database::Find<VolumeConfig>(), masterVolume.get());
}

} // namespace
