/*
 * Checks the puzzle catalogue from its JSON text through to the pictures it names on disk. Most
 * tests start from one small sample, parsed afresh into the fixture before each test, and then
 * exercise reading, writing, identifier derivation, lookups and bulk edits on it or on a catalogue
 * built in code. The python authoring tool is run on a copy of the same sample and its result
 * compared with the record's own operations. The last two tests leave the sample aside and examine
 * the shipped configuration, the picture folders and their credits in the repository.
 */
#include "support/GameTest.h"

#include "catalogue/config/CategoriesConfig.h"
#include "catalogue/config/CategoriesData.h"
#include "database/records/ScriptableSource.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/json/AssetJson.h"
#include "platform/storage/DataPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Two categories sharing one picture (first in catalogue order must win), a
// .png picture, and a puzzle carrying identifier keys the reader must ignore.
constexpr const char* kSample = R"({
  "$type": "CategoriesConfig",
  "Items": [
    { "id": "animals", "name": "Animals", "icon": "Categories/animals/icon.jpg", "builtIn": true,
      "silentDownload": false, "puzzles": [
        { "name": "Cat", "image": "Categories/animals/01.jpg", "locked": false, "defaultPattern": "6_36",
          "patterns": ["6_36", "8_64"] },
        { "name": "", "image": "Categories/animals/02.jpg", "locked": true, "defaultPattern": "8_64",
          "patterns": ["8_64"], "id": "forged", "_id": "forged" },
        { "name": "Owl", "image": "Categories/animals/03.jpg", "locked": true, "defaultPattern": "8_64",
          "patterns": [] } ] },
    { "id": "sea", "name": "Sea Life", "icon": "Categories/sea life/icon.jpg", "builtIn": false,
      "silentDownload": true, "puzzles": [
        { "name": "Reef", "image": "Categories/sea/07.png", "locked": false, "defaultPattern": "9_81",
          "patterns": ["9_81"] },
        { "name": "Copy", "image": "Categories/animals/02.jpg", "locked": false, "defaultPattern": "9_81",
          "patterns": ["9_81"] },
        { "name": "Shell", "image": "Categories/sea/08.jpg", "locked": false, "defaultPattern": "9_81",
          "patterns": ["9_81"] } ] }
  ]
})";

// The identifiers the sample's images lead to: "Categories/animals/01.jpg" gives
// Categories_animals_01. kShared belongs to the picture listed at index 1 of both categories, so a
// lookup of it shows which category is searched first.
const QString kCat = QStringLiteral("Categories_animals_01");
const QString kShared = QStringLiteral("Categories_animals_02");
const QString kOwl = QStringLiteral("Categories_animals_03");
const QString kReef = QStringLiteral("Categories_sea_07");
const QString kShell = QStringLiteral("Categories_sea_08");

// Climbs two folders from this source file, tests/catalogue, to the root. The path comes from
// __FILE__, so the sources must still be where they were compiled; a relative __FILE__ is resolved
// against the working directory.
QString RepositoryRoot()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../.."));
}

// Lists an object's keys in the order the JSON value holds them. Callers compare the whole vector,
// so a missing key, an extra key and a changed order each fail. The expected lists are not
// alphabetical, so the check also depends on JsonValue keeping insertion order.
std::vector<std::string> KeysOf(const JsonValue& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Every image URI of the catalogue, category by category.
std::vector<QString> Images(const CategoriesConfig& config)
{
    std::vector<QString> images;
    for (const CategoryConfig& category : config.Items())
        for (const PuzzleConfig& puzzle : category.puzzles)
            images.push_back(puzzle.image);
    return images;
}

// The framework builds a new fixture object for each test, so a test may edit config_ freely
// without the next one seeing it.
class CatalogueTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        QString error;
        // A fatal failure here keeps the test body from running, so the tests can index Items()[0]
        // and Items()[1] without checking first.
        ASSERT_TRUE(AssetJson::Read(kSample, config_, &error)) << error.toStdString();
    }

    // A category with `count` puzzles whose patterns and default pattern are marked by `mark`.
    static CategoryConfig Marked(const QString& mark, int count)
    {
        // The category's name carries the mark as well, which lets a test compare a puzzle against
        // category.name to tell that a fill left it as it was made. A count of 0 gives a category
        // with no puzzles.
        CategoryConfig category;
        category.name = mark;
        for (int i = 0; i < count; ++i) {
            PuzzleConfig puzzle;
            puzzle.defaultPattern = mark;
            puzzle.patterns = {mark};
            category.puzzles.push_back(puzzle);
        }
        return category;
    }

    CategoriesConfig config_;
};

TEST_F(CatalogueTest, ReadsTheJsonFormAndDerivesIdentifiersFromImages)
{
    ASSERT_EQ(config_.NumberCategory(), 2);
    const CategoryConfig& animals = config_.Items()[0];
    EXPECT_EQ(animals.id, QStringLiteral("animals"));
    EXPECT_EQ(animals.name, QStringLiteral("Animals"));
    EXPECT_EQ(animals.icon, QStringLiteral("Categories/animals/icon.jpg"));
    EXPECT_TRUE(animals.builtIn);
    EXPECT_FALSE(animals.silentDownload);
    ASSERT_EQ(animals.NumberPuzzles(), 3);
    EXPECT_EQ(animals.puzzles[0].name, QStringLiteral("Cat"));
    EXPECT_FALSE(animals.puzzles[0].locked);
    EXPECT_EQ(animals.puzzles[0].defaultPattern, QStringLiteral("6_36"));
    EXPECT_EQ(animals.puzzles[0].patterns, (std::vector<QString>{"6_36", "8_64"}));
    EXPECT_TRUE(animals.puzzles[1].locked);
    EXPECT_TRUE(animals.puzzles[2].patterns.empty());
    // Identifier keys in the text are not read: the identifier always comes from the image.
    EXPECT_EQ(animals.puzzles[1].id(), kShared);
    EXPECT_TRUE(config_.Items()[1].silentDownload);
    EXPECT_EQ(config_.Items()[1].puzzles[0].id(), kReef);

    // A second read appends to the list rather than replacing it.
    ASSERT_TRUE(AssetJson::Read(kSample, config_));
    // Two categories from the fixture's read and the same two again: equal ids are not merged.
    // References such as animals were taken before the append and are not used after it.
    EXPECT_EQ(config_.NumberCategory(), 4);
}

TEST_F(CatalogueTest, WritesExactlyTheAuthoredKeysAndNeverAnIdentifier)
{
    for (const CategoryConfig& category : config_.Items())
        for (const PuzzleConfig& puzzle : category.puzzles)
            ASSERT_FALSE(puzzle.id().isEmpty()); // fills every cache before writing

    JsonValue json;
    // Write returns text, so it is parsed back into a plain JSON value to look at the raw keys.
    // Reading it into a CategoriesConfig would hide a stray key, because the reader ignores the
    // ones it does not know as fields, such as "_id".
    ASSERT_TRUE(AssetJson::Parse(AssetJson::Write(config_), json));
    // The written text has no "$type" key, though the sample has one; the read below shows that
    // such text can still be loaded.
    EXPECT_EQ(KeysOf(json), (std::vector<std::string>{"Items", "name", "hideFlags"}));
    for (const JsonValue& category : json["Items"]) {
        EXPECT_EQ(
            KeysOf(category), (std::vector<std::string>{"id", "name", "icon", "builtIn", "silentDownload", "puzzles"}));
        for (const JsonValue& puzzle : category["puzzles"])
            EXPECT_EQ(
                KeysOf(puzzle), (std::vector<std::string>{"name", "image", "locked", "defaultPattern", "patterns"}));
    }

    CategoriesConfig again;
    ASSERT_TRUE(AssetJson::Read(AssetJson::Write(config_), again));
    EXPECT_EQ(Images(again), Images(config_));
    EXPECT_EQ(again.Items()[1].name, QStringLiteral("Sea Life"));
    // The identifier was not in the text, so finding the puzzle by it proves that it was derived
    // again from the image. The pointer comparison also proves that the lookup returns the element
    // in the list and not a copy.
    EXPECT_EQ(again.FindPuzzle(kReef), &again.Items()[1].puzzles[0]);
}

TEST_F(CatalogueTest, IdentifierReplacesSlashesThenRemovesPictureExtensions)
{
    const struct {
        const char* image;
        const char* id;
    } cases[] = {
        {"Categories/animals/01.jpg", "Categories_animals_01"},
        {"Categories/sea/07.png", "Categories_sea_07"},
        // ".jpg" goes first, so a ".png" it leaves behind goes too.
        {"a/b.pn.jpgg", "a_b"},
        {"x.jpg.png.jpg", "x"},
        {"Categories/sea/07.JPG", "Categories_sea_07.JPG"},
        {"no_extension", "no_extension"},
        {"", ""},
    };
    // Traced for "a/b.pn.jpgg": the slash becomes an underscore, giving "a_b.pn.jpgg"; removing
    // ".jpg" leaves "a_b.png"; removing ".png" leaves "a_b". Extensions are removed wherever they
    // occur, not just at the end, and the match is case-sensitive, so ".JPG" stays.
    for (const auto& c : cases) {
        // A new puzzle for each case, because id() keeps the first identifier it derives and a
        // reused object would go on answering with the previous case's.
        PuzzleConfig puzzle;
        puzzle.image = QString::fromUtf8(c.image);
        EXPECT_EQ(puzzle.id(), QString::fromUtf8(c.id)) << c.image;
        EXPECT_EQ(PuzzleConfig::IdentifierOf(puzzle.image), QString::fromUtf8(c.id)) << c.image;
    }
}

TEST_F(CatalogueTest, IdentifierIsKeptOnceDerived)
{
    PuzzleConfig puzzle;
    puzzle.image = QStringLiteral("Categories/animals/01.jpg");
    // This first call is what fixes the identifier. The image changed on the next line would
    // otherwise give Categories_animals_09.
    EXPECT_EQ(puzzle.id(), kCat);
    puzzle.image = QStringLiteral("Categories/animals/09.jpg");
    EXPECT_EQ(puzzle.id(), kCat);
    // A copy keeps it too: the record is cloned when it is replaced.
    const PuzzleConfig copy = puzzle;
    // The copy's image already names 09.jpg, so the answer 01 can come only from the kept
    // identifier having been copied along.
    EXPECT_EQ(copy.id(), kCat);

    // An empty identifier is no identifier yet: it is derived again once there is an image.
    PuzzleConfig blank;
    EXPECT_EQ(blank.id(), QString());
    blank.image = QStringLiteral("Categories/sea/07.png");
    EXPECT_EQ(blank.id(), kReef);
}

TEST_F(CatalogueTest, FindsCategoriesByPositionAndExactId)
{
    // Addresses are compared, not contents: the lookups must return the catalogue's own elements.
    EXPECT_EQ(config_.FindCategory(0), &config_.Items()[0]);
    EXPECT_EQ(config_.FindCategory(1), &config_.Items()[1]);
    // One past the last position and a negative position both give null instead of reaching
    // outside the list.
    EXPECT_EQ(config_.FindCategory(2), nullptr);
    EXPECT_EQ(config_.FindCategory(-1), nullptr);

    EXPECT_EQ(config_.FindCategory(QStringLiteral("sea")), &config_.Items()[1]);
    // Ids are compared as they stand, with no case folding and no trimming of the trailing space
    // in the next line.
    EXPECT_EQ(config_.FindCategory(QStringLiteral("Sea")), nullptr);
    EXPECT_EQ(config_.FindCategory(QStringLiteral("sea ")), nullptr);
    EXPECT_EQ(config_.FindCategory(QString()), nullptr);

    const CategoryConfig& animals = config_.Items()[0];
    EXPECT_EQ(animals.FindPuzzle(2), &animals.puzzles[2]);
    EXPECT_EQ(animals.FindPuzzle(3), nullptr);
    EXPECT_TRUE(animals.Contains(kOwl));
    EXPECT_FALSE(animals.Contains(kReef));
}

TEST_F(CatalogueTest, PuzzleLookupsWalkCategoriesInOrderAndNeverCrossThem)
{
    const CategoryConfig& animals = config_.Items()[0];
    const CategoryConfig& sea = config_.Items()[1];

    EXPECT_EQ(config_.FindPuzzle(kCat), &animals.puzzles[0]);
    EXPECT_EQ(config_.FindPuzzle(kShell), &sea.puzzles[2]);
    // Shared by both categories: the earlier category's puzzle, everywhere.
    EXPECT_EQ(config_.FindPuzzle(kShared), &animals.puzzles[1]);
    // Neighbours are sought in the first category that holds the puzzle. The shared picture also
    // has neighbours in the sea category, Reef and Shell, but the catalogue-wide lookup answers
    // with Cat and Owl.
    EXPECT_EQ(config_.FindPreviousPuzzle(kShared), &animals.puzzles[0]);
    EXPECT_EQ(config_.FindNextPuzzle(kShared), &animals.puzzles[2]);
    // Within the later category its own neighbours.
    EXPECT_EQ(sea.FindPreviousPuzzle(kShared), &sea.puzzles[0]);
    EXPECT_EQ(sea.FindNextPuzzle(kShared), &sea.puzzles[2]);

    // No wrap-around, and the last puzzle has no next one though a category follows.
    EXPECT_EQ(config_.FindPreviousPuzzle(kCat), nullptr);
    EXPECT_EQ(config_.FindNextPuzzle(kOwl), nullptr);
    EXPECT_EQ(config_.FindPreviousPuzzle(kReef), nullptr);
    EXPECT_EQ(config_.FindNextPuzzle(kShell), nullptr);
    // The puzzle before Shell is the sea category's own copy of the shared picture. Neighbours are
    // therefore taken by position; looking that identifier up again with FindPuzzle would lead to
    // the animals category instead.
    EXPECT_EQ(config_.FindPreviousPuzzle(kShell), &sea.puzzles[1]);

    // A puzzle of another category is not in this one.
    EXPECT_EQ(animals.FindPreviousPuzzle(kShell), nullptr);
    EXPECT_EQ(animals.FindNextPuzzle(kReef), nullptr);

    // A well-formed identifier with no puzzle, one that differs from kCat only in case, and an
    // empty one. No puzzle in the sample has an empty image, so the empty identifier has nothing
    // to match.
    for (const QString& unknown :
        {QStringLiteral("Categories_animals_09"), QStringLiteral("categories_animals_01"), QString()}) {
        EXPECT_EQ(config_.FindPuzzle(unknown), nullptr);
        EXPECT_EQ(config_.FindPreviousPuzzle(unknown), nullptr);
        EXPECT_EQ(config_.FindNextPuzzle(unknown), nullptr);
        EXPECT_EQ(animals.FindPuzzle(unknown), nullptr);
        EXPECT_FALSE(animals.Contains(unknown));
    }
    CategoriesConfig empty;
    EXPECT_EQ(empty.FindCategory(0), nullptr);
    EXPECT_EQ(empty.FindNextPuzzle(kCat), nullptr);
}

TEST_F(CatalogueTest, CreatePuzzleLaysOutTheCategoryUnderItsLowerCaseName)
{
    CategoriesConfig config;
    // The id and the name differ on purpose. The id is stored as given, while the folder in the
    // icon and image paths comes from the lower-cased name, so "Sea Life" gives "Categories/sea
    // life" and not "Categories/sea".
    config.CreatePuzzle(QStringLiteral("sea"), QStringLiteral("Sea Life"), 12);
    ASSERT_EQ(config.NumberCategory(), 1);
    const CategoryConfig& sea = config.Items()[0];
    EXPECT_EQ(sea.id, QStringLiteral("sea"));
    EXPECT_EQ(sea.name, QStringLiteral("Sea Life"));
    EXPECT_EQ(sea.icon, QStringLiteral("Categories/sea life/icon.jpg"));
    EXPECT_FALSE(sea.builtIn);
    EXPECT_FALSE(sea.silentDownload);
    ASSERT_EQ(sea.NumberPuzzles(), 12);
    for (int i = 0; i < 12; ++i) {
        const PuzzleConfig& puzzle = sea.puzzles[std::size_t(i)];
        // File numbers start at 1 and are padded with zeros to a width of two: index 0 is 01.jpg
        // and index 11 is 12.jpg.
        EXPECT_EQ(puzzle.image, QStringLiteral("Categories/sea life/%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_TRUE(puzzle.name.isEmpty() && !puzzle.name.isNull()); // written as "", not null
        EXPECT_FALSE(puzzle.locked);
        EXPECT_EQ(puzzle.defaultPattern, QStringLiteral("10_100"));
        EXPECT_EQ(puzzle.patterns, (std::vector<QString>{"6_36", "8_64", "9_81", "10_100"}));
    }
    EXPECT_EQ(sea.puzzles[0].image, QStringLiteral("Categories/sea life/01.jpg"));
    EXPECT_EQ(sea.puzzles[11].image, QStringLiteral("Categories/sea life/12.jpg"));

    // At least two digits, more when needed; none or fewer asked for gives an empty category.
    config.CreatePuzzle(QStringLiteral("big"), QStringLiteral("BIG"), 100);
    // The width of two is a minimum: in a category of 100, index 8 is still 09.jpg while index 99
    // becomes 100.jpg.
    EXPECT_EQ(config.Items()[1].puzzles[8].image, QStringLiteral("Categories/big/09.jpg"));
    EXPECT_EQ(config.Items()[1].puzzles[99].image, QStringLiteral("Categories/big/100.jpg"));
    config.CreatePuzzle(QStringLiteral("none"), QStringLiteral("None"), 0);
    config.CreatePuzzle(QStringLiteral("less"), QStringLiteral("Less"), -3);
    // A count of 0 or -3 still appends the category, with its id, name and icon set; just the
    // puzzle list is empty.
    ASSERT_EQ(config.NumberCategory(), 4);
    EXPECT_EQ(config.Items()[2].NumberPuzzles(), 0);
    EXPECT_EQ(config.Items()[3].NumberPuzzles(), 0);
    EXPECT_EQ(config.Items()[3].icon, QStringLiteral("Categories/less/icon.jpg"));
}

TEST_F(CatalogueTest, AutoFillUriFollowsNamesAndPositions)
{
    // The sample's images do not follow the layout; its second category's folder differs from its name.
    config_.AutoFillUri();
    EXPECT_EQ(config_.Items()[0].icon, QStringLiteral("Categories/animals/icon.jpg"));
    EXPECT_EQ(config_.Items()[1].icon, QStringLiteral("Categories/sea life/icon.jpg"));
    // Both the folder and the extension are rewritten: Reef goes from "Categories/sea/07.png" to
    // "Categories/sea life/01.jpg". The copy of the shared picture gets the path of its own
    // position, so the two categories no longer share an image.
    EXPECT_EQ(Images(config_),
        (std::vector<QString>{"Categories/animals/01.jpg", "Categories/animals/02.jpg", "Categories/animals/03.jpg",
            "Categories/sea life/01.jpg", "Categories/sea life/02.jpg", "Categories/sea life/03.jpg"}));
}

TEST_F(CatalogueTest, PatternFillsLeaveTheFirstTwoCategoriesAlone)
{
    CategoriesConfig config;
    // Two categories before the boundary, three after it. "d" has no puzzles, so the fills must
    // also step over an empty category and still reach "e".
    config.items = {Marked("a", 2), Marked("b", 1), Marked("c", 3), Marked("d", 0), Marked("e", 1)};

    config.AutoFillAllPattern({"9_81", "6_36"});
    config.AutoFillDefaultPattern(QStringLiteral("9_81"));
    for (int c = 0; c < config.NumberCategory(); ++c) {
        const CategoryConfig& category = config.Items()[std::size_t(c)];
        for (const PuzzleConfig& puzzle : category.puzzles) {
            // Positions 0 and 1 must keep the mark they were made with, which is the category's
            // name; from position 2 on, both fills apply.
            if (c < 2) {
                EXPECT_EQ(puzzle.patterns, std::vector<QString>{category.name}) << c;
                EXPECT_EQ(puzzle.defaultPattern, category.name) << c;
            } else {
                EXPECT_EQ(puzzle.patterns, (std::vector<QString>{"9_81", "6_36"})) << c;
                EXPECT_EQ(puzzle.defaultPattern, QStringLiteral("9_81")) << c;
            }
        }
    }

    // An empty list is a value like any other: it clears the patterns rather than leaving the
    // earlier ones.
    config.AutoFillAllPattern({});
    EXPECT_TRUE(config.Items()[2].puzzles[0].patterns.empty());

    // With two categories or fewer there is nothing to fill.
    CategoriesConfig two;
    // Two categories is the boundary case: position 1 is the last one and must still be left
    // alone.
    two.items = {Marked("a", 1), Marked("b", 1)};
    two.AutoFillAllPattern({"6_36"});
    two.AutoFillDefaultPattern(QStringLiteral("6_36"));
    EXPECT_EQ(two.Items()[1].puzzles[0].patterns, std::vector<QString>{"b"});
    EXPECT_EQ(two.Items()[1].puzzles[0].defaultPattern, QStringLiteral("b"));
}

// The authoring tool edits the asset file with the same rules as the record's operations.
TEST_F(CatalogueTest, AuthoringToolMatchesTheRecordOperations)
{
    // The result is empty when no such program is on the search path. The test is then skipped,
    // not failed, so the suite still runs on machines without python.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const QString tool = RepositoryRoot() + QStringLiteral("/tools/catalogue.py");
    ASSERT_TRUE(QFile::exists(tool)) << tool.toStdString();

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("CategoriesConfig.json"));
    {
        // The inner block closes the file, and so flushes it to disk, before the tool opens it in
        // another process.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kSample);
    }
    // Runs one tool command on the shared file and reports success only if the process started,
    // ended within ten seconds, did not crash and returned 0. Each call works on what the previous
    // one left in the file.
    auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.start(python, QStringList{tool, QStringLiteral("--file"), file} + arguments);
        const bool finished = process.waitForFinished(10000);
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    };
    // The accent and the capital letters test the tool's text handling: the folder must come out
    // as "café life". Arguments are passed as a list without a shell, so the space does not split
    // the name.
    const QString name = QStringLiteral("Café Life");
    // The sample has two categories and the pattern fills skip the first two, so without these
    // added categories the fill commands would have nothing to change. The expected record below
    // is built with the same steps in the same order.
    ASSERT_TRUE(run({QStringLiteral("create-puzzle"), QStringLiteral("cafe"), name, QStringLiteral("3")}));
    ASSERT_TRUE(
        run({QStringLiteral("create-puzzle"), QStringLiteral("more"), QStringLiteral("More"), QStringLiteral("2")}));
    ASSERT_TRUE(run({QStringLiteral("auto-fill-uri")}));
    ASSERT_TRUE(run({QStringLiteral("auto-fill-all-pattern"), QStringLiteral("8_64"), QStringLiteral("6_36")}));
    ASSERT_TRUE(run({QStringLiteral("auto-fill-default-pattern"), QStringLiteral("8_64")}));
    // A file of another type is refused and left alone.
    QFile(file).copy(folder.filePath(QStringLiteral("Kept.json")));
    {
        QFile other(folder.filePath(QStringLiteral("Other.json")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(R"({ "$type": "AssetsConfig", "remoteUrl": "" })");
    }
    QProcess refused;
    refused.start(python,
        {tool, QStringLiteral("--file"), folder.filePath(QStringLiteral("Other.json")),
            QStringLiteral("auto-fill-uri")});
    ASSERT_TRUE(refused.waitForFinished(10000));
    EXPECT_NE(refused.exitCode(), 0);

    CategoriesConfig expected;
    ASSERT_TRUE(AssetJson::Read(kSample, expected));
    expected.CreatePuzzle(QStringLiteral("cafe"), name, 3);
    expected.CreatePuzzle(QStringLiteral("more"), QStringLiteral("More"), 2);
    expected.AutoFillUri();
    expected.AutoFillAllPattern({"8_64", "6_36"});
    expected.AutoFillDefaultPattern(QStringLiteral("8_64"));

    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray text = in.readAll();
    // Written as UTF-8, not escaped, with the type key kept first.
    EXPECT_TRUE(text.contains("Categories/café life/01.jpg")) << text.toStdString();
    JsonValue json;
    ASSERT_TRUE(AssetJson::Parse(text.toStdString(), json));
    // The tool keeps the file's own top-level keys, whereas AssetJson::Write adds "name" and
    // "hideFlags" and leaves out "$type". The file's text therefore cannot be compared directly
    // with the record's written form.
    EXPECT_EQ(KeysOf(json), (std::vector<std::string>{"$type", "Items"}));
    // Index 2 is the first category the tool appended, so these key lists show the layout it
    // writes itself and not one carried over from the sample.
    EXPECT_EQ(KeysOf(json["Items"][2]),
        (std::vector<std::string>{"id", "name", "icon", "builtIn", "silentDownload", "puzzles"}));
    EXPECT_EQ(KeysOf(json["Items"][2]["puzzles"][0]),
        (std::vector<std::string>{"name", "image", "locked", "defaultPattern", "patterns"}));

    CategoriesConfig edited;
    ASSERT_TRUE(AssetJson::Read(text.toStdString(), edited));
    // Both sides pass through the same reader and writer, so spacing and top-level keys no longer
    // matter and a difference means different catalogue data.
    EXPECT_EQ(AssetJson::Write(edited), AssetJson::Write(expected));
}

// The catalogue the game ships, with the content it names.
TEST_F(CatalogueTest, ShippedCatalogueNamesContentThatExists)
{
    AssetDatabase assets;
    ASSERT_TRUE(assets.LoadFolder(QStringLiteral(":/assets/config")));
    const auto* config = assets.Find<CategoriesConfig>(QStringLiteral("CategoriesConfig"));
    ASSERT_TRUE(config);
    const auto* master = assets.Find<ScriptableSource>(QStringLiteral("MasterData"));
    ASSERT_TRUE(master);
    // The same object, not an equal one: the master data must refer to the catalogue asset found
    // by name above.
    EXPECT_EQ(master->FindRecord(QStringLiteral("CategoriesConfig")), config);
    const auto* defaults = assets.Find<ScriptableSource>(QStringLiteral("DefaultUserData"));
    ASSERT_TRUE(defaults);
    const auto* userData = dynamic_cast<CategoriesData*>(defaults->FindRecord(QStringLiteral("CategoriesData")));
    ASSERT_TRUE(userData);
    EXPECT_TRUE(userData->items.empty());

    DataPaths::SetContentFolder(QString());
    const QString builtIn = DataPaths::ContentFolder();
    // The served pictures are looked up on disk in the repository, so no server has to be running.
    const QString served = RepositoryRoot() + QStringLiteral("/content-server");
    // Gives the side of a square picture and -1 for anything else. The size is read without
    // decoding the whole image. A missing or unreadable file has an invalid size, whose width and
    // height are both -1, so it gives -1 too and fails the comparisons below.
    auto squareSide = [](const QString& path) {
        const QSize size = QImageReader(path).size();
        return size.width() == size.height() ? size.width() : -1;
    };

    // Enough entries that both catalogue lists scroll on a phone and their recycling lists reuse items.
    EXPECT_GE(config->NumberCategory(), 6);
    int longestCategory = 0;
    int builtInCount = 0, buttonCount = 0, silentCount = 0;
    QSet<QString> ids;
    for (int c = 0; c < config->NumberCategory(); ++c) {
        const CategoryConfig& category = *config->FindCategory(c);
        SCOPED_TRACE(category.id.toStdString());
        // Each category falls into exactly one of three kinds: built in, downloaded silently, or
        // neither. A bool adds 0 or 1, so the three counters together equal the number of
        // categories.
        builtInCount += category.builtIn;
        silentCount += !category.builtIn && category.silentDownload;
        buttonCount += !category.builtIn && !category.silentDownload;
        // The search by id returns the first match, so getting this very category back also proves
        // that no earlier one has the same id.
        EXPECT_EQ(config->FindCategory(category.id), &category);
        EXPECT_EQ(category.icon, QStringLiteral("Categories/%1/icon.jpg").arg(category.name.toLower()));
        // Every icon is built in, so the categories screen shows them before any download.
        const int iconSide = squareSide(builtIn + u'/' + category.icon);
        EXPECT_GT(iconSide, 0);
        EXPECT_LT(iconSide, 1024);

        // Fatal, because puzzles[0] is read just below and a shorter list must stop the test
        // first.
        ASSERT_GE(category.NumberPuzzles(), 4);
        longestCategory = std::max(longestCategory, category.NumberPuzzles());
        EXPECT_FALSE(category.puzzles[0].locked);
        for (int p = 0; p < category.NumberPuzzles(); ++p) {
            const PuzzleConfig& puzzle = *category.FindPuzzle(p);
            SCOPED_TRACE(puzzle.image.toStdString());
            EXPECT_EQ(puzzle.image,
                QStringLiteral("Categories/%1/%2.jpg")
                    .arg(category.name.toLower())
                    .arg(p + 1, 2, 10, QLatin1Char('0')));
            // Identifiers must differ across the whole catalogue, not just within a category: a
            // lookup returns the first match, so a repeated one would hide the later puzzle.
            EXPECT_FALSE(ids.contains(puzzle.id()));
            ids.insert(puzzle.id());
            EXPECT_EQ(puzzle.patterns,
                (std::vector<QString>{"6_36", "8_64", "9_81", "10_100", "12_144", "15_225", "20_400"}));
            EXPECT_EQ(puzzle.defaultPattern, c == 0 ? QStringLiteral("6_36") : QStringLiteral("8_64"));
            // Built-in pictures ship inside; the others only on the content server.
            const QString inside = builtIn + u'/' + puzzle.image;
            // Tested both ways: a built-in picture must be present, and a picture of a downloaded
            // category must not be in the built-in folder.
            EXPECT_EQ(QFile::exists(inside), category.builtIn);
            EXPECT_GE(squareSide(category.builtIn ? inside : served + u'/' + puzzle.image), 1024);
        }
    }
    EXPECT_GE(builtInCount, 1);
    EXPECT_GE(buttonCount, 1);
    EXPECT_GE(silentCount, 1);
    EXPECT_GE(longestCategory, 8);
    EXPECT_TRUE(config->FindCategory(0)->builtIn);
}

// Every picture the game ships or serves has its line in the credits beside
// it: file, title, author, licence, Debian package, source size.
TEST_F(CatalogueTest, EveryShippedOrServedPictureIsCredited)
{
    const struct {
        QString folder;
        QString credits;
    } places[] = {
        {RepositoryRoot() + QStringLiteral("/assets/content"), QStringLiteral("PICTURES.md")},
        {RepositoryRoot() + QStringLiteral("/content-server"), QStringLiteral("CREDITS.md")},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.folder.toStdString());
        QFile file(QDir(place.folder).filePath(place.credits));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QHash<QString, QStringList> credited;
        // A table row "| a | b | c | d | e | f |" splits into eight cells, the first and last of
        // them empty. Dropping those two leaves six: the file name becomes the key and the other
        // five its credit. Lines with fewer than two bars are passed over. Heading and separator
        // rows are stored as well, but harmlessly, since pictures are looked up by path.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            QStringList cells = line.trimmed().split(u'|');
            if (cells.size() < 3)
                continue;
            cells = cells.mid(1, cells.size() - 2);
            for (QString& cell : cells)
                cell = cell.trimmed();
            credited.insert(cells.first(), cells.mid(1));
        }

        int pictures = 0;
        QDirIterator it(place.folder + QStringLiteral("/Categories"), {QStringLiteral("*.jpg")}, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The path is made relative to the folder, as in "Categories/animals/01.jpg", which is
            // the form the credits must use. next() also advances the iterator, so it is called
            // once per turn.
            const QString picture = QDir(place.folder).relativeFilePath(it.next());
            SCOPED_TRACE(picture.toStdString());
            ++pictures;
            ASSERT_TRUE(credited.contains(picture));
            const QStringList credit = credited.value(picture);
            // Fatal, since the size check below reads the last cell. A stray bar inside a title
            // would add a cell and be caught here.
            ASSERT_EQ(credit.size(), 5);
            for (const QString& cell : credit)
                EXPECT_FALSE(cell.isEmpty());
            // The anchors make the whole cell match: "1024x768" passes, "1024 x 768" or a trailing
            // unit does not.
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+x\\d+$")).match(credit.last()).hasMatch());
        }
        // With a missing or empty folder the loop would run no checks at all and the test would
        // pass without having looked at a picture.
        EXPECT_GT(pictures, 0);
    }
}

} // namespace
