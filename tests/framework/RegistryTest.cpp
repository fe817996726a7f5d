/*
 * Checks two lookups: Ref, which holds one registered object per type, and Caching, which keeps
 * shared objects under string keys. Caching has no store of its own but goes through a
 * CachingBridge component found by way of Ref, so its results depend on whether that bridge is
 * registered. Both keep the first entry and log an error on a second one. They differ on a missing
 * entry: Ref writes an information line, while Caching's Find logs an error.
 */
#include "support/GameTest.h"

#include "framework/registry/Caching.h"
#include "framework/registry/CachingBridge.h"
#include "framework/registry/Ref.h"
#include "framework/runner/RunnerBridge.h"
#include "platform/log/Log.h"

namespace {
namespace services {

struct Audio {
    virtual ~Audio() = default;
    // The values 3 and 7 differ, so a pointer to the wrong part of a combined object shows up as a
    // wrong number.
    int volume = 3;
};
struct Analytics {
    virtual ~Analytics() = default;
    int events = 7;
};
// One live object that serves under two types.
struct Platform : Audio, Analytics {};

struct Request {
    QString url;
};
// Not stored in the cache by any test; it serves as the wrong type in a lookup.
struct Picture {};

} // namespace services
} // namespace

using services::Analytics;
using services::Audio;
using services::Picture;
using services::Platform;
using services::Request;

class RefTest : public GameTest {};

TEST_F(RefTest, FindBeforeRegistrationReportsTheShortTypeName)
{
    LogCapture log;
    EXPECT_EQ(Ref::Find<RunnerBridge>(), nullptr);
    EXPECT_EQ(Ref::Find<Audio>(), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    // A missing registration is logged as information and not as an error, so callers may look up
    // something that is not there yet.
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(
        log.Texts(), (QStringList{"Ref not found value for type RunnerBridge", "Ref not found value for type Audio"}));

    // The runner's component registers itself as it wakes.
    RunnerBridge* runner = AddRunner();
    log.Clear();
    EXPECT_EQ(Ref::Find<RunnerBridge>(), runner);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RefTest, OneObjectUnderTwoTypesIsFoundByBoth)
{
    Platform platform;
    // The two base parts of the object lie at different addresses. Each call converts the pointer
    // to the part it registers, and Find has to give back exactly that address or the fields read
    // below would be wrong.
    Ref::Set<Audio>(&platform);
    Ref::Set<Analytics>(&platform);
    Audio* audio = Ref::Find<Audio>();
    Analytics* analytics = Ref::Find<Analytics>();
    ASSERT_EQ(audio, static_cast<Audio*>(&platform));
    ASSERT_EQ(analytics, static_cast<Analytics*>(&platform));
    EXPECT_EQ(audio->volume, 3);
    EXPECT_EQ(analytics->events, 7);
}

TEST_F(RefTest, KeysAreExactTypes)
{
    Platform platform;
    // Registered under the derived type alone, the object is not found under its base Audio,
    // although it is one.
    Ref::Set<Platform>(&platform);
    LogCapture log;
    EXPECT_EQ(Ref::Find<Audio>(), nullptr);
    EXPECT_EQ(log.Texts(), QStringList{"Ref not found value for type Audio"});
    EXPECT_EQ(Ref::Find<Platform>(), &platform);
}

TEST_F(RefTest, SecondRegistrationFailsAndTheFirstStays)
{
    Audio first;
    Audio second;
    LogCapture log;
    Ref::Set<Audio>(&first);
    // Checked between the two calls, so that the error can be pinned on the second registration.
    EXPECT_TRUE(log.Lines().empty());
    Ref::Set<Audio>(&second);
    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(u"Audio"));
    EXPECT_EQ(Ref::Find<Audio>(), &first);
}

TEST_F(RefTest, EmptyRegistrationIsFoundAsNothingWithoutTheNotFoundLine)
{
    Ref::Set<Audio>(nullptr);
    LogCapture log;
    EXPECT_EQ(Ref::Find<Audio>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // It still counts as the registration.
    Audio late;
    Ref::Set<Audio>(&late);
    // The entry stays empty: the later object is refused with an error and does not fill the gap.
    EXPECT_EQ(Ref::Find<Audio>(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1);
}

// A registered component that is destroyed reads as empty, and stays the
// registration: nobody is handed a dangling pointer.
TEST_F(RefTest, ADestroyedComponentReadsAsEmpty)
{
    RunnerBridge* runner = AddRunner();
    CachingBridge* caching = AddCaching();
    ASSERT_EQ(Ref::Find<RunnerBridge>(), runner);
    Loop().Destroy(runner);
    // One component goes through the loop and the other is deleted directly, so both ways of dying
    // are covered. The step afterwards lets the loop do its part before the lookups.
    delete caching;
    Step();

    LogCapture log;
    EXPECT_EQ(Ref::Find<RunnerBridge>(), nullptr);
    EXPECT_EQ(Ref::Find<CachingBridge>(), nullptr);
    // With its bridge gone the cache answers that the key is missing, without touching the dead
    // component and without a line in the log.
    EXPECT_FALSE(Caching::Contains(QStringLiteral("key")));
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().join(u'\n').toStdString();

    AddRunner();
    // The new runner tries to register as it wakes and is refused, because the destroyed one still
    // occupies the entry for that type.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1);
    EXPECT_EQ(Ref::Find<RunnerBridge>(), nullptr);
}

class CachingTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base comes first, since the bridge is added to the scene it sets up.
        GameTest::SetUp();
        AddCaching();
    }
};

TEST_F(CachingTest, SharesOneObjectPerKey)
{
    const auto request = std::make_shared<Request>(Request{QStringLiteral("content/01.jpg")});
    EXPECT_FALSE(Caching::Contains(QStringLiteral("picture:01")));
    Caching::Add(QStringLiteral("picture:01"), request);
    EXPECT_TRUE(Caching::Contains(QStringLiteral("picture:01")));
    // Compares shared pointers, so the very same object must come back and not an equal copy. The
    // repeated lookup shows that finding does not take the entry out.
    EXPECT_EQ(Caching::Find<Request>(QStringLiteral("picture:01")), request);
    EXPECT_EQ(Caching::Find<Request>(QStringLiteral("picture:01")), request);
}

TEST_F(CachingTest, RemovedKeyTakesAFreshValue)
{
    const auto failed = std::make_shared<Request>(Request{QStringLiteral("first try")});
    const auto retry = std::make_shared<Request>(Request{QStringLiteral("second try")});
    Caching::Add(QStringLiteral("picture:02"), failed);
    // Without this removal the second Add would be refused and the failed object would stay under
    // the key.
    Caching::Remove(QStringLiteral("picture:02"));
    EXPECT_FALSE(Caching::Contains(QStringLiteral("picture:02")));
    Caching::Add(QStringLiteral("picture:02"), retry);
    EXPECT_EQ(Caching::Find<Request>(QStringLiteral("picture:02")), retry);
}

TEST_F(CachingTest, SecondAddFailsAndTheFirstStays)
{
    const auto first = std::make_shared<Request>();
    LogCapture log;
    Caching::Add(QStringLiteral("k"), first);
    EXPECT_TRUE(log.Lines().empty());
    // Refused with one error; the new object is dropped and the first one stays in place.
    Caching::Add(QStringLiteral("k"), std::make_shared<Request>());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1);
    EXPECT_EQ(Caching::Find<Request>(QStringLiteral("k")), first);
}

TEST_F(CachingTest, RemoveOfAMissingKeyDoesNothing)
{
    const auto kept = std::make_shared<Request>();
    Caching::Add(QStringLiteral("kept"), kept);
    LogCapture log;
    Caching::Remove(QStringLiteral("never added"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Caching::Find<Request>(QStringLiteral("kept")), kept);
}

TEST_F(CachingTest, FindOfAMissingKeyOrAnotherTypeIsAnError)
{
    Caching::Add(QStringLiteral("request"), std::make_shared<Request>());
    // An empty pointer is a valid value: the key exists, and finding it returns nothing without an
    // error.
    Caching::Add(QStringLiteral("empty"), std::shared_ptr<Request>());
    struct Case {
        const char* what;
        // Wrapped in a function so that the lookup runs inside the loop, after that case's log
        // capture has been created.
        std::function<bool()> findsNothing;
        int errors;
    };
    const Case cases[] = {
        {"missing key", [] { return !Caching::Find<Request>(QStringLiteral("missing")); }, 1},
        {"other type", [] { return !Caching::Find<Picture>(QStringLiteral("request")); }, 1},
        {"empty value", [] { return !Caching::Find<Request>(QStringLiteral("empty")); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that the error counts do not add up across cases.
        LogCapture log;
        EXPECT_TRUE(c.findsNothing());
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), c.errors);
    }
    EXPECT_TRUE(Caching::Contains(QStringLiteral("empty")));
}

class CachingWithoutBridgeTest : public GameTest {};

// The facade looks the bridge up on every use, so a bridge that wakes later is found.
TEST_F(CachingWithoutBridgeTest, FindsTheBridgeOnEveryUse)
{
    LogCapture log;
    EXPECT_FALSE(Caching::Contains(QStringLiteral("k")));
    // Without a bridge the one line comes from Ref, and the answer is simply that the key is not
    // there.
    EXPECT_EQ(log.Texts(), QStringList{"Ref not found value for type CachingBridge"});

    AddCaching();
    Caching::Add(QStringLiteral("k"), std::make_shared<Request>());
    EXPECT_TRUE(Caching::Contains(QStringLiteral("k")));
    // Still the single line from before the bridge was added, so the later calls all found it.
    EXPECT_EQ(log.Lines().size(), 1u);
}
