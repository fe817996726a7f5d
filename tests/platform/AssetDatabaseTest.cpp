/*
 * Loads folders of small JSON files into an AssetDatabase and checks the objects, the references
 * between them and the logged errors. The asset types here are made for the test: parts that point
 * to one another, a derived part, and a cart with lists of references and of nested entries. The
 * fixture registers them before a test writes its files, since a file's "$type" is looked up among
 * the registered types. File names matter, as they set the load order and with it the order of
 * results and messages.
 */
#include "support/GameTest.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetTypes.h"
#include "platform/log/Log.h"

#include <QDir>
#include <QFile>

#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The smallest asset with a reference to its own kind, which lets two files point at each other.
class DbPart : public AssetOf<DbPart> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "DbPart"};
    // Ties each JSON key to its member; the loader's messages use the same keys, as in "next: no
    // asset Nobody".
    static auto Fields() { return std::tuple{Field("size", &DbPart::size), Field("next", &DbPart::next)}; }

    int size = 1;
    DbPart* next = nullptr;
};

// Names DbPart as its base, so it can stand wherever a DbPart reference is expected.
class DbShinyPart : public AssetOf<DbShinyPart, DbPart> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "DbShinyPart"};
    // The base's fields are joined in by hand; without them "size" and "next" would not be known
    // for this type.
    static auto Fields() { return std::tuple_cat(DbPart::Fields(), std::tuple{Field("shine", &DbShinyPart::shine)}); }

    float shine = 0;
};

// A plain entry of a list, itself holding a list.
struct DbLoad {
    int weight = 0;
    std::vector<DbPart*> spares;

    // A plain struct needs just its fields: it has no type name and is not registered, because it
    // exists inside an asset and is not looked up by name.
    static auto Fields() { return std::tuple{Field("weight", &DbLoad::weight), Field("spares", &DbLoad::spares)}; }
};

class DbCart : public AssetOf<DbCart> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "DbCart"};
    static auto Fields()
    {
        // "main" comes after both lists, so a test can see that bad list entries don't stop the
        // members behind them.
        return std::tuple{Field("parts", &DbCart::parts), Field("loads", &DbCart::loads), Field("main", &DbCart::main)};
    }

    std::vector<DbPart*> parts;
    std::vector<DbLoad> loads;
    DbPart* main = nullptr;
};

class AssetDatabaseTest : public GameTest {
protected:
    // Runs before each test, so the same types are registered repeatedly within one process.
    void SetUp() override
    {
        GameTest::SetUp();
        AssetTypes::Register<DbPart>();
        AssetTypes::Register<DbShinyPart>();
        AssetTypes::Register<DbCart>();
        folder_ = QDir(DataFolder()).filePath(u"config"_s);
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    // Replaces a file of the same name. The file closes on return, so its text is on disk before
    // the database reads the folder.
    void Write(const QString& fileName, const QByteArray& text)
    {
        QFile file(QDir(folder_).filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QString folder_;
};

TEST_F(AssetDatabaseTest, LoadsEveryFileAndResolvesReferencesInAnyOrder)
{
    // Files load in name order: the cart refers forwards, the wheel backwards,
    // and the axle and wheel refer to each other.
    Write(u"axle.json"_s, R"({"$type":"DbPart","size":2,"next":"Wheel"})");
    Write(u"cart.json"_s, R"({"$type":"DbCart","parts":["Wheel","axle","gear.v2"],"main":"Wheel"})");
    // Here "$type" is not the first key, and the name has a dot of its own: only the final ".json"
    // is cut off, leaving "gear.v2".
    Write(u"gear.v2.json"_s, R"({"size":4,"$type":"DbPart"})");
    Write(u"wheel_file.json"_s, R"({"$type":"DbShinyPart","name":"Wheel","size":5,"shine":0.5,"next":"axle"})");
    // Without the ".json" ending the file is passed over silently, so the count below is 4 and no
    // error is logged.
    Write(u"notes.txt"_s, "not an asset");

    // Created before the load, so that it catches the lines written during it.
    LogCapture log;
    AssetDatabase database;
    EXPECT_TRUE(database.LoadFolder(folder_));
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(database.Count(), 4);

    // The name is the "name" key, else the file's name without ".json".
    auto* wheel = database.Find<DbShinyPart>(u"Wheel"_s);
    auto* axle = database.Find<DbPart>(u"axle"_s);
    auto* gear = database.Find<DbPart>(u"gear.v2"_s);
    auto* cart = database.Find<DbCart>(u"cart"_s);
    ASSERT_NE(wheel, nullptr);
    ASSERT_NE(axle, nullptr);
    ASSERT_NE(gear, nullptr);
    ASSERT_NE(cart, nullptr);
    // A "name" key replaces the file name, so "wheel_file" finds nothing. Names are
    // case-sensitive, and an asset of another type counts as not found.
    EXPECT_EQ(database.Find(u"wheel_file"_s), nullptr);
    EXPECT_EQ(database.Find(u"Cart"_s), nullptr);
    EXPECT_EQ(database.Find<DbCart>(u"Wheel"_s), nullptr);

    EXPECT_EQ(wheel->Name(), u"Wheel"_s);
    EXPECT_EQ(wheel->size, 5);
    EXPECT_EQ(wheel->shine, 0.5f);
    EXPECT_EQ(wheel->next, axle);
    EXPECT_EQ(axle->size, 2);
    EXPECT_EQ(axle->next, wheel);
    EXPECT_EQ(gear->size, 4);
    EXPECT_EQ(gear->next, nullptr);
    EXPECT_EQ(cart->parts, (std::vector<DbPart*>{wheel, axle, gear}));
    EXPECT_EQ(cart->main, wheel);

    // Derived classes count as their base, in load order.
    EXPECT_EQ(database.FindAll<DbPart>(), (std::vector<DbPart*>{axle, gear, wheel}));
    EXPECT_EQ(database.FindAll<DbShinyPart>(), std::vector<DbShinyPart*>{wheel});
    EXPECT_EQ(database.FindAll<DbCart>(), std::vector<DbCart*>{cart});
    EXPECT_EQ(database.FindAll<Asset>().size(), 4u);
}

TEST_F(AssetDatabaseTest, BadFilesAreLoggedAndSkipped)
{
    // The leading letters fix the load order, and with it the order of the expected messages.
    Write(u"abroken.json"_s, R"({"$type":"DbPart","size":)");
    Write(u"barray.json"_s, R"([{"$type":"DbPart"}])");
    Write(u"cunknown.json"_s, R"({"$type":"NoSuchType","size":1})");
    Write(u"duntyped.json"_s, R"({"size":1})");
    Write(u"edangling.json"_s, R"({"$type":"DbPart","next":"Nobody"})");
    // The asset named here exists and is valid, but it is a cart where a part is expected.
    Write(u"fwrongkind.json"_s, R"({"$type":"DbCart","main":"goodcart"})");
    Write(u"gbadmember.json"_s, R"({"$type":"DbPart","size":"big"})");
    Write(u"goodcart.json"_s, R"({"$type":"DbCart","parts":["goodpart"]})");
    Write(u"goodpart.json"_s, R"({"$type":"DbPart","size":9})");
    // Sorts after goodpart.json, so the first file keeps the name and the size stays 9.
    Write(u"twin.json"_s, R"({"$type":"DbPart","name":"goodpart","size":1})");

    LogCapture log;
    AssetDatabase database;
    EXPECT_FALSE(database.LoadFolder(folder_));
    // The messages show two passes. Files that give no object are reported first, in name order,
    // including twin.json; failures in reading members follow, starting again at edangling.json.
    // References can therefore point to files later in the order.
    EXPECT_EQ(log.Texts(LogLevel::Error),
        (QStringList{
            u"Asset file abroken.json is not a JSON object"_s,
            u"Asset file barray.json is not a JSON object"_s,
            u"Asset file cunknown.json names no known type NoSuchType"_s,
            u"Asset file duntyped.json names no known type "_s,
            u"Asset file twin.json repeats the asset name goodpart"_s,
            u"Asset file edangling.json cannot be read: next: no asset Nobody of the expected type"_s,
            u"Asset file fwrongkind.json cannot be read: main: no asset goodcart of the expected type"_s,
            u"Asset file gbadmember.json cannot be read: size: expected an integer"_s,
        }));

    // The good files load whole, whatever failed around them.
    auto* part = database.Find<DbPart>(u"goodpart"_s);
    auto* cart = database.Find<DbCart>(u"goodcart"_s);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(part->size, 9);
    EXPECT_EQ(cart->parts, std::vector<DbPart*>{part});
    EXPECT_EQ(database.Find(u"abroken"_s), nullptr);
    EXPECT_EQ(database.Find(u"cunknown"_s), nullptr);
}

// One entry of a list that cannot be used is skipped on its own, with a line
// naming it; the entries after it and the asset's later members still load.
TEST_F(AssetDatabaseTest, ABadListEntryIsSkippedAloneAndTheRestLoads)
{
    // Entries 1 to 4 of "parts" fail for four different reasons: an unknown name, null, an asset
    // of the wrong type and a number. The good entries on both sides of them must survive.
    Write(u"cart.json"_s,
        R"({"$type":"DbCart","parts":["wheel","Nobody",null,"cart",7,"axle"],)"
        R"("loads":[{"weight":"heavy"},{"weight":3,"spares":["Ghost","wheel"]},{"weight":4}],)"
        R"("main":"axle"})");
    Write(u"wheel.json"_s, R"({"$type":"DbPart","size":5})");
    Write(u"axle.json"_s, R"({"$type":"DbPart","size":2})");

    LogCapture log;
    AssetDatabase database;
    // One skipped entry is enough to make the result false, although the cart itself is kept.
    EXPECT_FALSE(database.LoadFolder(folder_));
    EXPECT_EQ(log.Texts(LogLevel::Error),
        (QStringList{
            u"Asset file cart.json skips parts[1]: no asset Nobody of the expected type"_s,
            u"Asset file cart.json skips parts[2]: an empty entry"_s,
            u"Asset file cart.json skips parts[3]: no asset cart of the expected type"_s,
            u"Asset file cart.json skips parts[4]: expected an asset name"_s,
            u"Asset file cart.json skips loads[0]: weight: expected an integer"_s,
            u"Asset file cart.json skips loads[1].spares[0]: no asset Ghost of the expected type"_s,
        }));
    auto* cart = database.Find<DbCart>(u"cart"_s);
    ASSERT_NE(cart, nullptr);
    auto* wheel = database.Find<DbPart>(u"wheel"_s);
    auto* axle = database.Find<DbPart>(u"axle"_s);
    EXPECT_EQ(cart->parts, (std::vector<DbPart*>{wheel, axle}));
    // Skipped entries leave no gap: the file's loads[1] becomes loads[0] here, and loads[2]
    // becomes loads[1]. The messages above count by position in the file.
    ASSERT_EQ(cart->loads.size(), 2u);
    EXPECT_EQ(cart->loads[0].weight, 3);
    EXPECT_EQ(cart->loads[0].spares, std::vector<DbPart*>{wheel});
    EXPECT_EQ(cart->loads[1].weight, 4);
    EXPECT_EQ(cart->main, axle);
}

} // namespace
