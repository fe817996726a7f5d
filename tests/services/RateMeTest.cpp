/*
 * Starts the game's records under a fixed clock and version, then checks when the rate-me prompt
 * is due and what its store and mail links do. Start() reloads the records and stamps them, so a
 * test sets the clock and version before it, and edits Data() or Config() only after it. Prompt
 * tests then move the clock and ask RateMe::ShouldAppear(), which depends on the whole days since
 * the stamp and on the version that last showed the prompt. Link tests put a handler in UrlOpener
 * through CatchLinks(), so the links are recorded instead of reaching the system.
 */
#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "platform/json/AssetJson.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/system/AppVersion.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/WallClock.h"
#include "services/rateme/FeedbackMail.h"
#include "services/rateme/RateMe.h"
#include "services/rateme/RateMeConfig.h"
#include "services/rateme/RateMeData.h"

#include <QDateTime>
#include <QUrl>

#include <string>
#include <vector>

namespace {

const QDateTime kFirstStart(QDate(2026, 3, 1), QTime(10, 30, 0));

// The shipped boot's record steps and the rate-me stamp over this test's data
// folder, with the wall clock and the running version held still.
class RateMeTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        AppVersion::SetText(QStringLiteral("1.2.0"));
        WallClock::Set(kFirstStart);
    }

    void TearDown() override
    {
        // The handler from CatchLinks() captures this fixture, so it is removed before the fixture
        // and its links_ are destroyed.
        UrlOpener::SetHandler({});
        WallClock::Reset();
        AppVersion::ResetText();
        ShippedGameTest::TearDown();
    }

    // One start of the game: the records read back from the data folder, then stamped.
    void Start()
    {
        // Clearing the database and reopening the preferences makes the records come from the data
        // folder again; a value changed in memory survives only if it was saved. The boot task
        // runs last because it stamps the loaded RateMeData.
        Database::Clear();
        Preferences::Reopen();
        LoadRecords();
        RunBootTask(QStringLiteral("RateMe"));
    }

    // Links handed to the system from now on; each opens when `opens`.
    std::vector<QUrl>& CatchLinks(bool opens = true)
    {
        // A link is recorded even when `opens` is false, so the list counts attempts, not
        // successes. A second call replaces the handler but keeps the same list, and references
        // returned earlier go on seeing new links.
        UrlOpener::SetHandler([this, opens](const QUrl& url) {
            links_.push_back(url);
            return opens;
        });
        return links_;
    }

    // Valid only after Start() has loaded the records. The next Start() clears the database, so
    // fetch the reference again instead of keeping it across a restart.
    static RateMeData& Data() { return *Database::Find<RateMeData>(); }
    static RateMeConfig& Config() { return *Database::Find<RateMeConfig>(); }
    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Meridian_RateMeData.json"); }

private:
    std::vector<QUrl> links_;
};

TEST_F(RateMeTest, EveryStartStampsTheRunningVersionAndTimeAndKeepsTheAnswers)
{
    Start();
    ASSERT_NE(Database::Find<RateMeData>(), nullptr);
    EXPECT_EQ(Data().version, QStringLiteral("1.2.0"));
    EXPECT_EQ(Data().startVersionTime, QStringLiteral("01/03/2026 10:30:00"));
    Data().lastAppearVersion = QStringLiteral("1.1.4");
    Data().SetEnjoying(true);
    Data().SetRated(true);
    // Start() clears the database, so without this save the answers would not reach the second
    // start.
    Data().Save();

    AppVersion::SetText(QStringLiteral("1.3.1"));
    // 40 days after 1 March is 10 April, and the 5 extra seconds show that the time of day is
    // stamped afresh too.
    WallClock::Set(kFirstStart.addDays(40).addSecs(5));
    Start();

    EXPECT_EQ(Data().version, QStringLiteral("1.3.1"));
    EXPECT_EQ(Data().startVersionTime, QStringLiteral("10/04/2026 10:30:05"));
    EXPECT_EQ(Data().lastAppearVersion, QStringLiteral("1.1.4"));
    EXPECT_TRUE(Data().enjoying);
    EXPECT_TRUE(Data().rated);
    // Saved as it is in memory, so the next start reads the same.
    EXPECT_EQ(ReadAll(RecordFile()), QByteArray::fromStdString(AssetJson::Write(Data())));
}

// The day count runs from the latest start, in whole days.
struct DaysCase {
    const char* name;
    qint64 secondsAfterStart;
    bool shouldAppear;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const DaysCase& days, std::ostream* out)
{
    *out << days.name;
}

class RateMeDaysTest : public RateMeTest, public testing::WithParamInterface<DaysCase> {};

TEST_P(RateMeDaysTest, AppearsOnceTheConfiguredWholeDaysHavePassedSinceTheLastStart)
{
    Start();
    // The cases below are worked out for a limit of 3 days; a changed shipped value stops the test
    // here instead of failing them one by one.
    ASSERT_EQ(Config().numberDays, 3);

    WallClock::Set(kFirstStart.addSecs(GetParam().secondsAfterStart));

    EXPECT_EQ(RateMe::ShouldAppear(), GetParam().shouldAppear);
}

constexpr qint64 kHour = 60 * 60;
constexpr qint64 kDay = 24 * kHour;

// Part days are dropped: 2 days and 23 hours count as 2, and 3 days less a second (259199 seconds)
// still count as 2, so neither reaches 3. A clock set back gives a negative count and keeps the
// prompt hidden. The names become test name suffixes, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Elapsed, RateMeDaysTest,
    testing::Values(DaysCase{"AtTheStart", 0, false}, DaysCase{"TwoDaysAnd23Hours", 2 * kDay + 23 * kHour, false},
        DaysCase{"ASecondShortOfThreeDays", 3 * kDay - 1, false}, DaysCase{"ThreeDays", 3 * kDay, true},
        DaysCase{"AMonth", 30 * kDay, true}, DaysCase{"ClockSetBackADay", -kDay, false}),
    [](const testing::TestParamInfo<DaysCase>& info) { return std::string(info.param.name); });

TEST_F(RateMeTest, ARestartBeginsTheDayCountAgain)
{
    Start();
    WallClock::Set(kFirstStart.addDays(2));
    Start();

    // Day 4 is only 2 days after the second start on day 2, so the prompt stays hidden; day 5
    // makes it 3.
    WallClock::Set(kFirstStart.addDays(4));
    EXPECT_FALSE(RateMe::ShouldAppear());
    WallClock::Set(kFirstStart.addDays(5));
    EXPECT_TRUE(RateMe::ShouldAppear());
}

// The prompt appears once per major and minor version.
struct VersionCase {
    const char* name;
    const char* lastAppearVersion;
    const char* running;
    bool shouldAppear;
};

void PrintTo(const VersionCase& version, std::ostream* out)
{
    *out << version.name;
}

class RateMeVersionTest : public RateMeTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(RateMeVersionTest, AppearsAgainOnlyAtANewMinorVersion)
{
    AppVersion::SetText(QString::fromUtf8(GetParam().running));
    Start();
    // Set after Start(), which would otherwise replace it with the stored value.
    Data().lastAppearVersion = QString::fromUtf8(GetParam().lastAppearVersion);
    // Ten days is well past the 3-day limit, so the version alone decides the result.
    WallClock::Set(kFirstStart.addDays(10));

    EXPECT_EQ(RateMe::ShouldAppear(), GetParam().shouldAppear);
}

INSTANTIATE_TEST_SUITE_P(Versions, RateMeVersionTest,
    testing::Values(VersionCase{"NeverAppeared", "", "1.2.5", true},
        VersionCase{"SameMinorLaterPatch", "1.2", "1.2.5", false}, VersionCase{"SameVersion", "1.2.5", "1.2.5", false},
        VersionCase{"FourParts", "1.2.0.7", "1.2.9.1", false}, VersionCase{"NextMinor", "1.2", "1.3", true},
        VersionCase{"NextMajor", "1.2", "2.2", true}, VersionCase{"EarlierMinor", "1.3", "1.2.5", true}),
    [](const testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

// A stored text that does not read keeps the prompt hidden, with a log line.
struct DamagedStamp {
    const char* name;
    const char* lastAppearVersion;
    const char* startVersionTime;
};

void PrintTo(const DamagedStamp& damaged, std::ostream* out)
{
    *out << damaged.name;
}

class RateMeDamagedStampTest : public RateMeTest, public testing::WithParamInterface<DamagedStamp> {};

TEST_P(RateMeDamagedStampTest, KeepsThePromptHiddenAndSaysWhy)
{
    Start();
    Data().lastAppearVersion = QString::fromUtf8(GetParam().lastAppearVersion);
    Data().startVersionTime = QString::fromUtf8(GetParam().startVersionTime);
    WallClock::Set(kFirstStart.addDays(10));
    // Capturing begins after the start, so lines logged by the boot do not count towards the
    // single warning expected.
    LogCapture log;

    EXPECT_FALSE(RateMe::ShouldAppear());

    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1) << log.Texts().join(u'\n').toStdString();
}

// Each case has one unreadable text. An empty version is valid, so the first three fail on the
// time alone; the others carry a good time and fail on the version, which needs two to four parts.
// 99999999999 does not fit in a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Stamps, RateMeDamagedStampTest,
    testing::Values(DamagedStamp{"EmptyTime", "", ""}, DamagedStamp{"TimeInAnotherFormat", "", "2026-03-01T10:30:00"},
        DamagedStamp{"NoSuchDay", "", "31/02/2026 10:30:00"},
        DamagedStamp{"VersionNotNumbers", "1.x", "01/03/2026 10:30:00"},
        DamagedStamp{"VersionOfOnePart", "1", "01/03/2026 10:30:00"},
        DamagedStamp{"VersionOfFiveParts", "1.2.3.4.5", "01/03/2026 10:30:00"},
        DamagedStamp{"VersionPastTheLargestNumber", "99999999999.2", "01/03/2026 10:30:00"}),
    [](const testing::TestParamInfo<DamagedStamp>& info) { return std::string(info.param.name); });

TEST_F(RateMeTest, AppearingStoresTheRunningVersionSoTheSameMinorVersionDoesNotAskAgain)
{
    AppVersion::SetText(QStringLiteral("1.2.5"));
    Start();
    WallClock::Set(kFirstStart.addDays(3));
    ASSERT_TRUE(RateMe::ShouldAppear());

    Data().Appear();

    EXPECT_FALSE(RateMe::ShouldAppear());
    AppVersion::SetText(QStringLiteral("1.2.9"));
    Start();
    WallClock::Set(kFirstStart.addDays(30));
    // The version came back through the data folder, so Appear() saved it. By now 27 days have
    // passed since the second start, so only the matching 1.2 hides the prompt.
    EXPECT_EQ(Data().lastAppearVersion, QStringLiteral("1.2.5"));
    EXPECT_FALSE(RateMe::ShouldAppear());
}

TEST_F(RateMeTest, FeedbackMailEscapesTheSubjectAndBodyAsQueryComponents)
{
    Start();
    Config().emailFeedback = QStringLiteral("help@example.com");
    Config().subjectEmailFeedback = QStringLiteral("A & B");
    Config().bodyEmailFeedback = QStringLiteral("x=1+2\nä#?");

    const QString link = FeedbackMail::Link(Config());

    // A space must be %20, since mail programs may show a + literally, and a real + becomes %2B.
    // The ä is escaped as its two UTF-8 bytes, C3 and A4.
    EXPECT_EQ(link, QStringLiteral("mailto:help@example.com?subject=A%20%26%20B&body=x%3D1%2B2%0A%C3%A4%23%3F"));
    const std::vector<QUrl>& links = CatchLinks();
    EXPECT_TRUE(RateMe::SendFeedback());
    ASSERT_EQ(links.size(), 1u);
    // Compared fully encoded, because QUrl's default text form decodes some escapes and would hide
    // a difference.
    EXPECT_EQ(links.front().toString(QUrl::FullyEncoded), link);
}

struct AddressCase {
    const char* name;
    const char* address;
};

void PrintTo(const AddressCase& address, std::ostream* out)
{
    *out << address.name;
}

class RefusedAddressTest : public RateMeTest, public testing::WithParamInterface<AddressCase> {};

TEST_P(RefusedAddressTest, AnAddressThatWouldChangeTheLinkOpensNothing)
{
    Start();
    Config().emailFeedback = QString::fromUtf8(GetParam().address);
    const std::vector<QUrl>& links = CatchLinks();
    LogCapture log;

    EXPECT_EQ(FeedbackMail::Link(Config()), QString());
    EXPECT_FALSE(RateMe::SendFeedback());

    EXPECT_TRUE(links.empty());
    EXPECT_FALSE(log.Texts(LogLevel::Warning).isEmpty());
}

// A ? or & could add mail fields, a line break could add a header, and a % could smuggle in an
// escaped character, as %40 stands for @. The whole link is refused; the address is not repaired.
INSTANTIATE_TEST_SUITE_P(Addresses, RefusedAddressTest,
    testing::Values(AddressCase{"QuestionMark", "help@example.com?cc=all@example.com"},
        AddressCase{"Ampersand", "help@example.com&bcc=x@example.com"}, AddressCase{"Percent", "help%40example.com"},
        AddressCase{"LineFeed", "help@example.com\nBcc: x@example.com"},
        AddressCase{"CarriageReturn", "help@example.com\r"}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST_F(RateMeTest, RatedIsSetOnlyWhenTheStorePageOpened)
{
    Start();
    const std::vector<QUrl>& links = CatchLinks(false);
    EXPECT_FALSE(RateMe::Rate());
    EXPECT_FALSE(Data().rated);

    CatchLinks(true);
    EXPECT_TRUE(RateMe::Rate());
    EXPECT_TRUE(Data().rated);
    // Two entries, because the handler also recorded the first attempt, which it reported as not
    // opened.
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links.back(), QUrl(Config().urlAndroid));

    // A store link of a scheme the game never opens leaves it as it was.
    Data().SetRated(false);
    // The handler would accept this link, so the unchanged count of 2 shows it was turned down
    // before reaching the handler.
    Config().urlAndroid = QStringLiteral("intent://details?id=x");
    EXPECT_FALSE(RateMe::Rate());
    EXPECT_FALSE(Data().rated);
    EXPECT_EQ(links.size(), 2u);
}

} // namespace
