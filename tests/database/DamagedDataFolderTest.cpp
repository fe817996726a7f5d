#include "support/FileSizeLimit.h"
#include "support/NoPermissionOverride.h"
#include "support/ShippedGame.h"

#include "catalogue/config/CategoriesData.h"
#include "catalogue/config/MyPicturesData.h"
#include "database/boot/SampleRecords.h"
#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/TrayFilterData.h"
#include "jigsaw/records/TutorialData.h"
#include "platform/assets/AssetTypes.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/system/WallClock.h"
#include "services/background/BackgroundData.h"
#include "services/consent/GDPRData.h"
#include "services/dialogs/MessageDialog.h"
#include "services/rateme/RateMeData.h"
#include "services/sound/SoundData.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

const QString kGameRecord = QStringLiteral("Data/Jigsaw_JigsawData.json");

// The shipped configuration over a data folder that a player has used: the
// game record holds progress worth keeping.
class DamagedDataFolderTest : public ShippedGameTest {
protected:
    // Every start stamps its time in the rate-me record: a still clock stamps
    // the same bytes each run, so a changed file shows a real overwrite.
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        WallClock::Set(QDateTime(QDate(2026, 3, 1), QTime(10, 30, 0)));
    }

    void TearDown() override
    {
        WallClock::Reset();
        ShippedGameTest::TearDown();
    }

    QString PathOf(const QString& relative) const { return DataFolder() + u'/' + relative; }

    // One run of the game's record boot steps over this data folder.
    void Boot()
    {
        Database::Clear();
        Preferences::Reopen();
        LoadRecords();
        RunBootTask(QStringLiteral("RateMe"));
    }

    // Two puzzles completed, one with a best time, the other records changed, and a preference entry.
    void PlayABit()
    {
        Boot();
        JigsawData* game = Database::Find<JigsawData>();
        ASSERT_NE(game, nullptr);
        game->Complete(QStringLiteral("Animals_01"));
        game->SetNewRecord(QStringLiteral("Animals_01"), QStringLiteral("6_36"), 42.5f);
        game->Complete(QStringLiteral("Animals_02"));
        game->played = true;
        game->Save();
        // Every other record differs from its authored default, so a default written over it shows.
        Database::Find<SoundData>()->bgm = false;
        Database::Find<SampleUserData>()->intValue = 5;
        Database::Find<CategoriesData>()->items.push_back(CategoryData{QStringLiteral("Animals")});
        Database::Find<RateMeData>()->lastAppearVersion = QStringLiteral("0.1.0");
        Database::Find<RateMeData>()->SetEnjoying(true);
        Database::Find<GDPRData>()->accepted = true;
        Database::Find<BackgroundData>()->selected = QStringLiteral("Backgrounds/forest.jpg");
        Database::Find<TutorialData>()->pulled = true;
        Database::Find<TrayFilterData>()->edgesOnly = true;
        Database::Find<MyPicturesData>()->pictures = {1, 2};
        Database::Find<MyPicturesData>()->lastNumber = 2;
        SaveEveryRecord();
        Preferences::SetString(QStringLiteral("DevelopMode"), QStringLiteral("1"));
        ASSERT_TRUE(Preferences::Save());
    }

    // Every file of the data folder, with its bytes.
    QMap<QString, QByteArray> Files() const
    {
        QMap<QString, QByteArray> files;
        for (const QString& name :
            {QStringLiteral("Data/Jigsaw_JigsawData.json"), QStringLiteral("Data/Libraries_SampleUserData.json"),
                QStringLiteral("Data/Meridian_SoundData.json"), QStringLiteral("Data/Games_CategoriesData.json"),
                QStringLiteral("Data/Meridian_RateMeData.json"), QStringLiteral("Data/Meridian_GDPRData.json"),
                QStringLiteral("Data/Meridian_BackgroundData.json"), QStringLiteral("Data/Jigsaw_TutorialData.json"),
                QStringLiteral("Data/Jigsaw_TrayFilterData.json"), QStringLiteral("Data/Games_MyPicturesData.json"),
                QStringLiteral("preferences.ini")})
            files.insert(name, ReadAll(PathOf(name)));
        return files;
    }

    // Every user record written through its storage, as the game does as it goes.
    static void SaveEveryRecord()
    {
        Database::Save<JigsawData>();
        Database::Save<SampleUserData>();
        Database::Save<SoundData>();
        Database::Save<CategoriesData>();
        Database::Save<RateMeData>();
        Database::Save<GDPRData>();
        Database::Save<BackgroundData>();
        Database::Save<TutorialData>();
        Database::Save<TrayFilterData>();
        Database::Save<MyPicturesData>();
    }

    // The names in Data/ that start with `prefix`.
    QStringList DataEntries(const QString& prefix) const
    {
        return QDir(PathOf(QStringLiteral("Data"))).entryList({prefix + u'*'}, QDir::Files | QDir::Hidden, QDir::Name);
    }

    // The message dialog open now, or nothing.
    static MessageDialog* OpenDialog()
    {
        return FindOpenView<MessageDialog>(QString::fromUtf8(MessageDialog::kViewName));
    }

    static QString TextOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    // Taps the dialog's button that shows `text`.
    void PressButton(MessageDialog* dialog, const QString& text)
    {
        auto* buttons = dialog->findChild<QQuickItem*>(QStringLiteral("Buttons"));
        ASSERT_NE(buttons, nullptr);
        for (QQuickItem* button : buttons->childItems())
            if (button->isVisible() && TextOf(button->findChild<QQuickItem*>(QStringLiteral("Label"))) == text)
                return finger->Click(button->mapToItem(Root(), QPointF(button->width() / 2, button->height() / 2)));
        FAIL() << "no button " << text.toStdString();
    }
};

// Ways a device refuses to keep what the game writes.
struct Refusal {
    const char* name;
    std::function<std::shared_ptr<void>(const QString& dataFolder)> begin;
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class RefusedWritesTest : public DamagedDataFolderTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedWritesTest, PlayerIsToldOnceAndNothingEarnedIsLost)
{
    PlayABit();
    const QMap<QString, QByteArray> before = Files();
    ASSERT_EQ(OpenDialog(), nullptr);

    {
        std::shared_ptr<void> refusing = GetParam().begin(DataFolder());
        LogCapture log;
        JigsawData* game = Database::Find<JigsawData>();
        game->Complete(QStringLiteral("Animals_01"));
        game->FindOrCreate(QStringLiteral("Animals_03"));
        game->vibrate = !game->vibrate;
        game->Save();
        Preferences::SetString(QStringLiteral("Volume"), QString(10000, u'9'));
        EXPECT_FALSE(Preferences::Save());

        EXPECT_TRUE(log.Texts(LogLevel::Error).join(u'\n').contains(QStringLiteral("cannot be saved")))
            << log.Texts().join(u'\n').toStdString();
        // The game goes on with the progress in memory.
        EXPECT_EQ(game->FindOrCreate(QStringLiteral("Animals_01")).numberCompleted, 2);
        EXPECT_EQ(Files(), before);

        ASSERT_TRUE(StepUntil([] { return OpenDialog() && OpenDialog()->isVisible(); }));
        MessageDialog* dialog = OpenDialog();
        EXPECT_EQ(TextOf(dialog->headerLabel()), QStringLiteral("Progress not saved"));
        EXPECT_TRUE(TextOf(dialog->contentLabel()).contains(QStringLiteral("cannot be saved")));
        const ViewBuilderPtr shown = Views::FindBuilder(QString::fromUtf8(MessageDialog::kViewName));
        game->Complete(QStringLiteral("Animals_02"));
        RunFrames(60);
        EXPECT_EQ(Views::FindBuilder(QString::fromUtf8(MessageDialog::kViewName)), shown);

        // The player reads it and plays on; the writes that failed meanwhile, and
        // those after, tell nothing new.
        PressButton(dialog, QStringLiteral("OK"));
        ASSERT_TRUE(StepUntil([] { return OpenDialog() == nullptr; }));
        game->Complete(QStringLiteral("Animals_02"));
        RunFrames(60);
        EXPECT_EQ(OpenDialog(), nullptr);
    }

    EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Devices, RefusedWritesTest,
    testing::Values(Refusal{"FullDisk",
                        [](const QString&) -> std::shared_ptr<void> { return std::make_shared<FileSizeLimit>(16); }},
        Refusal{"ReadOnlyDataFolder",
            [](const QString& folder) -> std::shared_ptr<void> {
                const std::string data = (folder + QStringLiteral("/Data")).toStdString();
                const std::string root = folder.toStdString();
                chmod(data.c_str(), 0555);
                chmod(root.c_str(), 0555);
                auto override = std::make_shared<NoPermissionOverride>();
                return std::shared_ptr<void>(nullptr, [override, data, root](void*) mutable {
                    override.reset();
                    chmod(data.c_str(), 0755);
                    chmod(root.c_str(), 0755);
                });
            }}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

class UnreadableRecordTest : public DamagedDataFolderTest, public testing::WithParamInterface<const char*> {};

TEST_P(UnreadableRecordTest, IsLeftInPlaceAndNoSaveOfTheRunReplacesIt)
{
    PlayABit();
    const QString relative = QString::fromUtf8(GetParam());
    const QString file = PathOf(relative);
    const QMap<QString, QByteArray> before = Files();
    ASSERT_EQ(chmod(file.toLocal8Bit().constData(), 0), 0);
    {
        // Permission bits stop reads only without root's override.
        NoPermissionOverride asAnyPlayer;
        LogCapture log;

        Boot();

        const QString errors = log.Texts(LogLevel::Error).join(u'\n');
        EXPECT_TRUE(errors.contains(QFileInfo(file).fileName() + QStringLiteral(" cannot be read")))
            << errors.toStdString();
        // The game runs on with the record in memory.
        ASSERT_NE(Database::Find<JigsawData>(), nullptr);
        ASSERT_NE(Database::Find<SoundData>(), nullptr);
        Database::Find<JigsawData>()->Complete(QStringLiteral("Animals_03"));
        SaveEveryRecord();
    }
    ASSERT_EQ(chmod(file.toLocal8Bit().constData(), 0644), 0);

    EXPECT_EQ(ReadAll(file), before[relative]);
    EXPECT_EQ(DataEntries(QFileInfo(file).fileName() + u'.'), QStringList());
    // Readable again next run: nothing was lost.
    Boot();
    EXPECT_EQ(ReadAll(file), before[relative]);
    EXPECT_EQ(Database::Find<JigsawData>()->FindOrCreate(QStringLiteral("Animals_01")).numberCompleted, 1);
}

INSTANTIATE_TEST_SUITE_P(RecordFiles, UnreadableRecordTest,
    testing::Values("Data/Jigsaw_JigsawData.json", "Data/Libraries_SampleUserData.json", "Data/Meridian_SoundData.json",
        "Data/Games_CategoriesData.json", "Data/Meridian_RateMeData.json", "Data/Meridian_GDPRData.json",
        "Data/Meridian_BackgroundData.json", "Data/Jigsaw_TutorialData.json", "Data/Jigsaw_TrayFilterData.json",
        "Data/Games_MyPicturesData.json"),
    [](const testing::TestParamInfo<const char*>& info) {
        return QFileInfo(QString::fromUtf8(info.param)).baseName().toStdString();
    });

// A game record with one member that does not read, and what must still be there.
struct BadMember {
    const char* name;
    const char* from; // a piece of the good file
    const char* to; // what the damaged file has instead
    std::function<void(JigsawData&)> check;
    // Whether the text is passed over (and the file copied aside), or reads but is not used.
    bool passedOver = true;
};

const char* const kGoodGameRecord
    = R"({"puzzles":[{"id":"Animals_01","numberCompleted":2,"bestTime":-1.0,"records":[{"pattern":"6_36","bestTime":42.5}]},)"
      R"({"id":"Animals_02","numberCompleted":1,"bestTime":-1.0,"records":[]}],)"
      R"("vibrate":false,"previewPicture":false,"played":true,"name":"JigsawData","hideFlags":0})";

void PrintTo(const BadMember& bad, std::ostream* out)
{
    *out << bad.name;
}

class BadMemberTest : public DamagedDataFolderTest, public testing::WithParamInterface<BadMember> {};

TEST_P(BadMemberTest, KeepsEveryOtherMemberOfTheGameRecord)
{
    const BadMember& bad = GetParam();
    QByteArray text(kGoodGameRecord);
    ASSERT_TRUE(text.contains(bad.from)) << bad.from;
    text.replace(text.indexOf(bad.from), qsizetype(qstrlen(bad.from)), bad.to);
    WriteAll(PathOf(kGameRecord), text);
    LogCapture log;

    Boot();

    JigsawData* game = Database::Find<JigsawData>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), bad.passedOver ? 1 : 0) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(game->played);
    EXPECT_FALSE(game->previewPicture);
    // The file as it was is kept aside before anything rewrites it.
    EXPECT_EQ(ReadAll(PathOf(kGameRecord)), text);
    EXPECT_EQ(ReadAll(PathOf(kGameRecord + QStringLiteral(".corrupt"))), bad.passedOver ? text : "<missing>");
    bad.check(*game);

    // The next save writes what reads, in the writer's order.
    game->Save();
    EXPECT_EQ(ReadAll(PathOf(kGameRecord)), QByteArray::fromStdString(AssetJson::Write(*game)));
    EXPECT_EQ(ReadAll(PathOf(kGameRecord + QStringLiteral(".corrupt"))), bad.passedOver ? text : "<missing>");
}

PuzzleData* Entry(JigsawData& game, const char* id)
{
    for (const auto& entry : game.puzzles)
        if (entry && entry->id == QString::fromUtf8(id))
            return entry.get();
    return nullptr;
}

void ExpectSecondPuzzleKept(JigsawData& game)
{
    ASSERT_NE(Entry(game, "Animals_02"), nullptr);
    EXPECT_EQ(Entry(game, "Animals_02")->numberCompleted, 1);
}

void ExpectFirstPuzzleKept(JigsawData& game)
{
    ASSERT_NE(Entry(game, "Animals_01"), nullptr);
    EXPECT_EQ(Entry(game, "Animals_01")->numberCompleted, 2);
    EXPECT_EQ(Entry(game, "Animals_01")->FindBestTime(QStringLiteral("6_36")), 42.5f);
}

INSTANTIATE_TEST_SUITE_P(GameRecord, BadMemberTest,
    testing::Values(BadMember{"SwitchIsText", R"("vibrate":false)", R"("vibrate":"yes")",
                        [](JigsawData& game) {
                            EXPECT_TRUE(game.vibrate); // as on creation
                            ExpectFirstPuzzleKept(game);
                            ExpectSecondPuzzleKept(game);
                        }},
        BadMember{"CountPastTheLargestInteger", R"("numberCompleted":1,)", R"("numberCompleted":99999999999999,)",
            [](JigsawData& game) {
                ExpectFirstPuzzleKept(game);
                ASSERT_NE(Entry(game, "Animals_02"), nullptr);
                EXPECT_EQ(Entry(game, "Animals_02")->numberCompleted, std::numeric_limits<std::int32_t>::max());
                // More completions stay at the top instead of wrapping to a negative count.
                game.Complete(QStringLiteral("Animals_02"));
                EXPECT_EQ(Entry(game, "Animals_02")->numberCompleted, std::numeric_limits<std::int32_t>::max());
                EXPECT_TRUE(Entry(game, "Animals_02")->Completed());
            }},
        BadMember{"CountIsAFraction", R"("numberCompleted":1,)", R"("numberCompleted":1.5,)",
            [](JigsawData& game) {
                ExpectFirstPuzzleKept(game);
                ASSERT_NE(Entry(game, "Animals_02"), nullptr);
                EXPECT_EQ(Entry(game, "Animals_02")->numberCompleted, 0);
            }},
        BadMember{"BestTimeIsText", R"("bestTime":42.5)", R"("bestTime":"fast")",
            [](JigsawData& game) {
                ASSERT_NE(Entry(game, "Animals_01"), nullptr);
                EXPECT_EQ(Entry(game, "Animals_01")->numberCompleted, 2);
                EXPECT_EQ(Entry(game, "Animals_01")->FindBestTime(QStringLiteral("6_36")), -1.0f);
                ExpectSecondPuzzleKept(game);
            }},
        BadMember{"BestTimeIsNotANumber", R"("bestTime":42.5)", R"("bestTime":"NaN")",
            [](JigsawData& game) {
                ASSERT_NE(Entry(game, "Animals_01"), nullptr);
                EXPECT_EQ(Entry(game, "Animals_01")->FindBestTime(QStringLiteral("6_36")), -1.0f);
                // Unset, so any real time is a new best.
                EXPECT_TRUE(game.IsNewRecord(QStringLiteral("Animals_01"), QStringLiteral("6_36"), 500.0f));
                ExpectSecondPuzzleKept(game);
            },
            false},
        BadMember{"BestTimeIsInfinite", R"("bestTime":42.5)", R"("bestTime":"Infinity")",
            [](JigsawData& game) {
                ASSERT_NE(Entry(game, "Animals_01"), nullptr);
                EXPECT_EQ(Entry(game, "Animals_01")->FindBestTime(QStringLiteral("6_36")), -1.0f);
                EXPECT_TRUE(game.IsNewRecord(QStringLiteral("Animals_01"), QStringLiteral("6_36"), 500.0f));
            },
            false},
        BadMember{"EntryIsNotAnObject", R"({"id":"Animals_02")", R"(7,{"id":"Animals_02")",
            [](JigsawData& game) {
                ExpectFirstPuzzleKept(game);
                ExpectSecondPuzzleKept(game);
            }},
        BadMember{"RecordsAreNotAList", R"("records":[{"pattern":"6_36","bestTime":42.5}])",
            R"("records":{"pattern":"6_36"})",
            [](JigsawData& game) {
                ASSERT_NE(Entry(game, "Animals_01"), nullptr);
                EXPECT_EQ(Entry(game, "Animals_01")->numberCompleted, 2);
                EXPECT_TRUE(Entry(game, "Animals_01")->records.empty());
                ExpectSecondPuzzleKept(game);
            }},
        BadMember{"IdIsANumber", R"("id":"Animals_01")", R"("id":5)",
            [](JigsawData& game) { ExpectSecondPuzzleKept(game); }}),
    [](const testing::TestParamInfo<BadMember>& info) { return std::string(info.param.name); });

// One way a file can be damaged: its damaged bytes, made from its good ones.
struct Damage {
    const char* name;
    std::function<QByteArray(const QByteArray& good)> make;
};

// The same text nested `depth` arrays deep.
QByteArray Nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// A member of every record the game keeps, each given `value`.
QByteArray EveryMember(const QByteArray& value)
{
    QByteArray text("{");
    for (const char* member : {"puzzles", "vibrate", "played", "bgm", "sfx", "bgmSelected", "items", "strValue",
             "intValue", "lastAppearVersion", "version", "startVersionTime", "enjoying", "rated", "accepted",
             "selected", "pulled", "edgesOnly", "pictures", "lastNumber", "name", "DevelopMode"})
        text += '"' + QByteArray(member) + "\":" + value + ',';
    text += R"("hideFlags":0})";
    return text;
}

const Damage kDamages[] = {
    {"Empty", [](const QByteArray&) { return QByteArray(); }},
    {"CutHalfWay", [](const QByteArray& good) { return good.left(good.size() / 2); }},
    {"RandomBytes",
        [](const QByteArray&) {
            std::mt19937 random(7);
            QByteArray bytes(4096, '\0');
            for (char& byte : bytes)
                byte = char(random() & 0xff);
            return bytes;
        }},
    {"ArrayInsteadOfObject", [](const QByteArray&) { return QByteArray(R"([{"puzzles":[]},"vibrate",true,null])"); }},
    {"EveryMemberOfTheWrongType", [](const QByteArray&) { return EveryMember(R"({"x":[1,"two",null]})"); }},
    {"HugeAndNegativeNumbers",
        [](const QByteArray&) {
            return QByteArray(
                R"({"puzzles":[{"id":"a","numberCompleted":-2147483649,"bestTime":-3.4e38,)"
                R"("records":[{"pattern":"p","bestTime":-1e-45}]}],"vibrate":-1,)"
                R"("played":-99999999999999999999,"bgm":-1,"sfx":18446744073709551615,"bgmSelected":-5,)"
                R"("items":[-1],"strValue":-1,"intValue":-99999999999999999999,"lastAppearVersion":-1,"enjoying":-1,)"
                R"("rated":18446744073709551615,"accepted":-1,"selected":-1,"pulled":-1,"edgesOnly":-1,"pictures":-1,"lastNumber":-1,"name":-1,"hideFlags":0})");
        }},
    {"HugeNumbersInEveryMember", [](const QByteArray&) { return EveryMember("18446744073709551615"); }},
    {"VeryLongStrings",
        [](const QByteArray&) {
            const QByteArray text = '"' + QByteArray(1 << 20, 'x') + '"';
            return EveryMember(text).replace(
                R"("puzzles":)" + text, R"("puzzles":[{"id":)" + text + R"(,"records":[{"pattern":)" + text + "}]}]");
        }},
    {"Nested100000Deep", [](const QByteArray&) { return Nested(100000); }},
    {"Nested100000DeepInEveryMember", [](const QByteArray&) { return EveryMember(Nested(100000)); }},
};

struct DamagedFile {
    const char* file;
    Damage damage;
};

void PrintTo(const DamagedFile& damaged, std::ostream* out)
{
    *out << damaged.file << " " << damaged.damage.name;
}

class DamagedFileTest : public DamagedDataFolderTest, public testing::WithParamInterface<DamagedFile> {
protected:
    // Whether `bytes` are still in the data folder: in the file itself or in a copy set aside beside it.
    bool Kept(const QString& relative, const QByteArray& bytes) const
    {
        if (ReadAll(PathOf(relative)) == bytes)
            return true;
        const QFileInfo file(PathOf(relative));
        for (const QString& aside : file.dir().entryList({file.fileName() + QStringLiteral(".corrupt*")}, QDir::Files))
            if (ReadAll(file.dir().filePath(aside)) == bytes)
                return true;
        return false;
    }

    // Whether `bytes` read in full as the record `relative` stores, and the file now holds them as
    // read: such bytes damaged nothing (every member of the record has a text value, say), so saving
    // them again loses nothing.
    bool ReadInFull(const QString& relative, const QByteArray& bytes) const
    {
        const AssetType* type = AssetTypes::Find(QFileInfo(relative).baseName().section(u'_', 1));
        if (!type)
            return false;
        const std::unique_ptr<Asset> read = type->create();
        QStringList passedOver;
        if (!AssetJson::ReadKeepingWhatReads(bytes.toStdString(), *read, passedOver) || !passedOver.isEmpty())
            return false;
        return ReadAll(PathOf(relative)) == QByteArray::fromStdString(AssetJson::Write(*read));
    }
};

TEST_P(DamagedFileTest, BootsKeepsTheDamagedFileAndOverwritesNothingGood)
{
    PlayABit();
    const QString relative = QString::fromUtf8(GetParam().file);
    QMap<QString, QByteArray> good = Files();
    const QByteArray damaged = GetParam().damage.make(good[relative]);
    WriteAll(PathOf(relative), damaged);
    good.remove(relative);

    Boot();
    Preferences::HasKey(QStringLiteral("DevelopMode"));
    ASSERT_NE(Database::Find<JigsawData>(), nullptr);
    ASSERT_NE(Database::Find<SoundData>(), nullptr);
    ASSERT_NE(Database::Find<SampleUserData>(), nullptr);
    ASSERT_NE(Database::Find<CategoriesData>(), nullptr);
    ASSERT_NE(Database::Find<RateMeData>(), nullptr);
    ASSERT_NE(Database::Find<GDPRData>(), nullptr);
    if (relative == QStringLiteral("Data/Meridian_GDPRData.json")) {
        EXPECT_FALSE(Database::Find<GDPRData>()->accepted) << "a consent that does not read is asked for again";
    }
    ASSERT_NE(Database::Find<BackgroundData>(), nullptr);
    ASSERT_NE(Database::Find<TutorialData>(), nullptr);
    ASSERT_NE(Database::Find<TrayFilterData>(), nullptr);
    ASSERT_NE(Database::Find<MyPicturesData>(), nullptr);
    // The run plays on and saves.
    Database::Find<JigsawData>()->FindOrCreate(QStringLiteral("Animals_03"));
    SaveEveryRecord();
    Preferences::SetString(QStringLiteral("Volume"), QStringLiteral("3"));
    Preferences::Save();

    if (!damaged.isEmpty()) {
        EXPECT_TRUE(Kept(relative, damaged) || ReadInFull(relative, damaged));
    }
    QMap<QString, QByteArray> others = Files();
    others.remove(relative);
    if (relative != QStringLiteral("Data/Jigsaw_JigsawData.json"))
        others.remove(QStringLiteral("Data/Jigsaw_JigsawData.json")); // it has Animals_03 now
    if (relative != QStringLiteral("preferences.ini"))
        others.remove(QStringLiteral("preferences.ini")); // it has Volume now
    for (auto it = others.begin(); it != others.end(); ++it)
        EXPECT_EQ(it.value(), good[it.key()]) << it.key().toStdString();
    JigsawData* game = Database::Find<JigsawData>();
    if (relative != QStringLiteral("Data/Jigsaw_JigsawData.json")) {
        EXPECT_EQ(game->FindOrCreate(QStringLiteral("Animals_01")).numberCompleted, 1);
        EXPECT_EQ(game->FindOrCreate(QStringLiteral("Animals_01")).FindBestTime(QStringLiteral("6_36")), 42.5f);
    }
    if (relative != QStringLiteral("preferences.ini")) {
        EXPECT_TRUE(Preferences::HasKey(QStringLiteral("DevelopMode")));
    }

    // The next run reads what this one saved.
    Boot();
    EXPECT_NE(Database::Find<JigsawData>()->puzzles.size(), 0u);
    EXPECT_EQ(Preferences::GetString(QStringLiteral("Volume")), QStringLiteral("3"));
}

std::vector<DamagedFile> EveryDamageOfEveryFile()
{
    std::vector<DamagedFile> cases;
    for (const char* file : {"Data/Jigsaw_JigsawData.json", "Data/Libraries_SampleUserData.json",
             "Data/Meridian_SoundData.json", "Data/Games_CategoriesData.json", "Data/Meridian_RateMeData.json",
             "Data/Meridian_GDPRData.json", "Data/Meridian_BackgroundData.json", "Data/Jigsaw_TutorialData.json",
             "Data/Jigsaw_TrayFilterData.json", "Data/Games_MyPicturesData.json", "preferences.ini"})
        for (const Damage& damage : kDamages)
            cases.push_back({file, damage});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DataFolder, DamagedFileTest, testing::ValuesIn(EveryDamageOfEveryFile()),
    [](const testing::TestParamInfo<DamagedFile>& info) {
        return QFileInfo(QString::fromUtf8(info.param.file)).baseName().toStdString() + '_' + info.param.damage.name;
    });

} // namespace
