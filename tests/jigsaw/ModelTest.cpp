/*
 * Tests the rules and records behind a game: lookup of patterns and cell colours, the progress
 * share, JSON reading and writing, the shipped configuration, the develop switch and vibration.
 * The plain tests build their records by hand and need no set-up. The shipped-configuration tests
 * load the asset folder first and fetch each record by its class name. Tests that touch
 * Preferences or add a source to Database use GameTest, because that state lies outside the
 * objects they create.
 */
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "database/records/ScriptableSource.h"
#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/config/DetectNearConfig.h"
#include "jigsaw/config/DevelopMode.h"
#include "jigsaw/config/DraggableConfig.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/model/JigsawExtension.h"
#include "jigsaw/model/JigsawModel.h"
#include "jigsaw/model/PieceModel.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Vibration.h"

#include <QSettings>

#include <memory>
#include <vector>

namespace {

// The caller keeps ownership. PatternsConfig::configs holds plain pointers, so the returned
// objects must outlive the list they are put in.
std::unique_ptr<PatternConfig> MakePattern(const char* name, int number)
{
    auto pattern = std::make_unique<PatternConfig>();
    pattern->SetName(QString::fromUtf8(name));
    pattern->number = number;
    return pattern;
}

TEST(JigsawModelTest, FindTakesTheFirstExactNameAndNamesKeepListOrder)
{
    const auto small = MakePattern("6_36", 6);
    const auto medium = MakePattern("8_64", 8);
    const auto twin = MakePattern("8_64", 9); // a repeated name: the first one wins
    PatternsConfig patterns;
    // The null entry stands between real ones: Find has to step over it to reach the later names,
    // and Names gives three names for these four entries.
    patterns.configs = {small.get(), nullptr, medium.get(), twin.get()};

    EXPECT_EQ(patterns.Find(QStringLiteral("8_64")), medium.get());
    EXPECT_EQ(patterns.Find(QStringLiteral("6_36")), small.get());
    // Names are compared whole: a blank at either end, a mere beginning such as "8_6" and an empty
    // name all miss.
    for (const char* miss : {"8_64 ", " 8_64", "8_6", "", "10_100"})
        EXPECT_EQ(patterns.Find(QString::fromUtf8(miss)), nullptr) << '"' << miss << '"';
    EXPECT_EQ(patterns.Names(), (QStringList{"6_36", "8_64", "8_64"}));

    const PatternsConfig empty;
    EXPECT_EQ(empty.Find(QStringLiteral("6_36")), nullptr);
    EXPECT_TRUE(empty.Names().isEmpty());
}

TEST(JigsawModelTest, TotalNumberIsTheSquareOfNumber)
{
    EXPECT_EQ(MakePattern("9_81", 9)->totalNumber(), 81);
    EXPECT_EQ(MakePattern("10_100", 10)->totalNumber(), 100);
}

TEST(JigsawModelTest, ColorAtPicksTheEntryOfTheCellsParityClass)
{
    ColorMaskConfig mask;
    mask.colors = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::black};
    struct Case {
        int x, y;
        int entry;
    };
    // The entry is x % 2 + 2 * (y % 2). Cell (2, 3) gives 0 + 2 * 1 = 2, and cell (7, 8) gives 1 +
    // 2 * 0 = 1.
    for (const Case c : {Case{0, 0, 0}, {1, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 3, 2}, {9, 9, 3}, {8, 7, 2}, {7, 8, 1}})
        EXPECT_EQ(mask.ColorAt(c.x, c.y), mask.colors[c.entry]) << c.x << ',' << c.y;

    // The fifth entry is never used, and a list that is too short gives no colour instead of reading past it.
    mask.colors.resize(3);
    // Entries 0 to 2 remain. Cell (0, 1) uses entry 2 and still has its colour, while (1, 1) would
    // need entry 3 and gets an invalid QColor.
    EXPECT_EQ(mask.ColorAt(0, 1), Qt::blue);
    EXPECT_FALSE(mask.ColorAt(1, 1).isValid());
    EXPECT_FALSE(ColorMaskConfig().ColorAt(0, 0).isValid());
}

TEST(JigsawModelTest, IsVailPositionAcceptsExactlyTheCellsOfTheGrid)
{
    JigsawModel model;
    model.number = 6;
    struct Case {
        Vector2Int p;
        bool valid;
    };
    // With number 6 both coordinates run from 0 to 5, so 6 is already outside. Each side of the
    // grid is tried just beyond its edge, and all four corners must be accepted.
    for (const Case c : {Case{{-1, 0}, false}, {{0, 6}, false}, {{6, 0}, false}, {{0, -1}, false}, {{5, 0}, true},
             {{0, 0}, true}, {{5, 5}, true}, {{0, 5}, true}})
        EXPECT_EQ(JigsawExtension::IsVailPosition(model, c.p), c.valid) << c.p.x << ',' << c.p.y;

    EXPECT_FALSE(JigsawExtension::IsVailPosition(JigsawModel(), {0, 0})); // a model with no grid has no cells
}

TEST(JigsawModelTest, PercentProcessingIsTheBoardShareOfAllPieces)
{
    JigsawModel model;
    model.number = 6;
    // The share is pieces on the board over number squared: 9 / (6 * 6) = 0.25.
    EXPECT_FLOAT_EQ(JigsawExtension::PercentProcessing(model, 9), 0.25f);
    EXPECT_FLOAT_EQ(JigsawExtension::PercentProcessing(model, 0), 0.0f);
    EXPECT_FLOAT_EQ(JigsawExtension::PercentProcessing(model, 36), 1.0f);
    model.number = 10;
    EXPECT_FLOAT_EQ(JigsawExtension::PercentProcessing(model, 1), 0.01f);
    // A model without a grid would divide 0 by 0. The result has to be 0, as a NaN would fail this
    // comparison.
    model.number = 0;
    EXPECT_FLOAT_EQ(JigsawExtension::PercentProcessing(model, 0), 0.0f);
}

TEST(JigsawModelTest, RecordsStartWithTheirDocumentedDefaults)
{
    const DetectNearConfig detect;
    EXPECT_TRUE(detect.nears.empty());
    EXPECT_FLOAT_EQ(detect.placePieceBufferSize, 20.0f);

    const SortedZoneConfig tray;
    // These are the values a record has before any file is read. The shipped tray file sets a
    // different angle and different magnitudes, which a later test checks.
    EXPECT_FLOAT_EQ(tray.verticalDragAngle, 80.0f);
    EXPECT_FLOAT_EQ(tray.smoothlyTime, 0.2f);
    EXPECT_FLOAT_EQ(tray.horizontalMagnitude, 0.1f);
    EXPECT_FLOAT_EQ(tray.verticalMagnitude, 0.1f);

    const DraggableConfig drag;
    EXPECT_FLOAT_EQ(drag.offsetTime, 0.2f);
    EXPECT_EQ(drag.offsetEase, Ease::InCirc);
    EXPECT_FLOAT_EQ(Evaluate(drag.offsetEase, 0.6f), 0.2f); // 1 - sqrt(1 - 0.36)

    // A file that names only some fields keeps the defaults of the others.
    SortedZoneConfig partial;
    ASSERT_TRUE(AssetJson::Read(R"({"verticalMagnitude": 8})", partial));
    EXPECT_FLOAT_EQ(partial.verticalMagnitude, 8.0f);
    EXPECT_FLOAT_EQ(partial.horizontalMagnitude, 0.1f);
    EXPECT_FLOAT_EQ(partial.verticalDragAngle, 80.0f);
}

TEST(JigsawModelTest, ModelWritesItsFieldsInSaveFileOrderAndReadsThemBack)
{
    JigsawModel model{QStringLiteral("Animals_03"), QStringLiteral("8_64"), 8, 100, 75.5f};
    const std::string text = Json::Write(model);
    // Comparing the whole text fixes the key order as well as the values. 75.5 has an exact float
    // form, so its text does not depend on rounding.
    EXPECT_EQ(text, R"({"puzzle":"Animals_03","pattern":"8_64","number":8,"seed":100,"timeSec":75.5})");

    JigsawModel back;
    ASSERT_TRUE(Json::Read(text, back));
    EXPECT_EQ(back.puzzle, model.puzzle);
    EXPECT_EQ(back.pattern, model.pattern);
    EXPECT_EQ(back.number, 8);
    EXPECT_EQ(back.seed, 100);
    EXPECT_FLOAT_EQ(back.timeSec, 75.5f);

    PieceModel piece;
    // The cell position is in whole numbers, while the view position keeps fractions and signs.
    ASSERT_TRUE(Json::Read(R"({"position":{"x":3,"y":1},"viewPosition":{"x":-12.5,"y":40}})", piece));
    EXPECT_EQ(piece.position, (Vector2Int{3, 1}));
    EXPECT_EQ(piece.viewPosition, QVector2D(-12.5f, 40.0f));
}

TEST(JigsawModelTest, ColoursReadAsFloatChannelsAndRejectChannelsOutsideZeroToOne)
{
    ColorMaskConfig mask;
    ASSERT_TRUE(AssetJson::Read(R"({"colors":[{"r":0.2,"g":0.8,"b":0,"a":1},{"r":1,"g":0}]})", mask));
    ASSERT_EQ(mask.colors.size(), 2u);
    EXPECT_FLOAT_EQ(mask.colors[0].redF(), 0.2f);
    EXPECT_FLOAT_EQ(mask.colors[0].greenF(), 0.8f);
    EXPECT_FLOAT_EQ(mask.colors[1].alphaF(), 1.0f); // unnamed alpha stays opaque
    // Channels are written in short form, 0.2 without the extra digits of its float value, and
    // whole ones keep their decimal point.
    EXPECT_EQ(Json::Write(mask.colors[0]), R"({"r":0.2,"g":0.8,"b":0.0,"a":1.0})");

    // One channel above 1, one below 0, one NaN and a list in place of an object. NaN needs its
    // own case because it compares false with both bounds, so a test for "below 0 or above 1"
    // would let it through.
    for (const char* bad : {R"({"colors":[{"r":1.5}]})", R"({"colors":[{"g":-0.1}]})", R"({"colors":[{"b":"NaN"}]})",
             R"({"colors":[[1,0,0,1]]})"}) {
        ColorMaskConfig rejected;
        QString error;
        EXPECT_FALSE(AssetJson::Read(bad, rejected, &error)) << bad;
        EXPECT_FALSE(error.isEmpty());
    }
}

// An empty result tells the caller to use the shared tolerance from DetectNearConfig, as the
// shipped-pattern test does with value_or.
TEST(JigsawModelTest, APatternsOwnToleranceIsOptionalAndCountsOnlyAsAUsableDistance)
{
    struct Case {
        const char* json;
        std::optional<float> own;
    };
    // Missing, null, zero, negative, NaN and infinite values all read without error yet give no
    // tolerance of their own; only 12.5 is a usable distance.
    for (const Case c : {Case{R"({"number":20})", std::nullopt}, {R"({"placePieceBufferSize":null})", std::nullopt},
             {R"({"placePieceBufferSize":12.5})", 12.5f}, {R"({"placePieceBufferSize":0})", std::nullopt},
             {R"({"placePieceBufferSize":-4})", std::nullopt}, {R"({"placePieceBufferSize":"NaN"})", std::nullopt},
             {R"({"placePieceBufferSize":"Infinity"})", std::nullopt}}) {
        PatternConfig pattern;
        ASSERT_TRUE(AssetJson::Read(c.json, pattern)) << c.json;
        EXPECT_EQ(pattern.OwnDetectSize(), c.own) << c.json;
    }
    // "near" fails the read itself, unlike "NaN" and "Infinity" above, which are accepted as
    // numbers and then dropped by OwnDetectSize.
    PatternConfig wrong;
    EXPECT_FALSE(AssetJson::Read(R"({"placePieceBufferSize":"near"})", wrong));
}

// The shipped configuration as the game loads it.
class JigsawShippedConfigTest : public testing::Test {
protected:
    void SetUp() override
    {
        assets_.LoadFolder(QStringLiteral(":/assets/config"));
        master_ = assets_.Find<ScriptableSource>(QStringLiteral("MasterData"));
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests may
        // use master_ without checking it.
        ASSERT_TRUE(master_);
    }

    // Finds a record by the class name in T::kTypeName. The cast gives null when the record is of
    // another type, so each caller asserts the result before using it.
    template <class T>
    T* Record()
    {
        return dynamic_cast<T*>(master_->FindRecord(QString::fromUtf8(T::kTypeName.className)));
    }

    // A member and not a local of SetUp, so that it lives as long as master_, which is looked up
    // in it.
    AssetDatabase assets_;
    ScriptableSource* master_ = nullptr;
};

TEST_F(JigsawShippedConfigTest, OffersEveryPatternWithMatchingPieceCounts)
{
    auto* patterns = Record<PatternsConfig>();
    ASSERT_TRUE(patterns);
    // The lists are compared in order, so this fixes the sequence of the patterns as well as their
    // names.
    EXPECT_EQ(patterns->Names(), (QStringList{"6_36", "8_64", "9_81", "10_100", "12_144", "15_225", "20_400"}));
    auto* detect = Record<DetectNearConfig>();
    ASSERT_TRUE(detect);
    struct Case {
        const char* name;
        int number;
    };
    for (const Case c :
        {Case{"6_36", 6}, {"8_64", 8}, {"9_81", 9}, {"10_100", 10}, {"12_144", 12}, {"15_225", 15}, {"20_400", 20}}) {
        const PatternConfig* pattern = patterns->Find(QString::fromUtf8(c.name));
        ASSERT_TRUE(pattern) << c.name;
        EXPECT_EQ(pattern->number, c.number) << c.name;
        EXPECT_EQ(pattern->totalNumber(), c.number * c.number) << c.name;
        // Above the finger yet below the next row of pieces.
        EXPECT_GE(pattern->offsetDrag, 40.0f) << c.name;
        EXPECT_LE(pattern->offsetDrag, 120.0f) << c.name;
        // On the 600-unit board the tolerances of two neighbouring cells never overlap.
        const float tolerance = pattern->OwnDetectSize().value_or(detect->placePieceBufferSize);
        // Two tolerances must stay below one cell's width. For 20_400 a cell is 600 / 20 = 30
        // units, so its tolerance has to be under 15; the shared 20 would be too wide, and that
        // pattern needs a value of its own. For 12_144 a cell is 50 units, and 2 * 20 = 40 still
        // fits.
        EXPECT_LT(2.0f * tolerance, 600.0f / float(c.number)) << c.name;
        for (const QString& path :
            {pattern->textureMask, pattern->pieceMask, pattern->pieceShadowMask, pattern->pictureMask})
            EXPECT_FALSE(path.isEmpty()) << c.name;
    }
}

TEST_F(JigsawShippedConfigTest, TintColoursSelectOutlinesByRedAndGreenOnly)
{
    auto* mask = Record<ColorMaskConfig>();
    ASSERT_TRUE(mask);
    // ColorAt picks among entries 0 to 3, so with fewer than four some cells would get no valid
    // colour.
    ASSERT_GE(mask->colors.size(), 4u);
    for (std::size_t i = 0; i < mask->colors.size(); ++i) {
        const QColor& a = mask->colors[i];
        EXPECT_EQ(a.blueF(), 0.0f) << i; // the placed-piece flash raises blue
        EXPECT_EQ(a.alphaF(), 1.0f) << i;
        // Starting at i + 1 compares each pair once and never a colour with itself.
        for (std::size_t j = i + 1; j < mask->colors.size(); ++j) {
            const QColor& b = mask->colors[j];
            EXPECT_TRUE(a.redF() != b.redF() || a.greenF() != b.greenF()) << i << " and " << j;
        }
    }

    // Over the largest grid, and with blue raised to its top as the flash does,
    // every cell's tint still differs from its side neighbours' in red or green.
    auto flashed = [&](int x, int y) {
        // ColorAt's result is copied, so raising blue here leaves the record's own colour as it
        // was.
        QColor c = mask->ColorAt(x, y);
        c.setBlueF(1.0f);
        return std::pair{c.redF(), c.greenF()};
    };
    // A tint depends only on whether x and y are odd or even, so it repeats every two cells and
    // this range meets every kind of neighbouring pair.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Raising blue must leave red and green exactly as they were.
            EXPECT_EQ(flashed(x, y), std::pair(mask->ColorAt(x, y).redF(), mask->ColorAt(x, y).greenF()));
            // Looking only right and down reaches each neighbouring pair once and stays inside the
            // range.
            if (x + 1 < 10) {
                EXPECT_NE(flashed(x, y), flashed(x + 1, y)) << x << ',' << y;
            }
            if (y + 1 < 10) {
                EXPECT_NE(flashed(x, y), flashed(x, y + 1)) << x << ',' << y;
            }
        }
    }
}

TEST_F(JigsawShippedConfigTest, TolerancesAndTimingsFitTheReferenceCanvas)
{
    auto* detect = Record<DetectNearConfig>();
    ASSERT_TRUE(detect);
    // The four side neighbours without the diagonals. The order counts too, since vectors are
    // compared entry by entry.
    EXPECT_EQ(detect->nears, (std::vector<Vector2Int>{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}));
    EXPECT_FLOAT_EQ(detect->placePieceBufferSize, 20.0f);

    auto* tray = Record<SortedZoneConfig>();
    ASSERT_TRUE(tray);
    // The file overrides the code's defaults here: 50 in place of 80 for the angle, and 8 in place
    // of 0.1 for both magnitudes below.
    EXPECT_FLOAT_EQ(tray->verticalDragAngle, 50.0f);
    EXPECT_FLOAT_EQ(tray->smoothlyTime, 0.2f);
    EXPECT_FLOAT_EQ(tray->horizontalMagnitude, 8.0f);
    EXPECT_FLOAT_EQ(tray->verticalMagnitude, 8.0f);

    auto* drag = Record<DraggableConfig>();
    ASSERT_TRUE(drag);
    EXPECT_FLOAT_EQ(drag->offsetTime, 0.2f);
    EXPECT_EQ(drag->offsetEase, Ease::InCirc);
}

// Preferences live in the fixture's temporary data folder.
class DevelopModeTest : public GameTest {};

// Enable asks whether the key exists, not what it holds, so 0, an empty string and "false" all
// switch it on.
TEST_F(DevelopModeTest, AnyStoredValueEnablesItEvenZero)
{
    EXPECT_FALSE(DevelopMode::Enable());
    for (const auto& store : std::vector<std::function<void()>>{
             [] { Preferences::SetInt(DevelopMode::KEY, 0); },
             [] { Preferences::SetString(DevelopMode::KEY, QString()); },
             [] { Preferences::SetString(DevelopMode::KEY, QStringLiteral("false")); },
             [] { Preferences::SetInt(DevelopMode::KEY, 1); },
         }) {
        store();
        EXPECT_TRUE(DevelopMode::Enable());
        // Removing the key after each round makes sure the next value is what enables it, not one
        // left over.
        Preferences::DeleteKey(DevelopMode::KEY);
        EXPECT_FALSE(DevelopMode::Enable());
    }
}

TEST_F(DevelopModeTest, SwitchingStoresOneOrDeletesTheEntryOnDisk)
{
    DevelopMode::SetEnable(true);
    EXPECT_TRUE(DevelopMode::Enable());
    {
        // Saved at once: the file itself holds the integer 1.
        QSettings file(DataFolder() + QStringLiteral("/preferences.ini"), QSettings::IniFormat);
        // Read with a separate QSettings and not through Preferences. The block ends that object
        // before Preferences reopens the file.
        EXPECT_EQ(file.value(QStringLiteral("DevelopMode")).toInt(), 1);
    }
    Preferences::Reopen();
    EXPECT_TRUE(DevelopMode::Enable());
    // The fallback is -1, so a missing entry could not pass for the stored 1.
    EXPECT_EQ(Preferences::GetInt(QStringLiteral("DevelopMode"), -1), 1);

    // Switching off has to delete the entry, because a stored 0 would still count as on.
    DevelopMode::SetEnable(false);
    Preferences::Reopen();
    EXPECT_FALSE(DevelopMode::Enable());
    DevelopMode::SetEnable(false); // already off: still off, no error
    EXPECT_FALSE(DevelopMode::Enable());
}

// What an earlier run left in the file counts as much as what this run stored.
TEST_F(DevelopModeTest, AZeroInTheFileFromAnEarlierRunEnablesIt)
{
    // QSettings keeps keys without a group under [General] in an INI file, so this is the entry
    // Preferences looks up. The reopen that follows makes it take up the text just written.
    WriteAll(DataFolder() + QStringLiteral("/preferences.ini"), "[General]\nDevelopMode=0\n");
    Preferences::Reopen();
    EXPECT_TRUE(DevelopMode::Enable());

    DevelopMode::SetEnable(false);
    // Checks that the key is gone and not merely set to zero, which would enable the mode again.
    EXPECT_FALSE(QSettings(DataFolder() + QStringLiteral("/preferences.ini"), QSettings::IniFormat)
                     .contains(QStringLiteral("DevelopMode")));
    Preferences::Reopen();
    EXPECT_FALSE(DevelopMode::Enable());
}

TEST(JigsawVibrationTest, EachCallLogsOneInfoLine)
{
    // Vibration shows itself in the log as one "Vibrate" line per call, which is what the switch
    // test below counts.
    LogCapture log;
    Vibration::Vibrate();
    Vibration::Vibrate();
    EXPECT_EQ(log.Texts(LogLevel::Info), (QStringList{"Vibrate", "Vibrate"}));
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty());
}

// The player's switch comes from the JigsawData record in force.
class JigsawVibrateSwitchTest : public GameTest {};

TEST_F(JigsawVibrateSwitchTest, VibratesOnlyWhileThePlayersSwitchIsOn)
{
    LogCapture log;
    JigsawExtension::Vibrate(); // no record loaded yet
    EXPECT_EQ(log.Count(QStringLiteral("Vibrate")), 0);

    JigsawData data;
    data.vibrate = false;
    DatabaseSource::Records records;
    // The record is passed by address, so the source sees later changes to data: setting vibrate
    // to true below takes effect without adding a source again.
    records.emplace(AssetTypeOf<JigsawData>().id, &data);
    Database::AddSource(std::make_shared<DatabaseSource>(std::move(records), DatabaseSource::LOW_PRIORITY));
    JigsawExtension::Vibrate();
    EXPECT_EQ(log.Count(QStringLiteral("Vibrate")), 0);

    data.vibrate = true;
    JigsawExtension::Vibrate();
    // The count runs from the start of the capture, so 1 also confirms that the two earlier calls
    // logged nothing.
    EXPECT_EQ(log.Count(QStringLiteral("Vibrate")), 1);
}

} // namespace
