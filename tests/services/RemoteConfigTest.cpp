/*
 * Runs the game's remote configuration step against a local HTTP server and checks which records
 * later lookups find. A test puts a document in the served folder, runs the boot task, which
 * applies cached values at once and starts a fetch, and waits for that fetch to end. Whether a
 * record is remote is mostly judged by address: a lookup that returns the same object as Master()
 * was not replaced. Restart() imitates the next run over the same data folder, moving the clock
 * past the fetch interval so that the new run may fetch. The later tests cover refused keys and
 * documents, damaged cache files, and screens left open during a replacement.
 */
#include "support/ContentServer.h"
#include "support/ShippedGame.h"

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/categories/CategoryItemView.h"
#include "catalogue/category/CategoryView.h"
#include "catalogue/config/CategoriesConfig.h"
#include "database/records/Database.h"
#include "platform/json/AssetJson.h"
#include "platform/json/JsonValue.h"
#include "platform/log/Log.h"
#include "platform/remote/RemoteConfigService.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/WallClock.h"
#include "platform/ui/RecyclingList.h"
#include "requests/AssetsConfig.h"
#include "services/rateme/RateMe.h"
#include "services/rateme/RateMeConfig.h"
#include "services/remote/RemoteConfigFetchConfig.h"
#include "services/remote/RemoteConfigTask.h"
#include "services/sound/BGMConfig.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Has a leading slash because it is appended to the server's base address; Serve() strips it to
// get the file name.
const QString kDocumentPath = QStringLiteral("/remote-config.json");
const QDateTime kStart(QDate(2026, 3, 1), QTime(10, 30, 0));

using Entries = std::vector<std::pair<std::string, std::string>>;

// The document text the server answers: every value a record's JSON text.
std::string Document(const Entries& entries)
{
    // Each value is stored as a string that itself holds JSON, so a record's text is escaped once
    // more inside the document. Tests that depend on key order or on repeated keys write the raw
    // text instead.
    JsonValue document = JsonValue::object();
    for (const auto& [key, value] : entries)
        document[key] = value;
    return document.dump();
}

std::string RecordText(const Asset& record)
{
    return AssetJson::Write(record);
}

// Tells a replaced source from an added one: after several fetches the count must still be 1.
int SourcesNamed(const QString& name)
{
    int count = 0;
    for (const auto& source : Database::Sources())
        count += source->IsName(name) ? 1 : 0;
    return count;
}

// The shipped records of this test's data folder, with the remote
// configuration fetched from a real server on 127.0.0.1 and the wall clock
// held still (fetches are throttled by it).
class RemoteConfigTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        WallClock::Set(kStart);
        // The service is a single shared instance, so state left by an earlier test is dropped
        // before this one begins.
        RemoteConfigService::Instance().Reset();
        ASSERT_TRUE(served_.isValid());
        server_ = std::make_unique<ContentServer>(served_.path());
        ASSERT_TRUE(server_->Start());
        // Needs the started server's address, so it comes after Start(); without the override the
        // task would use the address in the shipped record.
        RemoteConfigFetchConfig::OverrideUrl(server_->BaseUrl() + kDocumentPath);
        LoadRecords();
    }

    void TearDown() override
    {
        // The service is reset while the server still exists, and the server goes last, so a test
        // may end with an answer still held back.
        RemoteConfigService::Instance().Reset();
        RemoteConfigFetchConfig::OverrideUrl(QString());
        WallClock::Reset();
        ShippedGameTest::TearDown();
        server_.reset();
    }

    void Serve(const std::string& text) { Serve(QByteArray::fromStdString(text)); }
    // QDir::filePath() returns an absolute path unchanged, so the leading slash has to go or the
    // file would be written outside the served folder.
    void Serve(const QByteArray& bytes) { WriteAll(QDir(served_.path()).filePath(kDocumentPath.mid(1)), bytes); }

    // An address where nothing listens.
    static QString NobodyListening()
    {
        // Listening without a port lets the system pick a free one; closing the socket again
        // leaves an address that refuses connections.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost);
        const quint16 port = closed.serverPort();
        closed.close();
        return QStringLiteral("http://127.0.0.1:%1/remote-config.json").arg(port);
    }

    // The boot step, then frames until its fetch has ended.
    void BootAndFetch()
    {
        RunBootTask(QStringLiteral("RemoteConfig"));
        // A failed assertion here leaves only this helper, and the test that called it goes on.
        ASSERT_TRUE(FetchEnded());
    }

    bool FetchEnded()
    {
        // Failure and Throttled also count as ended, so a test that cares about the outcome checks
        // the status itself. The result is false if the wait runs out.
        return WaitFor(
            [] { return RemoteConfigService::Instance().LastFetchStatus() != RemoteConfigService::Pending; });
    }

    // The next start of the game over the same data folder, once the fetch interval has passed.
    void Restart()
    {
        // Read before the database is cleared, because the interval that decides how far to move
        // the clock is in this record.
        const auto* config = Database::Find<RemoteConfigFetchConfig>();
        ASSERT_TRUE(config);
        // The interval is in seconds and the clock takes milliseconds; the extra 1000 puts the new
        // time one second past the limit, so the next fetch is not throttled.
        WallClock::Set(WallClock::Now().addMSecs(qint64(config->minimumFetchIntervalSeconds * 1000) + 1000));
        // Only the state in memory is dropped. The cache files stay in the data folder, and the
        // next boot step reads them.
        RemoteConfigService::Instance().Reset();
        RemoteConfigFetchConfig::OverrideUrl(server_->BaseUrl() + kDocumentPath);
        Database::Clear();
        LoadRecords();
    }

    template <class T>
    T& Master(const char* name)
    {
        // Looks in the shipped assets, not in the database, so it finds the master record even
        // after a remote one has taken its place in lookups.
        T* record = assets->Find<T>(QString::fromUtf8(name));
        EXPECT_TRUE(record) << name;
        return *record;
    }

    CategoriesConfig& MasterCatalogue() { return Master<CategoriesConfig>("CategoriesConfig"); }

    // The shipped catalogue with its first category renamed and one more puzzle in front.
    CategoriesConfig RenamedCatalogue(const QString& name)
    {
        // A copy, so the edits below do not touch the master that the tests compare against.
        CategoriesConfig catalogue = MasterCatalogue();
        catalogue.items.front().name = name;
        PuzzleConfig added = catalogue.items.front().puzzles.front();
        added.name = QStringLiteral("Added");
        // The puzzle's id follows from this path: the slashes become underscores and the extension
        // is dropped, giving Categories_flowers_added.
        added.image = QStringLiteral("Categories/flowers/added.jpg");
        catalogue.items.front().puzzles.insert(catalogue.items.front().puzzles.begin(), added);
        return catalogue;
    }

    ContentServer& Server() { return *server_; }

private:
    // Declared before the server so that it is destroyed after it; the server serves files from
    // this folder.
    QTemporaryDir served_;
    std::unique_ptr<ContentServer> server_;
};

TEST_F(RemoteConfigTest, FirstRunWithoutCachedValuesAndTheServerDownAddsNoSource)
{
    RemoteConfigFetchConfig::OverrideUrl(NobodyListening());
    LogCapture log;
    BootAndFetch();
    // Extra frames after the failure, so that anything applied late would still show up in the
    // checks below.
    RunFrames(30);

    EXPECT_EQ(RemoteConfigService::Instance().LastFetchStatus(), RemoteConfigService::Failure);
    EXPECT_EQ(SourcesNamed(RemoteConfigTask::DATA_SOURCE_NAME), 0);
    EXPECT_EQ(Database::Find<CategoriesConfig>(), &MasterCatalogue());
    EXPECT_EQ(Database::Find<RateMeConfig>(), &Master<RateMeConfig>("RateMeConfig"));
    // A failed first fetch must not leave a file behind that the next start would take for cached
    // values.
    EXPECT_FALSE(QFile::exists(RemoteConfigService::ActivatedPath()));
    EXPECT_FALSE(log.Contains(QStringLiteral("Info FetchTime"))) << "nothing applied";
}

// A fetch replaces the source and the records later lookups find; what was
// found before stays alive and unchanged, for screens that still hold it.
TEST_F(RemoteConfigTest, ASuccessfulFetchReplacesTheSourceAndLaterLookupsFindTheNewRecords)
{
    // Only one type is sent, which lets the test also check that the types left out keep their
    // master records.
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    RunBootTask(QStringLiteral("RemoteConfig"));
    EXPECT_EQ(Database::Find<CategoriesConfig>(), &MasterCatalogue()) << "the fetch has not ended yet";
    ASSERT_TRUE(FetchEnded());

    // Kept across the second fetch below to check that a replaced record still lives, as an open
    // screen may hold such a pointer.
    const CategoriesConfig* first = Database::Find<CategoriesConfig>();
    ASSERT_NE(first, &MasterCatalogue());
    EXPECT_EQ(first->items.front().name, QStringLiteral("Blossoms"));
    EXPECT_TRUE(first->FindPuzzle(QStringLiteral("Categories_flowers_added")));
    EXPECT_EQ(MasterCatalogue().items.front().name, QStringLiteral("Flowers")) << "the master is left untouched";
    EXPECT_EQ(Database::Find<RateMeConfig>(), &Master<RateMeConfig>("RateMeConfig")) << "types not sent stay";
    EXPECT_EQ(SourcesNamed(RemoteConfigTask::DATA_SOURCE_NAME), 1);

    // A later run's fetch replaces it again.
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Petals")))}}));
    // One day on, past the minimum interval; otherwise the second fetch would be throttled. The
    // database is not cleared here, so the old remote source is still present when the new one
    // arrives.
    WallClock::Set(kStart.addDays(1));
    RunBootTask(QStringLiteral("RemoteConfig"));
    ASSERT_TRUE(FetchEnded());
    EXPECT_EQ(Database::Find<CategoriesConfig>()->items.front().name, QStringLiteral("Petals"));
    EXPECT_EQ(SourcesNamed(RemoteConfigTask::DATA_SOURCE_NAME), 1);
    EXPECT_EQ(first->items.front().name, QStringLiteral("Blossoms")) << "a replaced record is never freed";
    EXPECT_EQ(Server().Count(kDocumentPath), 2);
}

TEST_F(RemoteConfigTest, CachedValuesApplyAtOnceAndTheFetchOfTheRunReplacesThem)
{
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    BootAndFetch();
    Restart();
    // The server takes the request but holds back its answer, which keeps the fetch pending while
    // the cached values are checked.
    Server().SetBehaviour(kDocumentPath, ContentServer::Behaviour::Held);
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Petals")))}}));

    LogCapture log;
    RunBootTask(QStringLiteral("RemoteConfig"));
    // Within the boot step itself, before any frame or event: the first screen sees them.
    ASSERT_NE(Database::Find<CategoriesConfig>(), &MasterCatalogue());
    EXPECT_EQ(Database::Find<CategoriesConfig>()->items.front().name, QStringLiteral("Blossoms"));
    // The time is that of the first run's fetch, kStart, and not the moved clock, because these
    // values come from the cache. kStart is local time, so it is converted to UTC as the log
    // prints it. The trailing space belongs to the line.
    const QString cachedLine = QStringLiteral("Info FetchTime %1 \n ThrottledEndTime never ")
                                   .arg(kStart.toUTC().toString(Qt::ISODateWithMs));
    // Compares the whole log, so any additional line from the boot step fails the test.
    EXPECT_EQ(log.Texts(), QStringList{cachedLine});

    // Frames pass while the answer is held, to show that the fetch really is still waiting and not
    // just unnoticed.
    RunFrames(10);
    EXPECT_EQ(RemoteConfigService::Instance().LastFetchStatus(), RemoteConfigService::Pending);
    Server().Release(kDocumentPath);
    ASSERT_TRUE(FetchEnded());
    EXPECT_EQ(Database::Find<CategoriesConfig>()->items.front().name, QStringLiteral("Petals"));
    // One line is from the cached values at boot, the other from the fetch.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("Info FetchTime")).size(), 2) << "applied once more";
}

// A failed fetch leaves the records in force, and the run does not ask again.
TEST_F(RemoteConfigTest, AFailedFetchKeepsTheCachedRecordsAndIsNotRetried)
{
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    BootAndFetch();
    const QByteArray activated = ReadAll(RemoteConfigService::ActivatedPath());
    Restart();
    Server().SetBehaviour(kDocumentPath, ContentServer::Behaviour::ServerError);

    RunBootTask(QStringLiteral("RemoteConfig"));
    // Taken before the fetch ends, so the later comparison shows that the failure did not even
    // rebuild the record with equal contents.
    const CategoriesConfig* cached = Database::Find<CategoriesConfig>();
    ASSERT_TRUE(FetchEnded());
    // Leaves five seconds in which a retry would reach the server and raise the count.
    RunFor(5.0f);
    EXPECT_EQ(RemoteConfigService::Instance().LastFetchStatus(), RemoteConfigService::Failure);
    EXPECT_EQ(Database::Find<CategoriesConfig>(), cached);
    EXPECT_EQ(cached->items.front().name, QStringLiteral("Blossoms"));
    // The first run's successful request and this run's failed one.
    EXPECT_EQ(Server().Count(kDocumentPath), 2) << "one fetch a run";
    EXPECT_EQ(ReadAll(RemoteConfigService::ActivatedPath()), activated);
}

// A second fetch within the minimum interval is not sent.
TEST_F(RemoteConfigTest, AFetchSoonAfterTheLastIsThrottled)
{
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    BootAndFetch();
    // The same steps as Restart() but without moving the clock, so the new run falls within the
    // minimum interval.
    RemoteConfigService::Instance().Reset();
    RemoteConfigFetchConfig::OverrideUrl(Server().BaseUrl() + kDocumentPath);
    Database::Clear();
    LoadRecords();
    BootAndFetch();
    EXPECT_EQ(RemoteConfigService::Instance().LastFetchStatus(), RemoteConfigService::Throttled);
    // Only the first run's request arrived; the throttled fetch was stopped before it reached the
    // server.
    EXPECT_EQ(Server().Count(kDocumentPath), 1);
    EXPECT_EQ(Database::Find<CategoriesConfig>()->items.front().name, QStringLiteral("Blossoms")) << "cached";
}

// Members the value leaves out take the type's defaults on creation, never
// the master record's values.
TEST_F(RemoteConfigTest, AValueThatOmitsMembersYieldsTheTypesDefaults)
{
    // The masters must hold something in these members, or finding them empty later would not tell
    // defaults from master values.
    ASSERT_FALSE(MasterCatalogue().items.empty());
    ASSERT_FALSE(Master<BGMConfig>("BGMConfig").items.empty());
    ASSERT_FALSE(Master<RateMeConfig>("RateMeConfig").emailFeedback.isEmpty());
    Serve(Document({{"CategoriesConfig", "{}"}, {"BGMConfig", R"({"name":"Remote"})"},
        {"RateMeConfig", R"({"titleEnjoying":"Having fun?"})"}}));
    BootAndFetch();

    ASSERT_NE(Database::Find<CategoriesConfig>(), &MasterCatalogue());
    EXPECT_TRUE(Database::Find<CategoriesConfig>()->items.empty());
    EXPECT_TRUE(Database::Find<BGMConfig>()->items.empty());
    const RateMeConfig* rateMe = Database::Find<RateMeConfig>();
    EXPECT_EQ(rateMe->titleEnjoying, QStringLiteral("Having fun?"));
    EXPECT_EQ(rateMe->emailFeedback, QString());
    // Compared with a freshly made RateMeConfig instead of a number, so the test follows the type
    // if its default changes.
    EXPECT_EQ(rateMe->numberDays, RateMeConfig().numberDays);
}

// Keys are taken in the order the document has them, not sorted.
TEST_F(RemoteConfigTest, KeysAreReadInTheDocumentsOrder)
{
    // Written by hand in an order that is neither rising nor falling. None of the names is known,
    // so each leaves one error line, and the order of the lines shows the order of reading.
    Serve(QByteArray(R"({"ZuluConfig":"{}","AlphaConfig":"{}","MikeConfig":"{}"})"));
    LogCapture log;
    BootAndFetch();
    EXPECT_EQ(log.Texts(LogLevel::Error),
        (QStringList{QStringLiteral("Couldn't match data by type ZuluConfig"),
            QStringLiteral("Couldn't match data by type AlphaConfig"),
            QStringLiteral("Couldn't match data by type MikeConfig")}));
    EXPECT_EQ(SourcesNamed(RemoteConfigTask::DATA_SOURCE_NAME), 1) << "an empty source, as applied";
    EXPECT_EQ(Database::Find<CategoriesConfig>(), &MasterCatalogue());
}

// Remote store and mail links apply with the rest of their record, and still
// open only when they are links of the schemes the game hands to the system.
TEST_F(RemoteConfigTest, RemoteStoreAndMailLinksKeepTheirChecks)
{
    // Both links are ordinary strings, so the record itself is accepted and its title applies. The
    // checks happen when a link is opened: Rate() refuses the file scheme and SendFeedback()
    // refuses the ? in the address.
    Serve(Document({{"RateMeConfig",
        R"({"titleEnjoying":"Having fun?","urlAndroid":"file:///etc/passwd","emailFeedback":"a@example.com?attach=/etc/passwd"})"}}));
    BootAndFetch();
    ASSERT_EQ(Database::Find<RateMeConfig>()->titleEnjoying, QStringLiteral("Having fun?"));
    std::vector<QUrl> links;
    // The handler reports success, so a false result below can only come from the checks made
    // before it is called.
    UrlOpener::SetHandler([&links](const QUrl& url) {
        links.push_back(url);
        return true;
    });
    EXPECT_FALSE(RateMe::Rate());
    EXPECT_FALSE(RateMe::SendFeedback());
    // The handler refers to the local list, so it is removed before the list goes out of scope.
    UrlOpener::SetHandler({});
    EXPECT_TRUE(links.empty());
}

// One bad key is skipped with its line; the good key beside it applies.
struct BadKeyCase {
    const char* what;
    // Held as std::string because Catalogue() builds some of the values when the table is made; a
    // pointer into its temporary result would dangle.
    std::string key;
    std::string value;
    QString line;
};

void PrintTo(const BadKeyCase& c, std::ostream* out)
{
    *out << c.what;
}

class RemoteConfigBadKeyTest : public RemoteConfigTest, public testing::WithParamInterface<BadKeyCase> {};

TEST_P(RemoteConfigBadKeyTest, IsSkippedWithItsLineAndTheGoodKeyApplies)
{
    // If RateMeConfig is the bad key, BGMConfig serves as the good one; in the other cases
    // RateMeConfig does. This keeps the two keys of different types, since two of one type would
    // stop the whole document from applying.
    const BadKeyCase& c = GetParam();
    // The good key is one of another type, after the bad one, so that a bad key does not stop the keys after it.
    const bool rateMeIsBad = c.key == "RateMeConfig";
    Serve(Document({{c.key, c.value},
        rateMeIsBad ? std::pair<std::string, std::string>{"BGMConfig", R"({"items":[]})"}
                    : std::pair<std::string, std::string>{"RateMeConfig", R"({"titleEnjoying":"Having fun?"})"}}));
    LogCapture log;
    BootAndFetch();

    EXPECT_TRUE(log.Contains(c.line)) << log.Texts().join(u'\n').toStdString();
    // An address different from the master's means that the remote record was applied.
    const bool rateMeIsRemote = Database::Find<RateMeConfig>() != &Master<RateMeConfig>("RateMeConfig");
    const bool musicIsRemote = Database::Find<BGMConfig>() != &Master<BGMConfig>("BGMConfig");
    // Exactly one of the two types is remote: the one used as the good key. With a bad BGMConfig
    // value, for example, rateMeIsBad is false, so RateMeConfig must be remote and the music must
    // stay the master's.
    EXPECT_EQ(rateMeIsRemote, !rateMeIsBad);
    EXPECT_EQ(musicIsRemote, rateMeIsBad);
    EXPECT_EQ(Database::Find<CategoriesConfig>(), &MasterCatalogue());
    EXPECT_EQ(Database::Find<AssetsConfig>(), &Master<AssetsConfig>("AssetsConfig"));
    // Checks the address the game would really use as well as the record, since a remote content
    // location must not take effect by either way.
    EXPECT_EQ(AssetsConfig::RemoteUrl(), Master<AssetsConfig>("AssetsConfig").remoteUrl);
}

const std::string kCatalogueWith = R"({"Items":[{"id":"x","name":"X","icon":"%1","puzzles":[{"image":"%2"}]}]})";

std::string Catalogue(const char* icon, const char* image)
{
    // Both texts go in with a single arg() call, which replaces the two markers in one pass, so a
    // % in the icon cannot be taken for the second marker.
    return QString::fromStdString(kCatalogueWith).arg(QString::fromUtf8(icon), QString::fromUtf8(image)).toStdString();
}

// Names match by exact case. Types that exist but may not be set remotely give the same line as
// unknown ones. A value is refused as a whole: in WrongMemberType the valid title is dropped along
// with the bad numberDays. Type errors name the path without list positions, as in Items: puzzles:
// locked, while refused content paths give the position, so the second background is items[1].
INSTANTIATE_TEST_SUITE_P(RemoteConfig, RemoteConfigBadKeyTest,
    testing::Values(BadKeyCase{"UnknownTypeName", "NoSuchConfig", "{}", "Couldn't match data by type NoSuchConfig"},
        BadKeyCase{"TypeNameInAnotherCase", "categoriesconfig", "{}", "Couldn't match data by type categoriesconfig"},
        // The content location, the cut patterns and the board's tolerances are out of reach.
        BadKeyCase{"ContentLocation", "AssetsConfig", R"({"remoteUrl":"file:///etc/"})",
            "Couldn't match data by type AssetsConfig"},
        BadKeyCase{"CutPatterns", "PatternsConfig", "{}", "Couldn't match data by type PatternsConfig"},
        BadKeyCase{"ItsOwnAddress", "RemoteConfigFetchConfig", R"({"url":"http://elsewhere.example/"})",
            "Couldn't match data by type RemoteConfigFetchConfig"},
        BadKeyCase{"BoardTolerances", "DetectNearConfig", "{}", "Couldn't match data by type DetectNearConfig"},
        BadKeyCase{"MalformedJson", "CategoriesConfig", R"({"Items":[)",
            "Remote value of CategoriesConfig refused: not valid JSON"},
        BadKeyCase{
            "NotAnObject", "CategoriesConfig", "[1,2]", "Remote value of CategoriesConfig refused: expected an object"},
        BadKeyCase{"WrongMemberType", "RateMeConfig", R"({"titleEnjoying":"Hi","numberDays":"three"})",
            "Remote value of RateMeConfig refused: numberDays: expected an integer"},
        BadKeyCase{"WrongTypeDeepInAList", "CategoriesConfig", R"({"Items":[{"id":"x","puzzles":[{"locked":"yes"}]}]})",
            "Remote value of CategoriesConfig refused: Items: puzzles: locked: expected a boolean"},
        BadKeyCase{"ParentFolderPicture", "CategoriesConfig", Catalogue("Categories/x/icon.jpg", "../../secret.jpg"),
            "Remote value of CategoriesConfig refused: Items[0].puzzles[0].image: Refused content URI "
            "../../secret.jpg"},
        BadKeyCase{"FileAddressIcon", "CategoriesConfig", Catalogue("file:///etc/passwd", "Categories/x/01.jpg"),
            "Remote value of CategoriesConfig refused: Items[0].icon: Refused content URI file:///etc/passwd"},
        BadKeyCase{"AbsoluteMusicBundle", "BGMConfig", R"({"items":[{"id":"a","uri":"/etc/passwd"}]})",
            "Remote value of BGMConfig refused: items[0].uri: Refused content URI /etc/passwd"},
        BadKeyCase{"ParentFolderBackground", "BackgroundConfig",
            R"({"items":[{"uri":"Backgrounds/sea.jpg"},{"uri":"../../secret.jpg"}]})",
            "Remote value of BackgroundConfig refused: items[1].uri: Refused content URI ../../secret.jpg"}),
    [](const testing::TestParamInfo<BadKeyCase>& info) { return std::string(info.param.what); });

// A document that is not an object of strings, or is too large, is refused
// whole: nothing of it is kept, and the records in force stay.
struct BadDocumentCase {
    const char* what;
    // Raw bytes instead of an entry list, because several of these documents could not be built by
    // Document().
    QByteArray document;
    QString line;
};

void PrintTo(const BadDocumentCase& c, std::ostream* out)
{
    *out << c.what;
}

class RemoteConfigBadDocumentTest : public RemoteConfigTest, public testing::WithParamInterface<BadDocumentCase> {};

TEST_P(RemoteConfigBadDocumentTest, IsRefusedWholeAndTheCachedRecordsStay)
{
    const BadDocumentCase& c = GetParam();
    // A good first run fills the cache, so the refused document has something to damage if it were
    // partly applied or saved.
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    BootAndFetch();
    const QByteArray activated = ReadAll(RemoteConfigService::ActivatedPath());
    Restart();
    Serve(c.document);

    LogCapture log;
    BootAndFetch();
    EXPECT_EQ(RemoteConfigService::Instance().LastFetchStatus(), RemoteConfigService::Failure);
    // The line must appear exactly once and name both the address and the reason.
    EXPECT_EQ(log.Texts(LogLevel::Warning)
                  .filter(QStringLiteral("Remote configuration from %1 refused whole: %2")
                              .arg(Server().BaseUrl() + kDocumentPath, c.line))
                  .size(),
        1)
        << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(Database::Find<CategoriesConfig>()->items.front().name, QStringLiteral("Blossoms"));
    // Some of the refused documents also hold a valid RateMeConfig value ahead of the bad one, so
    // this shows that a good key is not applied from a refused document.
    EXPECT_EQ(Database::Find<RateMeConfig>(), &Master<RateMeConfig>("RateMeConfig"));
    // The stored file must be the same byte for byte, or the next start would read something other
    // than the last good values.
    EXPECT_EQ(ReadAll(RemoteConfigService::ActivatedPath()), activated);
}

QByteArray DocumentOfSize(qsizetype size)
{
    // The head takes 38 bytes and the tail 5, and the title is padded to fill the rest: a size of
    // 1048576 gives a title of 1048533 letters. The size must be at least 43, or the padding
    // length would be negative.
    const QByteArray head = R"({"RateMeConfig":"{\"titleEnjoying\":\")";
    const QByteArray tail = R"(\"}"})";
    return head + QByteArray(size - head.size() - tail.size(), 'a') + tail;
}

// The cap is 1 << 20, or 1048576 bytes, and counts as allowed, so the smallest refused size is
// 1048577. The oversized documents are valid JSON, which leaves their size as the only reason to
// refuse them.
INSTANTIATE_TEST_SUITE_P(RemoteConfig, RemoteConfigBadDocumentTest,
    testing::Values(BadDocumentCase{"NotJson", "{\"RateMeConfig\":", "not valid JSON"},
        BadDocumentCase{"AnArray", R"(["RateMeConfig"])", "not a JSON object"},
        BadDocumentCase{"AValueThatIsAnObject", R"({"RateMeConfig":"{}","CategoriesConfig":{"Items":[]}})",
            "the value of CategoriesConfig is not a string"},
        BadDocumentCase{"AValueThatIsANumber", R"({"RateMeConfig":3})", "the value of RateMeConfig is not a string"},
        BadDocumentCase{
            "OneByteOverTheCap", DocumentOfSize((1 << 20) + 1), "the document is larger than 1048576 bytes"},
        BadDocumentCase{"TenMegabytes", DocumentOfSize(10 << 20), "the document is larger than 1048576 bytes"}),
    [](const testing::TestParamInfo<BadDocumentCase>& info) { return std::string(info.param.what); });

TEST_F(RemoteConfigTest, ADocumentOfExactlyTheCapIsTaken)
{
    Serve(DocumentOfSize(1 << 20));
    BootAndFetch();
    EXPECT_EQ(RemoteConfigService::Instance().LastFetchStatus(), RemoteConfigService::Success);
    // The title is 43 bytes shorter than the document, so allowing 100 leaves room for the
    // wrapping and still shows that the text was not cut short.
    EXPECT_GT(Database::Find<RateMeConfig>()->titleEnjoying.size(), (1 << 20) - 100);
}

// Two keys of one type cannot both apply: rather than fail, the records in force stay.
TEST_F(RemoteConfigTest, TwoKeysOfOneTypeKeepTheRecordsInForce)
{
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    BootAndFetch();
    Restart();
    // Raw text, because Document() assigns by key and could not produce the same key twice.
    Serve(QByteArray(R"({"RateMeConfig":"{\"titleEnjoying\":\"One\"}","RateMeConfig":"{\"titleEnjoying\":\"Two\"}"})"));

    LogCapture log;
    BootAndFetch();
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Remote configuration holds RateMeConfig twice; the records in force stay")))
        << log.Texts().join(u'\n').toStdString();
    // The cached catalogue stays although the new document does not mention it, so the source in
    // force was not swapped for an empty one.
    EXPECT_EQ(Database::Find<CategoriesConfig>()->items.front().name, QStringLiteral("Blossoms"));
    // Neither of the two values wins: the type keeps its master record, not the first or the last
    // title.
    EXPECT_EQ(Database::Find<RateMeConfig>(), &Master<RateMeConfig>("RateMeConfig"));
}

// Cache files that do not read are passed over: the game starts on its master records.
TEST_F(RemoteConfigTest, DamagedCacheFilesAreLeftOutAndTheNextFetchRewritesThem)
{
    // This file breaks off in the middle of its JSON; the next one is valid JSON with a text for
    // its status that is not accepted. Both are written before the boot step that reads them.
    WriteAll(RemoteConfigService::ActivatedPath(), "{\"values\":[{\"key\":\"CategoriesConfig\",\"value\":");
    WriteAll(RemoteConfigService::FetchedPath(), "{\"status\":\"zero\"}");
    // With no document to fetch, the records found below can only be the masters or something read
    // from the damaged files.
    Server().SetBehaviour(kDocumentPath, ContentServer::Behaviour::NotFound);
    LogCapture log;
    BootAndFetch();
    EXPECT_EQ(Database::Find<CategoriesConfig>(), &MasterCatalogue());
    // One warning for each damaged file, so neither is passed over silently.
    EXPECT_EQ(log.Texts(LogLevel::Warning).filter(QStringLiteral("Remote configuration file")).size(), 2)
        << log.Texts().join(u'\n').toStdString();

    Restart();
    Server().SetBehaviour(kDocumentPath, ContentServer::Behaviour::Serve);
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    BootAndFetch();
    Restart();
    // Does not wait for the fetch, so the name found next comes from the cache files that the
    // previous run wrote over the damaged ones.
    RunBootTask(QStringLiteral("RemoteConfig"));
    EXPECT_EQ(Database::Find<CategoriesConfig>()->items.front().name, QStringLiteral("Blossoms"));
}

// The categories screen and a category stay open while a fetch replaces the
// catalogue they were built from; they keep working, and screens opened
// afterwards show the new catalogue.
class RemoteConfigScreensTest : public RemoteConfigTest {
protected:
    // Static so that the waiting lambdas can call it without capturing anything. It returns null
    // while the screen is not open or has no item at that index, which lets a wait simply ask
    // again.
    static CategoryItemView* Entry(int index)
    {
        CategoriesView* view = Views::FindView<CategoriesView>();
        if (!view || !view->scrollView())
            return nullptr;
        // The position comes from IndexOf(), not from the order of Items(), so the search does not
        // rely on that list being sorted.
        for (QQuickItem* item : view->scrollView()->Items())
            if (view->scrollView()->IndexOf(item) == index)
                return qobject_cast<CategoryItemView*>(item);
        return nullptr;
    }

    static QString Name(CategoryItemView* entry)
    {
        auto* label = entry ? entry->findChild<QQuickItem*>(QStringLiteral("NameLabel")) : nullptr;
        return label ? label->property("text").toString() : QStringLiteral("<missing>");
    }
};

TEST_F(RemoteConfigScreensTest, OpenScreensKeepWorkingAcrossAReplacement)
{
    Serve(Document({{"CategoriesConfig", RecordText(RenamedCatalogue(QStringLiteral("Blossoms")))}}));
    BootAndFetch();
    Restart();
    // The answer is held until both screens have been built from the cached catalogue.
    Server().SetBehaviour(kDocumentPath, ContentServer::Behaviour::Held);
    // Only one category left, of one puzzle, renamed again.
    CategoriesConfig smaller = RenamedCatalogue(QStringLiteral("Petals"));
    // Keeps the renamed first category, and the next line keeps its first puzzle, which is the one
    // RenamedCatalogue() put in front.
    smaller.items.resize(1);
    smaller.items.front().puzzles.resize(1);
    Serve(Document({{"CategoriesConfig", RecordText(smaller)}}));
    RunBootTask(QStringLiteral("RemoteConfig"));
    const CategoriesConfig* cached = Database::Find<CategoriesConfig>();
    const int categories = cached->NumberCategory();
    // The new catalogue has one category, so the cached one needs more for the two to be told
    // apart; the puzzle count is checked below for the same reason.
    ASSERT_GT(categories, 1);

    Views::AddView<CategoriesView>();
    // Waits for the entry to be fully opaque, not merely present, before it is clicked.
    ASSERT_TRUE(WaitFor([] { return Entry(0) && Entry(0)->opacity() >= 1.0; }));
    EXPECT_EQ(Name(Entry(0)), QStringLiteral("Blossoms"));
    // The click is given in the root item's coordinates, so the middle of the entry is mapped
    // there first.
    finger->Click(Entry(0)->mapToItem(Root(), QPointF(Entry(0)->width() / 2, Entry(0)->height() / 2)));
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoryView>() != nullptr; }));
    CategoryView* category = Views::FindView<CategoryView>();
    const int puzzles = category->numberPuzzles();
    ASSERT_GT(puzzles, 1);

    Server().Release(kDocumentPath);
    ASSERT_TRUE(FetchEnded());
    // Confirms that the replacement has really happened; without it the checks on the open screen
    // would prove nothing.
    ASSERT_EQ(Database::Find<CategoriesConfig>()->NumberCategory(), 1);
    RunFor(2.0f);
    // The open screens go on with what they showed: scrolled, stepped, read.
    EXPECT_EQ(category->numberPuzzles(), puzzles);
    RecyclingList* list = category->scrollView();
    const qreal scrolled = list->position();
    const QPointF centre = list->mapToItem(Root(), QPointF(list->width() / 2, list->height() / 2));
    // Dragging up by 300 scrolls the list, which makes the open screen work on after its catalogue
    // was replaced instead of only standing there.
    finger->Drag(centre, centre - QPointF(0, 300), 8);
    RunFor(1.0f);
    EXPECT_NE(list->position(), scrolled);
    EXPECT_EQ(cached->NumberCategory(), categories) << "the replaced catalogue is still there";

    // Back to the categories screen, which opens anew on the new catalogue.
    TapKey(QuickWindow(), Qt::Key_Escape);
    ASSERT_TRUE(StepUntil([] { return !Views::FindView<CategoryView>(); }));
    // Polls for the name as well as the opacity, because an entry could be visible before it shows
    // the new catalogue.
    ASSERT_TRUE(WaitFor([] { return Entry(0) && Entry(0)->opacity() >= 1.0 && Name(Entry(0)) == u"Petals"; }))
        << Name(Entry(0)).toStdString();
    // The new catalogue's one category, and the player's own pictures, which no catalogue replaces.
    const auto& entries = Views::FindView<CategoriesView>()->Items();
    // One entry is the remote category and the other is the player's own, which is added apart
    // from the catalogue and comes last.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.back()->config->name, QStringLiteral("My pictures"));
}

} // namespace
