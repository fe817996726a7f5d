/*
 * Saves one record through FileStorage or PreferenceStorage and checks both the stored text and
 * the object loaded from it. FileStorage keeps JSON files in the Data folder, one per record type,
 * while PreferenceStorage keeps the same JSON as an entry of the preference store. The fixture's
 * sample record differs from its type's defaults in each field, so a field lost on the way shows
 * up as a mismatch. Tests for bad input write raw bytes where the storage will read them, then
 * check the result, the captured log and what is left on disk.
 */
#include "support/GameTest.h"

#include "database/storage/FileStorage.h"
#include "database/storage/PreferenceStorage.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/DataPaths.h"
#include "platform/storage/Preferences.h"
#include "services/consent/GDPRData.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// A record with one member of each kind a record file carries.
class SettingsData : public AssetOf<SettingsData, AssetRecordData> {
public:
    // Both parts go into the storage names: Meridian_SettingsData.json for the file,
    // Meridian.SettingsData for the preference key. A change here leaves earlier records behind
    // under the old name.
    static constexpr AssetTypeName kTypeName{"Meridian", "SettingsData"};
    // The strings are the JSON keys, and reading matches by key, not by position. After a rename
    // the old key is an ignored extra and the member falls back to its initializer.
    static auto Fields()
    {
        return std::tuple{Field("accepted", &SettingsData::accepted), Field("volume", &SettingsData::volume),
            Field("plays", &SettingsData::plays), Field("title", &SettingsData::title),
            Field("tags", &SettingsData::tags)};
    }

    // A load leaves these initializers in a member whose key is missing or whose value has the
    // wrong kind, so tests below expect 0.8, 3 and "untitled" literally.
    bool accepted = false;
    float volume = 0.8f;
    int plays = 3;
    QString title = QStringLiteral("untitled");
    std::vector<QString> tags;
};

// Through the interface, as the user source asks.
template <class T>
bool Holds(IDataStorage& storage)
{
    return storage.IsContains<T>();
}

// Uses EXPECT rather than ASSERT so that one run reports each differing member. The exact
// comparison of volume suits the sample's 0.25, which has an exact binary form and a short decimal
// one.
void ExpectSameSettings(const SettingsData& actual, const SettingsData& expected)
{
    EXPECT_EQ(actual.Name(), expected.Name());
    EXPECT_EQ(actual.accepted, expected.accepted);
    EXPECT_EQ(actual.volume, expected.volume);
    EXPECT_EQ(actual.plays, expected.plays);
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.tags, expected.tags);
}

// An asset offered as a storage that is none.
class NotAStorage : public AssetOf<NotAStorage, DataStorageScriptable> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "NotAStorage"};
};

class RecordStorageTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        settings.SetName(QStringLiteral("SettingsData"));
        settings.accepted = true;
        settings.volume = 0.25f;
        settings.plays = 12;
        // The quotes must be escaped in JSON, and the accents and check mark take several bytes in
        // UTF-8, so a mistake in either step changes the title.
        settings.title = QStringLiteral("Quote \" and \u00e9t\u00e9 \u2713");
        settings.tags = {QStringLiteral("b"), QStringLiteral("a")};
    }

    QString DataFile(const QString& fileName) const { return DataFolder() + QStringLiteral("/Data/") + fileName; }

    // Every entry of Data/, hidden ones included.
    QStringList DataEntries() const
    {
        // Sorting by name makes the result independent of the file system's own order. Hidden and
        // system entries count because a leftover temporary file could be either.
        return QDir(DataFolder() + QStringLiteral("/Data"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    SettingsData settings;
    FileStorage files;
    PreferenceStorage preferences;
};

TEST_F(RecordStorageTest, FileStorageWritesTheRecordCompactlyUnderItsQualifiedName)
{
    GDPRData consent;
    consent.SetName(QStringLiteral("GDPRData"));
    consent.accepted = true;
    EXPECT_FALSE(Holds<GDPRData>(files));

    files.Save(consent);

    EXPECT_EQ(FileStorage::PathOf(AssetTypeOf<GDPRData>()), DataFile(QStringLiteral("Meridian_GDPRData.json")));
    // The literal fixes the format itself: no spaces, the type's own members first, then name and
    // hideFlags. Comparisons with AssetJson::Write elsewhere would not notice a change of format.
    EXPECT_EQ(ReadAll(DataFile(QStringLiteral("Meridian_GDPRData.json"))),
        QByteArray(R"({"accepted":true,"name":"GDPRData","hideFlags":0})"));
    EXPECT_TRUE(Holds<GDPRData>(files));
    EXPECT_FALSE(Holds<SettingsData>(files));
}

TEST_F(RecordStorageTest, FileStorageReadsBackEveryMember)
{
    files.Save(settings);

    std::unique_ptr<AssetRecordData> loaded = files.Load(AssetTypeOf<SettingsData>());

    ASSERT_NE(loaded, nullptr);
    auto* read = dynamic_cast<SettingsData*>(loaded.get());
    ASSERT_NE(read, nullptr);
    ExpectSameSettings(*read, settings);
}

TEST_F(RecordStorageTest, StoredTextDecidesOnlyTheMembersItCarries)
{
    struct Case {
        const char* what;
        QByteArray stored;
        bool accepted;
        int plays;
    };
    const std::vector<Case> cases = {
        // Written before "volume", "plays", "title" and "tags" existed: they start from the type's defaults.
        {"missing members", R"({"accepted":true,"name":"Old","hideFlags":0})", true, 3},
        // Members the type no longer has, and any hideFlags, are ignored.
        {"extra members", R"({"plays":7,"retired":42,"nested":{"a":[1,2]},"name":"Old","hideFlags":5})", false, 7},
        {"reordered members", R"({"hideFlags":0,"name":"Old","plays":9,"accepted":true})", true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same storage object serves all three passes, so a record cached from an earlier Load
        // would fail: plays must come out as 3, then 7, then 9.
        WriteAll(FileStorage::PathOf(AssetTypeOf<SettingsData>()), c.stored);
        LogCapture log;

        std::unique_ptr<AssetRecordData> loaded = files.Load(AssetTypeOf<SettingsData>());

        ASSERT_NE(loaded, nullptr);
        auto& read = static_cast<SettingsData&>(*loaded);
        EXPECT_EQ(read.Name(), QStringLiteral("Old"));
        EXPECT_EQ(read.accepted, c.accepted);
        EXPECT_EQ(read.plays, c.plays);
        EXPECT_EQ(read.volume, 0.8f);
        EXPECT_EQ(read.title, QStringLiteral("untitled"));
        EXPECT_TRUE(read.tags.empty());
        EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
    }
}

TEST_F(RecordStorageTest, SaveReplacesTheFileWithoutLeavingTemporaryFiles)
{
    files.Save(settings);
    settings.tags = {QStringLiteral("only")};
    settings.plays = 1;
    // This text is two bytes shorter than the first (12 becomes 1, and ["b","a"] becomes
    // ["only"]), so a tail left from the old file would break the comparison below. The third save
    // replaces a file with identical content.
    files.Save(settings);
    files.Save(settings);

    EXPECT_EQ(DataEntries(), QStringList{QStringLiteral("Meridian_SettingsData.json")});
    EXPECT_EQ(ReadAll(DataFile(QStringLiteral("Meridian_SettingsData.json"))),
        QByteArray::fromStdString(AssetJson::Write(settings)));
    auto loaded = files.Load(AssetTypeOf<SettingsData>());
    ASSERT_NE(loaded, nullptr);
    ExpectSameSettings(static_cast<SettingsData&>(*loaded), settings);
}

TEST_F(RecordStorageTest, DefaultSaveCreatesTheMissingFolders)
{
    const QString path = DataFolder() + QStringLiteral("/Saves/Puzzles/Forest/state.json");
    ASSERT_FALSE(QDir(DataFolder() + QStringLiteral("/Saves")).exists());

    EXPECT_TRUE(FileStorage::DefaultSave(path, settings));

    EXPECT_EQ(ReadAll(path), QByteArray::fromStdString(AssetJson::Write(settings)));
    SettingsData read;
    EXPECT_TRUE(FileStorage::DefaultLoad(path, read));
    ExpectSameSettings(read, settings);
}

TEST_F(RecordStorageTest, UnreadableFileIsKeptAsideAndNeverOverwritten)
{
    struct Case {
        const char* what;
        QByteArray stored;
    };
    const std::vector<Case> cases = {
        {"not JSON", "player data, honest"},
        {"truncated", R"({"accepted":tr)"},
        {"empty", ""},
        {"not an object", "[true]"},
    };
    const QString path = DataFile(QStringLiteral("Meridian_GDPRData.json"));
    const QString firstAside = path + QStringLiteral(".corrupt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous pass moved the file away, so this creates a new one instead of writing over
        // the last bad one.
        WriteAll(path, c.stored);
        LogCapture log;

        EXPECT_EQ(files.Load(AssetTypeOf<GDPRData>()), nullptr);

        const QStringList errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1) << log.Texts().join(u'\n').toStdString();
        EXPECT_TRUE(errors.first().contains(QStringLiteral("Meridian_GDPRData.json"))) << errors.first().toStdString();
        // The path must be free after a failed load; otherwise the next Save would replace the
        // only copy of the stored text.
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(Holds<GDPRData>(files));
    }

    // The first bad file is where it was put, untouched; every later one is kept too.
    EXPECT_EQ(ReadAll(firstAside), cases.front().stored);
    // Compares contents, not names, because only the first name is fixed here. The four texts
    // differ, so four entries that contain them all mean one file per case.
    QList<QByteArray> kept;
    for (const QString& entry : DataEntries())
        kept << ReadAll(DataFile(entry));
    EXPECT_EQ(kept.size(), qsizetype(cases.size())) << DataEntries().join(u' ').toStdString();
    for (const Case& c : cases)
        EXPECT_TRUE(kept.contains(c.stored)) << c.what;
}

TEST_F(RecordStorageTest, MemberThatDoesNotReadKeepsItsDefaultAndTheFileIsCopiedAside)
{
    const QString path = DataFile(QStringLiteral("Meridian_SettingsData.json"));
    // Three values don't fit: a string for a bool, 1e3 for an int although it equals 1000, and a
    // number among strings. Volume, title and name must still be read.
    const QByteArray stored
        = R"({"accepted":"yes","volume":0.5,"plays":1e3,"title":"kept","tags":["a",7,"b"],"name":"Mine","hideFlags":0})";
    WriteAll(path, stored);
    LogCapture log;

    std::unique_ptr<AssetRecordData> loaded = files.Load(AssetTypeOf<SettingsData>());

    ASSERT_NE(loaded, nullptr);
    const auto& read = static_cast<const SettingsData&>(*loaded);
    EXPECT_FALSE(read.accepted);
    EXPECT_EQ(read.volume, 0.5f);
    EXPECT_EQ(read.plays, 3);
    EXPECT_EQ(read.title, QStringLiteral("kept"));
    EXPECT_EQ(read.tags, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(read.Name(), QStringLiteral("Mine"));
    const QStringList warnings = log.Texts(LogLevel::Warning);
    // The three misfits give a single warning for the whole file, not one each.
    ASSERT_EQ(warnings.size(), 1) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("accepted"))) << warnings.first().toStdString();
    // Unlike an unreadable file, this one stays in place because it still yields a record. The
    // copy preserves the raw values, which a later Save would replace.
    EXPECT_EQ(ReadAll(path), stored);
    EXPECT_EQ(ReadAll(path + QStringLiteral(".corrupt")), stored);
}

TEST_F(RecordStorageTest, UnwritableFolderIsLoggedAndNothingIsWritten)
{
    const QString blocker = DataFolder() + QStringLiteral("/blocker");
    WriteAll(blocker, "a regular file");
    // A folder cannot exist below a regular file, so creating it fails whatever permissions the
    // test runs with.
    DataPaths::SetDataFolder(blocker + QStringLiteral("/data"));
    LogCapture log;

    files.Save(settings);
    EXPECT_FALSE(FileStorage::DefaultSave(blocker + QStringLiteral("/save.json"), settings));

    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Meridian_SettingsData.json"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(QStringLiteral("save.json"))) << errors[1].toStdString();
    EXPECT_FALSE(Holds<SettingsData>(files));
    EXPECT_EQ(ReadAll(blocker), QByteArray("a regular file"));
}

TEST_F(RecordStorageTest, PreferenceStorageSavesAndLoadsTheSameRecord)
{
    EXPECT_FALSE(Holds<SettingsData>(preferences));
    const QString json = QString::fromStdString(AssetJson::Write(settings));
    LogCapture log;

    preferences.Save(settings);
    EXPECT_TRUE(Holds<SettingsData>(preferences));
    // Flushed at once: a fresh read of the store (as on the next run) sees the entry.
    EXPECT_TRUE(QFile::exists(DataFolder() + QStringLiteral("/preferences.ini")));
    // Drops what is held in memory, so the load below depends on what Save has already flushed to
    // disk.
    Preferences::Reopen();
    std::unique_ptr<AssetRecordData> loaded = preferences.Load(AssetTypeOf<SettingsData>());

    // Equal JSON in both lines shows that the entry came back unchanged, and the exact list rules
    // out further info messages.
    EXPECT_EQ(log.Texts(LogLevel::Info),
        (QStringList{QStringLiteral("DataStorage Save Meridian.SettingsData Value ") + json,
            QStringLiteral("DataStorage Load Meridian.SettingsData Value ") + json}));
    ASSERT_NE(loaded, nullptr);
    ExpectSameSettings(static_cast<SettingsData&>(*loaded), settings);
    EXPECT_FALSE(Holds<GDPRData>(preferences));
    EXPECT_EQ(Preferences::GetString(QStringLiteral("Meridian.SettingsData"), QString()), json);
}

TEST_F(RecordStorageTest, GetStorageOfferedANonStorageLogsAndGivesNothing)
{
    // GetStorage must hand out the object itself, seen through the interface, not a copy or a
    // wrapper.
    EXPECT_EQ(files.GetStorage(), static_cast<IDataStorage*>(&files));
    EXPECT_EQ(preferences.GetStorage(), static_cast<IDataStorage*>(&preferences));

    NotAStorage bogus;
    bogus.SetName(QStringLiteral("Bogus"));
    LogCapture log;
    EXPECT_EQ(bogus.GetStorage(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error), QStringList{QStringLiteral("The asset Bogus is not the Data Storage ")});
}

} // namespace
