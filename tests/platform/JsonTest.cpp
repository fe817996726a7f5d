/*
 * Pins down the exact JSON text of floats, plain structs and assets, and the rules for reading it
 * back. Each record type lists its members in a Fields tuple, which drives both writing and
 * reading. Writing tests compare literal strings, so key order, number spelling and null against
 * empty text are all part of the format. Reading tests start from objects that already hold
 * values, to show what a text overwrites, extends or leaves alone. The remaining tests cover error
 * messages and the nesting limit.
 */
#include "platform/assets/Asset.h"
#include "platform/assets/AssetType.h"
#include "platform/json/AssetJson.h"
#include "platform/json/FloatText.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/json/Positions.h"
#include "platform/json/Reflection.h"

#include <QThread>
#include <QVector2D>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Stored by number, not by position or name: Green is written as 5, and 6 reads back as Blue.
enum class Shade { Red, Green = 5, Blue };

// A plain record, not an asset, so its text ends with its own fields and has no name or hideFlags.
struct Entry {
    QString label;
    int count = 0;
    std::vector<QString> tags;

    // Pairs each JSON key with a member pointer; the order of the tuple is the order of the keys
    // in the text.
    static auto Fields()
    {
        return std::tuple{Field("label", &Entry::label), Field("count", &Entry::count), Field("tags", &Entry::tags)};
    }
};

// A record with one member of every kind the game stores. Declared out of
// alphabetical order so the writer cannot be sorting keys.
class Shelf : public AssetOf<Shelf> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "JsonShelf"};
    static auto Fields()
    {
        // A key may differ from its member's name, as "Items" does, and its case counts. A field
        // marked Written::No is left out of the text and is not filled from it either.
        return std::tuple{
            Field("zeta", &Shelf::zeta),
            Field("flag", &Shelf::flag),
            Field("ratio", &Shelf::ratio),
            Field("title", &Shelf::title),
            Field("shade", &Shelf::shade),
            Field("cell", &Shelf::cell),
            Field("offset", &Shelf::offset),
            Field("Items", &Shelf::items),
            Field("cache", &Shelf::cache, Written::No),
            Field("detail", &Shelf::detail),
            Field("link", &Shelf::link),
        };
    }

    int zeta = 0;
    bool flag = false;
    float ratio = 0;
    QString title;
    Shade shade = Shade::Red;
    Vector2Int cell;
    QVector2D offset;
    std::vector<Entry> items;
    QString cache;
    // Owned and written in place as a nested object, or as null when there is none.
    std::shared_ptr<Entry> detail;
    // Not owned: written as the other asset's name and looked up by that name on reading.
    Shelf* link = nullptr;
};

// A derived record lists its base's fields first.
class TallShelf : public AssetOf<TallShelf, Shelf> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "JsonTallShelf"};
    // The base's tuple goes first, so height lands between link and the closing name and
    // hideFlags.
    static auto Fields() { return std::tuple_cat(Shelf::Fields(), std::tuple{Field("height", &TallShelf::height)}); }

    float height = 2.5f;
};

// Appends the ending shared by assets named Shelf. The argument brings the opening brace but not
// the closing one.
std::string ShelfText(const std::string& members)
{
    return members + R"(,"name":"Shelf","hideFlags":0})";
}

struct FloatCase {
    float value;
    const char* text;
};

// The expected texts are the shortest digits that give the same float again: a third needs
// 0.33333334, while 0.1f needs only 0.1. Whole numbers keep a ".0", and exponents have at least
// two digits.
TEST(JsonTest, FloatTexts)
{
    const FloatCase cases[] = {
        {3.0f, "3.0"},
        {0.25f, "0.25"},
        {0.1f, "0.1"},
        {-1.0f, "-1.0"},
        {1e-7f, "1e-07"},
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {100.0f, "100.0"},
        {123456.0f, "123456.0"},
        {16777216.0f, "16777216.0"},
        {1.5e10f, "1.5e+10"},
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {2.71828f, "2.71828"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-std::numeric_limits<float>::denorm_min(), "-1e-45"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(FloatText::Json(c.value), c.text) << c.text;
        // The writer is checked next to the helper so that the two cannot drift apart.
        JsonWriter writer;
        writer.Float(c.value);
        EXPECT_EQ(writer.Text(), c.text);
    }
}

TEST(JsonTest, EveryFiniteFloatReadsBackToTheSameBits)
{
    // An odd stride visits every exponent with varied mantissas, both signs.
    constexpr std::uint32_t kStride = 14321;
    std::vector<float> values;
    // The counter is 64 bits wide because a 32-bit one would wrap around and never exceed
    // 0xffffffff. The stride gives 299,907 bit patterns, and about one in 256 of them is an
    // infinity or NaN, which the finite check drops.
    for (std::uint64_t bits = 0; bits <= 0xffffffffu; bits += kStride) {
        const float value = std::bit_cast<float>(std::uint32_t(bits));
        if (std::isfinite(value))
            values.push_back(value);
    }
    // Values the stride may step over: the ends of the range, the neighbours of 1 and negative
    // zero.
    for (const float edge :
        {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
            std::numeric_limits<float>::denorm_min(), std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f), -0.0f})
        values.push_back(edge);
    // Keeps the test from passing on a sweep that has become nearly empty.
    ASSERT_GT(values.size(), 250000u);

    JsonWriter writer;
    writer.BeginArray();
    for (const float value : values)
        writer.Float(value);
    writer.EndArray();

    JsonValue json;
    QString error;
    ASSERT_TRUE(AssetJson::Parse(writer.Text(), json, &error)) << error.toStdString();
    ASSERT_EQ(json.size(), values.size());
    int mismatches = 0;
    JsonReadContext context;
    for (size_t i = 0; i < values.size(); ++i) {
        float back = 0;
        ASSERT_TRUE(JsonCodec<float>::Read(json[i], back, context));
        // Compares bits because == treats -0.0 and 0.0 as equal. The counter goes up only on a
        // mismatch, and just the first five are printed, so a broken codec does not flood the log.
        if (std::bit_cast<std::uint32_t>(back) != std::bit_cast<std::uint32_t>(values[i]) && ++mismatches <= 5)
            ADD_FAILURE() << FloatText::Json(values[i]) << " read back as " << FloatText::Json(back);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(JsonTest, RecordWritesItsFieldsInOrderThenNameAndHideFlags)
{
    Shelf shelf;
    shelf.SetName(u"Shelf"_s);
    // An untouched record still writes its fields, with null for a null string or pointer; only
    // cache is absent.
    EXPECT_EQ(AssetJson::Write(shelf),
        ShelfText(R"({"zeta":0,"flag":false,"ratio":0.0,"title":null,"shade":0,"cell":{"x":0,"y":0},)"
                  R"("offset":{"x":0.0,"y":0.0},"Items":[],"detail":null,"link":null)"));

    Shelf other;
    other.SetName(u"Other \"quoted\"\n"_s);
    shelf.zeta = -12;
    shelf.flag = true;
    shelf.ratio = 0.1f;
    shelf.title = u"Grüße, \"Welt\"\\"_s;
    shelf.shade = Shade::Green;
    shelf.cell = {3, -4};
    shelf.offset = {1.5f, -0.25f};
    // Holds both kinds of missing text: the null QString is written as null, the empty one as "".
    shelf.items = {{u"a"_s, 1, {u"x"_s, QString()}}, {u""_s, 2, {}}};
    shelf.cache = u"never written"_s;
    shelf.detail = std::make_shared<Entry>(Entry{u"d"_s, 9, {}});
    shelf.link = &other;
    EXPECT_EQ(AssetJson::Write(shelf),
        ShelfText(R"({"zeta":-12,"flag":true,"ratio":0.1,"title":"Grüße, \"Welt\"\\","shade":5,)"
                  R"("cell":{"x":3,"y":-4},"offset":{"x":1.5,"y":-0.25},)"
                  R"("Items":[{"label":"a","count":1,"tags":["x",null]},{"label":"","count":2,"tags":[]}],)"
                  R"("detail":{"label":"d","count":9,"tags":[]},"link":"Other \"quoted\"\n")"));

    // An unnamed record still writes its name, as an empty text.
    const std::string unnamed = AssetJson::Write(Shelf());
    EXPECT_TRUE(unnamed.ends_with(R"("link":null,"name":"","hideFlags":0})")) << unnamed;

    TallShelf tall;
    tall.SetName(u"T"_s);
    tall.zeta = 1;
    const std::string text = AssetJson::Write(tall);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(text.rfind(R"({"zeta":1,"flag":false,)", 0), 0u) << text;
    EXPECT_NE(text.find(R"("link":null,"height":2.5,"name":"T","hideFlags":0})"), std::string::npos) << text;
}

TEST(JsonTest, PlainObjectsAndPositions)
{
    EXPECT_EQ(Json::Write(Vector2Int{7, -2}), R"({"x":7,"y":-2})");
    EXPECT_EQ(Json::Write(QVector2D(0.1f, 3)), R"({"x":0.1,"y":3.0})");
    EXPECT_EQ(Json::Write(std::vector<Vector2Int>{{1, 2}, {3, 4}}), R"([{"x":1,"y":2},{"x":3,"y":4}])");
    EXPECT_EQ(Json::Write(Entry{u"e"_s, 1, {u"t"_s}}), R"({"label":"e","count":1,"tags":["t"]})");

    Vector2Int cell{5, 6};
    // A missing key keeps the member's value, so x stays 5, and the unknown z is ignored.
    ASSERT_TRUE(Json::Read(R"({"y":-9,"z":1})", cell));
    EXPECT_EQ(cell, (Vector2Int{5, -9}));

    QVector2D offset(1, 2);
    ASSERT_TRUE(Json::Read(R"({"x":0.25})", offset));
    EXPECT_EQ(offset, QVector2D(0.25f, 2));
    // The integer 3 is accepted for a float, though the writer would spell it 3.0.
    ASSERT_TRUE(Json::Read(R"({"x":3,"y":-1e-07})", offset));
    EXPECT_EQ(offset, QVector2D(3, -1e-7f));
}

namespace {

// Members added to a file form later are written only when set, so files
// that do not use them keep their earlier bytes.
struct Extended {
    int kept = 0;
    bool flag = false;
    std::vector<int> list;

    // Written::WhenSet affects writing only: false and an empty list are dropped, while the keys
    // are read like others.
    static auto Fields()
    {
        return std::tuple{Field("kept", &Extended::kept), Field("flag", &Extended::flag, Written::WhenSet),
            Field("list", &Extended::list, Written::WhenSet)};
    }
};

} // namespace

TEST(JsonTest, MembersWrittenWhenSetAreLeftOutAtTheirDefaults)
{
    EXPECT_EQ(Json::Write(Extended{3, false, {}}), R"({"kept":3})");
    // The test for "set" looks at the list as a whole, so its zero element is still written.
    EXPECT_EQ(Json::Write(Extended{3, true, {0, 2}}), R"({"kept":3,"flag":true,"list":[0,2]})");

    Extended read;
    ASSERT_TRUE(Json::Read(R"({"kept":1,"flag":true,"list":[5]})", read));
    EXPECT_TRUE(read.flag);
    EXPECT_EQ(read.list, std::vector<int>{5});
}

// Starts from a filled record so that each rule shows against an old value: absent keys keep it,
// null clears a pointer, and arrays append to what is there.
TEST(JsonTest, ReadingFillsInPlace)
{
    Shelf other;
    other.SetName(u"Other"_s);
    Shelf shelf;
    shelf.SetName(u"Before"_s);
    shelf.zeta = 77;
    shelf.title = u"kept"_s;
    shelf.cache = u"cached"_s;
    shelf.items = {{u"old"_s, 1, {}}};
    shelf.cell = {1, 1};
    shelf.detail = std::make_shared<Entry>();
    shelf.link = &other;

    // Several keys here must have no effect: "cache" is not a stored field, "items" differs from
    // "Items" in case, and "unknown" and "extra" match nothing.
    const std::string text = R"({"flag":true,"ratio":0.1,"shade":6,"cell":{"x":4},"offset":{"x":2,"y":0.5},)"
                             R"("Items":[{"label":"new","count":2,"tags":["p","q"],"extra":[1,2]},{}],)"
                             R"("cache":"from json","detail":null,"link":null,"unknown":{"deep":[true]},)"
                             R"("items":[{"label":"wrong case"}],"name":"After","hideFlags":12})";
    QString error;
    ASSERT_TRUE(AssetJson::Read(text, shelf, &error)) << error.toStdString();

    EXPECT_EQ(shelf.Name(), u"After"_s);
    EXPECT_EQ(shelf.zeta, 77);
    EXPECT_EQ(shelf.title, u"kept"_s);
    EXPECT_TRUE(shelf.flag);
    EXPECT_EQ(shelf.ratio, 0.1f);
    EXPECT_EQ(shelf.shade, Shade::Blue);
    // Only x was in the text, so y keeps its 1.
    EXPECT_EQ(shelf.cell, (Vector2Int{4, 1}));
    EXPECT_EQ(shelf.offset, QVector2D(2, 0.5f));
    EXPECT_EQ(shelf.cache, u"cached"_s);
    EXPECT_EQ(shelf.detail, nullptr);
    EXPECT_EQ(shelf.link, nullptr);
    // One old entry plus two read ones.
    ASSERT_EQ(shelf.items.size(), 3u);
    EXPECT_EQ(shelf.items[0].label, u"old"_s);
    EXPECT_EQ(shelf.items[1].label, u"new"_s);
    EXPECT_EQ(shelf.items[1].count, 2);
    EXPECT_EQ(shelf.items[1].tags, (std::vector<QString>{u"p"_s, u"q"_s}));
    // The empty object in the array still adds an entry, with its members at their defaults.
    EXPECT_TRUE(shelf.items[2].label.isNull());
    EXPECT_EQ(shelf.items[2].count, 0);

    // Null texts read as null, and a nested object comes back from its object.
    ASSERT_TRUE(AssetJson::Read(R"({"title":null,"detail":{"count":3}})", shelf, &error)) << error.toStdString();
    EXPECT_TRUE(shelf.title.isNull());
    ASSERT_NE(shelf.detail, nullptr);
    EXPECT_EQ(shelf.detail->count, 3);
    // The second text has no name, so the one from the first read stays.
    EXPECT_EQ(shelf.Name(), u"After"_s);

    // An integer where a float is expected is fine.
    ASSERT_TRUE(AssetJson::Read(R"({"ratio":-4})", shelf, &error));
    EXPECT_EQ(shelf.ratio, -4.0f);
}

// Shelf has no equality operator, so equality is judged by writing the copy again and comparing
// the texts. The link stays null, which keeps a lookup by name out of this test.
TEST(JsonTest, WrittenTextReadsBackToAnEqualRecord)
{
    Shelf shelf;
    shelf.SetName(u"Round"_s);
    shelf.zeta = 5;
    shelf.flag = true;
    shelf.ratio = 1e-7f;
    shelf.title = u""_s;
    shelf.shade = Shade::Blue;
    shelf.cell = {-3, 8};
    shelf.offset = {123.456f, -0.001f};
    shelf.items = {{u"a"_s, 1, {u"x"_s, u"y"_s}}};
    shelf.detail = std::make_shared<Entry>(Entry{u"d"_s, 2, {}});
    const std::string text = AssetJson::Write(shelf);

    Shelf back;
    QString error;
    ASSERT_TRUE(AssetJson::Read(text, back, &error)) << error.toStdString();
    EXPECT_EQ(AssetJson::Write(back), text);
    EXPECT_EQ(back.ratio, 1e-7f);
    EXPECT_EQ(back.offset, shelf.offset);
    // An empty title must not come back as null, since the two are written differently.
    EXPECT_FALSE(back.title.isNull());
}

struct BadCase {
    const char* text;
    const char* error;
};

// A message names the keys from the outside in, as in "Items: count:", without an array index. An
// error in the outermost value or in the syntax has no key in front.
TEST(JsonTest, WrongShapesFailWithAMessage)
{
    const BadCase cases[] = {
        {R"({"flag":"yes"})", "flag: expected a boolean"},
        {R"({"flag":1})", "flag: expected a boolean"},
        {R"({"zeta":1.5})", "zeta: expected an integer"},
        {R"({"zeta":"1"})", "zeta: expected an integer"},
        {R"({"ratio":"0.5"})", "ratio: expected a number"},
        {R"({"title":3})", "title: expected a string"},
        {R"({"Items":{}})", "Items: expected an array"},
        {R"({"Items":[{"count":"x"}]})", "Items: count: expected an integer"},
        {R"({"Items":[7]})", "Items: expected an object"},
        {R"({"cell":[1,2]})", "cell: expected an object"},
        {R"({"offset":{"y":true}})", "offset: expected a number"},
        {R"({"detail":"d"})", "detail: expected an object"},
        {R"({"link":5})", "link: expected an asset name"},
        {R"({"link":"Nobody"})", "link: no asset Nobody of the expected type"},
        {R"([1,2])", "expected an object"},
        {R"({"flag":tr)", "not valid JSON"},
        {R"({"flag":true)", "not valid JSON"},
        {"not json", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const BadCase& c : cases) {
        // Reading fills in place, so each case gets a fresh record and a fresh error.
        Shelf shelf;
        QString error;
        EXPECT_FALSE(AssetJson::Read(c.text, shelf, &error)) << c.text;
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.text;
    }

    // Plain structs report errors in the same form as assets.
    Vector2Int cell;
    QString error;
    EXPECT_FALSE(Json::Read(R"({"x":"1"})", cell, &error));
    EXPECT_EQ(error, u"x: expected an integer"_s);
    EXPECT_FALSE(Json::Read("{", cell, &error));
    EXPECT_EQ(error, u"not valid JSON"_s);
}

} // namespace

// The parser copies an object's members recursively as the object grows, so
// deep nesting is refused before parsing. On a thread with a small stack, as
// a phone's worker threads have, a file nested thousands deep in more than
// one member would otherwise overflow it.
TEST(JsonTest, NestingDeeperThanAnyFileOfTheGameIsRefusedBeforeParsing)
{
    // A depth of 3 gives "[[[]]]".
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // Two deep members, because the copying that exhausts the stack happens as the object grows by
    // another member.
    const std::string deep = R"({"a":)" + nested(20000) + R"(,"b":)" + nested(20000) + R"(,"c":"[[[{"})";
    // The outer object plus 63 arrays makes exactly 64 levels, the deepest that is accepted. The
    // text in "b" holds unbalanced brackets to show that strings are skipped.
    const std::string deepest = R"({"a":)" + nested(63) + R"(,"b":"]]]]"})";
    // Both flags start at the opposite of the expected result, so a parse that did not run fails
    // the test.
    bool deepRead = true;
    bool deepestRead = false;
    QString error;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        JsonValue json;
        deepRead = AssetJson::Parse(deep, json, &error);
        // Passes no error pointer, so the message from the first parse is kept for the check
        // below.
        deepestRead = AssetJson::Parse(deepest, json);
    }));
    // Takes effect only when set before start.
    thread->setStackSize(512 * 1024);
    thread->start();
    // The lambda writes to this function's locals, so they are read only once the thread has
    // finished.
    ASSERT_TRUE(thread->wait(QDeadlineTimer(60000)));
    EXPECT_FALSE(deepRead);
    EXPECT_EQ(error, u"nested deeper than 64 levels"_s);
    EXPECT_TRUE(deepestRead); // brackets inside strings do not count
}
