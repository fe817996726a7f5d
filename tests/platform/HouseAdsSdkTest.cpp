/*
 * Runs the house ads SDK end to end over HTTP. A test writes a listing and pictures into a
 * temporary directory, a local content server hands them out, and an interstitial or rewarded ad
 * loads from there. The presenter plays the part of the game's screen: it returns whether it took
 * the ad, and keeps the callback with which the test later ends the show. Events arrive on another
 * thread, so they are collected under a mutex, and a test waits for the SDK's queue to drain
 * before it checks what was heard.
 */
#include "support/ContentServer.h"
#include "support/GameTest.h"

#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/log/Log.h"
#include "platform/net/HttpGet.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace {

// Encodes a real picture in memory, because the loader rejects bytes that do not decode as an
// image.
QByteArray Png()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What one interstitial heard, written on the SDK's thread.
struct Heard {
    // Guards the members below: the SDK's thread appends to them while the test's thread polls
    // Count.
    std::mutex lock;
    std::vector<std::string> events;
    // Runs parallel to events: entry i is the thread on which event i was raised.
    std::vector<std::thread::id> threads;
    QString error;

    // Must be called from inside the callback itself, since it records the current thread. An
    // empty failure leaves an error noted earlier as it is.
    void Add(const char* event, QString failure = {})
    {
        const std::lock_guard guard(lock);
        events.push_back(event);
        threads.push_back(std::this_thread::get_id());
        if (!failure.isEmpty())
            error = failure;
    }
    // Takes the lock itself, and std::mutex is not recursive, so a caller that already holds it
    // must read events directly.
    size_t Count()
    {
        const std::lock_guard guard(lock);
        return events.size();
    }
};

// The SDK against a real server on 127.0.0.1 serving the test's listing.
class HouseAdsSdkTest : public GameTest {
protected:
    // A fatal failure here makes gtest skip the test body, so tests can rely on a running server.
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(served.isValid());
        server = std::make_unique<ContentServer>(served.path());
        ASSERT_TRUE(server->Start());
    }

    // Undoes SetUp in reverse, after the SDK has delivered what it still had queued.
    void TearDown() override
    {
        HouseAdsSdk::Instance().WaitForEvents();
        server.reset();
        GameTest::TearDown();
    }

    // The path below the temporary directory is also the URL path: Ads/a.png is requested as
    // /Ads/a.png.
    void Serve(const QString& path, const QByteArray& bytes) { WriteAll(QDir(served.path()).filePath(path), bytes); }

    // Points the one shared SDK instance at this test's server. A fatal assertion only leaves this
    // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Initialize(HouseAdsSdk::Presenter presenter = {})
    {
        std::atomic<bool> initialised = false;
        HouseAdsSdk::Instance().Initialize(
            QUrl(server->BaseUrl() + QStringLiteral("/Ads/HouseAds.json")), std::move(presenter),
            [&initialised] { initialised = true; });
        // The callback writes to a local of this function, so the wait has to end before the
        // function returns.
        HouseAdsSdk::Instance().WaitForEvents();
        ASSERT_TRUE(initialised);
    }

    // Subscribes before any load can start, so no event is missed. The callbacks hold a reference
    // to heard, so tests declare it ahead of the ad and it is destroyed after it.
    std::shared_ptr<InterstitialAd> Interstitial(Heard& heard)
    {
        auto ad = InterstitialAd::Make(QStringLiteral("unit"));
        InterstitialAd::Events events;
        events.loaded = [&heard] { heard.Add("loaded"); };
        events.failedToLoad = [&heard](const QString& error) { heard.Add("failed", error); };
        events.opening = [&heard] { heard.Add("opening"); };
        events.closed = [&heard] { heard.Add("closed"); };
        ad->Subscribe(std::move(events));
        return ad;
    }

    // Lets the sockets work until `done`, with real time only.
    bool Settle(const std::function<bool()>& done)
    {
        // At most 2000 pauses of about a millisecond each, so a condition that never comes true
        // ends in a failed test and not in a hang.
        for (int i = 0; i < 2000 && !done(); ++i) {
            // A nested event loop, and not a sleep, because this thread's socket notifications and
            // timers are delivered only while a loop runs.
            QEventLoop pause;
            QTimer::singleShot(1, &pause, &QEventLoop::quit);
            pause.exec();
        }
        // Delivers events raised during the last pause; the condition is then evaluated again, so
        // a timeout returns false.
        HouseAdsSdk::Instance().WaitForEvents();
        return done();
    }

    QTemporaryDir served;
    std::unique_ptr<ContentServer> server;
};

TEST_F(HouseAdsSdkTest, EventsComeOnTheSdkThreadInTheOrderRaised)
{
    Serve(QStringLiteral("Ads/HouseAds.json"), R"({"ads": [{"picture": "a.png", "text": "A"}]})");
    Serve(QStringLiteral("Ads/a.png"), Png());
    bool shownRewarded = true;
    std::function<void(bool)> finish;
    // Returning true accepts the ad; the show then stays open until the test calls the stored
    // callback.
    ASSERT_NO_FATAL_FAILURE(Initialize([&](const HouseAd& ad, bool rewarded, std::function<void(bool)> finished) {
        EXPECT_EQ(ad.text, QStringLiteral("A"));
        shownRewarded = rewarded;
        finish = std::move(finished);
        return true;
    }));
    Heard heard;
    const std::shared_ptr<InterstitialAd> ad = Interstitial(heard);
    ad->LoadAd(AdRequest{});
    ASSERT_TRUE(Settle([&heard] { return heard.Count() == 1; }));
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    // Checked straight after Show without waiting, so the presenter has to be called within Show
    // itself.
    ASSERT_TRUE(finish);
    EXPECT_FALSE(shownRewarded);
    EXPECT_FALSE(ad->IsLoaded()) << "shown once";
    finish(false);
    HouseAdsSdk::Instance().WaitForEvents();
    // Held to the end of the test because events and threads are read directly here.
    const std::lock_guard guard(heard.lock);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
    for (const std::thread::id& thread : heard.threads)
        EXPECT_NE(thread, std::this_thread::get_id()) << "a vendor SDK calls back on its own thread";
}

TEST_F(HouseAdsSdkTest, ADestroyedInterstitialRaisesNothingMore)
{
    Serve(QStringLiteral("Ads/HouseAds.json"), R"({"ads": [{"picture": "a.png", "text": "A"}]})");
    Serve(QStringLiteral("Ads/a.png"), Png());
    ASSERT_NO_FATAL_FAILURE(Initialize());
    Heard heard;
    const std::shared_ptr<InterstitialAd> ad = Interstitial(heard);
    ad->LoadAd(AdRequest{});
    ad->Destroy();
    // Waits for the picture to have been requested and for no request to be left, so that the zero
    // below is read after the load had its chance to report.
    Settle([this] { return server->Count(QStringLiteral("/Ads/a.png")) == 1 && !HttpGet::AnyInFlight(); });
    EXPECT_EQ(heard.Count(), 0u);
    EXPECT_FALSE(ad->IsLoaded());
}

// A presenter that returns false has not used the ad up: it stays loaded, and the only event is
// the earlier "loaded".
TEST_F(HouseAdsSdkTest, ARefusedShowKeepsTheAdForLater)
{
    Serve(QStringLiteral("Ads/HouseAds.json"), R"({"ads": [{"picture": "a.png", "text": "A"}]})");
    Serve(QStringLiteral("Ads/a.png"), Png());
    ASSERT_NO_FATAL_FAILURE(Initialize([](const HouseAd&, bool, std::function<void(bool)>) { return false; }));
    Heard heard;
    const std::shared_ptr<InterstitialAd> ad = Interstitial(heard);
    ad->LoadAd(AdRequest{});
    ASSERT_TRUE(Settle([&heard] { return heard.Count() == 1; }));
    ad->Show();
    // Without this wait an "opening" still in the queue would escape the count below.
    HouseAdsSdk::Instance().WaitForEvents();
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(heard.Count(), 1u) << "no opening";
}

TEST_F(HouseAdsSdkTest, AWatchedRewardedVideoRewardsThenCloses)
{
    Serve(QStringLiteral("Ads/HouseAds.json"), R"({"ads": [{"picture": "a.png", "text": "A"}]})");
    Serve(QStringLiteral("Ads/a.png"), Png());
    std::function<void(bool)> finish;
    ASSERT_NO_FATAL_FAILURE(Initialize([&finish](const HouseAd&, bool rewarded, std::function<void(bool)> finished) {
        EXPECT_TRUE(rewarded);
        finish = std::move(finished);
        return true;
    }));
    Heard heard;
    RewardBasedVideoAd& video = RewardBasedVideoAd::Instance();
    RewardBasedVideoAd::Events events;
    events.loaded = [&heard] { heard.Add("loaded"); };
    events.opening = [&heard] { heard.Add("opening"); };
    events.started = [&heard] { heard.Add("started"); };
    events.rewarded = [&heard](const AdReward&) { heard.Add("rewarded"); };
    events.closed = [&heard] { heard.Add("closed"); };
    video.Subscribe(std::move(events));
    video.LoadAd(AdRequest{}, QStringLiteral("unit"));
    ASSERT_TRUE(Settle([&heard] { return heard.Count() == 1; }));
    video.Show();
    ASSERT_TRUE(finish);
    // True reports the video as watched, which brings "rewarded" ahead of "closed".
    finish(true);
    HouseAdsSdk::Instance().WaitForEvents();
    // The video is a singleton that outlives this test, so the callbacks referring to heard are
    // replaced before heard goes out of scope.
    video.Subscribe({});
    const std::lock_guard guard(heard.lock);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded", "closed"}));
}

// The house ads the content server ships: each load takes the next one, and
// every one of them is a picture with its text.
TEST_F(HouseAdsSdkTest, TheShippedListingServesEachOfItsAdsInTurn)
{
    // Two levels up from tests/platform is the root of the source tree, so the working directory
    // does not matter.
    const QString root = QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../.."));
    // Replaces the fixture's server before Initialize reads its base URL.
    server = std::make_unique<ContentServer>(root + QStringLiteral("/content-server"));
    ASSERT_TRUE(server->Start());
    ASSERT_NO_FATAL_FAILURE(Initialize());
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        bool answered = false;
        HouseAdsSdk::Instance().Load(QStringLiteral("unit"), [&](std::optional<HouseAd> ad, const QString& error) {
            answered = true;
            EXPECT_TRUE(ad) << error.toStdString();
            if (ad) {
                EXPECT_FALSE(QImage::fromData(ad->picture).isNull());
                texts << ad->text;
            }
        });
        // Each load is answered before the next begins, since the callback refers to a variable of
        // this round.
        ASSERT_TRUE(Settle([&answered] { return answered; }));
    }
    EXPECT_EQ(texts.size(), 3);
    // Three different texts from three loads show that no ad was repeated.
    EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), 3) << texts.join(u'|').toStdString();
}

// What the server sends is outside input: anything that is not a listing
// with a picture fails the load with a reason, and nothing breaks.
struct ServedCase {
    // Becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* listing; // nullptr: no listing on the server
    QByteArray picture; // empty: no picture on the server
    const char* error;
};

// Found by gtest through argument-dependent lookup, so a failure prints the case's name and not
// its raw bytes.
void PrintTo(const ServedCase& c, std::ostream* out)
{
    *out << c.name;
}

class HouseAdsSdkServedTest : public HouseAdsSdkTest, public testing::WithParamInterface<ServedCase> {};

TEST_P(HouseAdsSdkServedTest, ALoadFailsWithItsReason)
{
    const ServedCase& c = GetParam();
    if (c.listing)
        Serve(QStringLiteral("Ads/HouseAds.json"), c.listing);
    if (!c.picture.isEmpty())
        Serve(QStringLiteral("Ads/a.png"), c.picture);
    ASSERT_NO_FATAL_FAILURE(Initialize());
    Heard heard;
    const std::shared_ptr<InterstitialAd> ad = Interstitial(heard);
    // Starts after Initialize, so the line searched for comes from the load.
    LogCapture log;
    ad->LoadAd(AdRequest{});
    ASSERT_TRUE(Settle([&heard] { return heard.Count() == 1; }));
    EXPECT_EQ(heard.events.front(), "failed");
    EXPECT_EQ(heard.error, QString::fromUtf8(c.error));
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(log.Contains(QStringLiteral("House ads could not load an ad: ") + QString::fromUtf8(c.error)));
}

INSTANTIATE_TEST_SUITE_P(Table, HouseAdsSdkServedTest,
    testing::Values(ServedCase{"NoListing", nullptr, {}, "HTTP 404"},
        ServedCase{"ListingNotJson", "<html>", {}, "the listing is not an ad list"},
        ServedCase{"ListingWithoutAds", R"({"ads": {"picture": "a.png"}})", {}, "the listing is not an ad list"},
        ServedCase{"EmptyListing", R"({"ads": []})", {}, "no fill"},
        ServedCase{"EntriesWithoutPictures", R"({"ads": [{"text": "A"}, {"picture": 3}]})", {}, "no fill"},
        ServedCase{"MissingPicture", R"({"ads": [{"picture": "a.png"}]})", {}, "HTTP 404"},
        ServedCase{"PictureNotAnImage", R"({"ads": [{"picture": "a.png"}]})", "GIF89a but not really",
            "a.png is not a picture"}),
    [](const testing::TestParamInfo<ServedCase>& info) { return std::string(info.param.name); });

} // namespace
