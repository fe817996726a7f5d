/*
 * Follows a house ad from its first load to the reload after it closes, with the mediation, the ad
 * network, the SDK and the views all running. A test adjusts placements or server behaviour, boots
 * the ads, waits until one is loaded and opens the bar, whose appearing asks for an interstitial;
 * rewarded ads are asked for directly. Timing tests hold the game clock still while sockets and
 * SDK events finish, then advance it by exact amounts. The rest check what the ad blocks, what its
 * closing reports and where it may not open.
 */
#include "services/HouseAdsGame.h"

#include "catalogue/newgame/NewGameDialog.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "services/ads/RewardedRequest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

const QString kAdName = QString::fromUtf8(HouseAdView::kViewName);
const QString kBarName = QString::fromUtf8(NextActionView::kViewName);

class HouseAdsTest : public HouseAdsGameTest {
protected:
    int InterstitialLoads(const LogCapture& log) const
    {
        return log.Count(QStringLiteral("Load interstitial ") + kInterstitialUnit);
    }

    // A rewarded video asked for over the bar, with its callbacks counted.
    void AskRewarded()
    {
        ASSERT_TRUE(WaitFor([this] { return network->RewardedReady(); }));
        request = mediation->Rewarded();
        // Setting callbacks after Rewarded() has returned works because the mediation passes the
        // request on one frame later.
        request->OnReward = [this] { ++rewards; };
        request->OnClose = [this] { ++closes; };
        ASSERT_TRUE(WaitForAd());
    }

    RewardedRequestPtr request;
    int rewards = 0;
    int closes = 0;
};

TEST_F(HouseAdsTest, TheAdShowsTheServedPictureAndTextOverTheBar)
{
    // A fatal assertion inside Boot() returns only from Boot(); this wrapper ends the test too,
    // before a null `network` is used.
    ASSERT_NO_FATAL_FAILURE(Boot());
    // The load must be finished before the bar opens, because the bar makes its request as it
    // appears and would find nothing ready.
    ASSERT_TRUE(WaitForInterstitial());
    ASSERT_TRUE(OpenBar());
    HouseAdView* ad = WaitForAd();
    ASSERT_TRUE(ad) << "the bar asks for the between-puzzles placement once it has appeared";
    auto* picture = ad->findChild<SpriteImage*>(QStringLiteral("AdPicture"));
    ASSERT_TRUE(picture && picture->GetSprite() && picture->GetSprite()->Texture());
    // The picture is 64 by 64 in one colour, so its middle pixel speaks for all of it, and PNG
    // keeps the colour exact.
    EXPECT_EQ(picture->GetSprite()->Texture()->Pixels().pixelColor(32, 32), kAdColour);
    EXPECT_EQ(ad->findChild<QQuickItem*>(QStringLiteral("AdText"))->property("text").toString(), kAdText);
    EXPECT_FALSE(network->InterstitialReady()) << "an interstitial shows once";
}

// A tap on the bar's buttons while the ad covers it reaches nothing; the
// close control comes only after the countdown, and then Next works.
TEST_F(HouseAdsTest, TheAdBlocksTheBarUntilItIsClosedByATapThenNextWorks)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    NextActionView* bar = OpenBar();
    ASSERT_TRUE(bar);
    // Both points are taken while the bar is uncovered and used again under the ad. That Next
    // works from the same point at the end shows that the earlier tap hit the right place and was
    // blocked.
    const QPointF next = CentreOf(bar, "NextButton");
    const QPointF home = CentreOf(bar, "HomeButton");
    HouseAdView* ad = WaitForAd();
    ASSERT_TRUE(ad);
    auto* close = ad->findChild<QQuickItem*>(QStringLiteral("AdCloseButton"));
    EXPECT_FALSE(ActiveInHierarchy(close)) << "no way out before the countdown";

    finger->Click(next);
    finger->Click(home);
    TapKey(QuickWindow(), Qt::Key_Escape);
    RunFrames(10);
    EXPECT_TRUE(Views::FindBuilder(kBarName)) << "the bar's buttons and the back key are covered";
    EXPECT_FALSE(Views::FindView<NewGameDialog>());
    EXPECT_TRUE(Ad());

    finger->Click(CentreOf(ad, "AdCloseButton"));
    RunFrames(5);
    EXPECT_TRUE(Ad()) << "the hidden close control takes no tap";

    RunFor(5.0f);
    EXPECT_TRUE(ActiveInHierarchy(close));
    finger->Click(CentreOf(ad, "AdCloseButton"));
    ASSERT_TRUE(StepUntil([this] { return !Ad(); }));
    EXPECT_TRUE(Views::FindBuilder(kBarName)) << "closing the ad leaves the bar";

    finger->Click(next);
    EXPECT_TRUE(StepUntil([] { return Views::FindView<NewGameDialog>() != nullptr; }));
}

TEST_F(HouseAdsTest, TheBackKeyClosesTheAdOnlyOnceItsCloseControlHasCome)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    ASSERT_TRUE(OpenBar());
    ASSERT_TRUE(WaitForAd());
    RunFor(5.0f);
    TapKey(QuickWindow(), Qt::Key_Escape);
    ASSERT_TRUE(StepUntil([this] { return !Ad(); }));
    RunFrames(5);
    EXPECT_TRUE(Views::FindBuilder(kBarName)) << "the back key went to the ad, not on to the bar";
}

TEST_F(HouseAdsTest, AnInterstitialLoadsAgainHalfASecondAfterItCloses)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    ASSERT_TRUE(OpenBar());
    ASSERT_TRUE(WaitForAd());
    RunFor(5.0f);
    LogCapture log;
    // CloseAd() passes no game time, so the waits start at the moment of closing: 0.45 s is still
    // too early, 0.55 s is past the half second.
    ASSERT_NO_FATAL_FAILURE(CloseAd());
    EXPECT_EQ(InterstitialLoads(log), 0);
    RunFor(0.45f);
    EXPECT_EQ(InterstitialLoads(log), 0);
    RunFor(0.1f);
    EXPECT_EQ(InterstitialLoads(log), 1);
    EXPECT_TRUE(WaitForInterstitial()) << "a fresh interstitial is ready for the next bar";
}

TEST_F(HouseAdsTest, AFailedLoadIsTriedAgainTwoSecondsLater)
{
    server->SetBehaviour(kListing, ContentServer::Behaviour::NotFound);
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_EQ(InterstitialLoads(log), 1);
    // Both the interstitial and the rewarded video have asked and been refused.
    ASSERT_TRUE(WaitStill([this] { return server->Count(kListing) == 2 && !HttpGet::AnyInFlight(); }));
    // Delivers both failures now, so the two-second wait starts at a known point: after 1.95 s
    // nothing new is asked, after 2.05 s the second try is out.
    DrainEvents();
    RunFor(1.95f);
    EXPECT_EQ(InterstitialLoads(log), 1);
    EXPECT_EQ(server->Count(kListing), 2);
    RunFor(0.1f);
    EXPECT_EQ(InterstitialLoads(log), 2);
    EXPECT_TRUE(WaitStill([this] { return server->Count(kListing) == 4; })) << "the rewarded video too";

    server->SetBehaviour(kListing, ContentServer::Behaviour::Serve);
    EXPECT_TRUE(WaitFor([this] { return network->InterstitialReady(); })) << "retried without limit";
}

// An offline game retries every two seconds for the whole run; the network's
// own failure line comes once per spell of one failure, not once per try.
TEST_F(HouseAdsTest, RepeatedFailuresAreLoggedOncePerSpell)
{
    server->SetBehaviour(kListing, ContentServer::Behaviour::NotFound);
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(Boot());
    const QString failure = QStringLiteral("House ads could not load an ad: HTTP 404");
    for (int round = 0; round < 4; ++round) {
        // Each try fetches the listing once for the interstitial and once for the rewarded video,
        // so the rounds expect 2, 4, 6 and 8. Waiting for the exact number and for no request in
        // flight keeps the rounds from overlapping.
        ASSERT_TRUE(WaitStill([this, round] { return server->Count(kListing) == 2 * (round + 1) && !HttpGet::AnyInFlight(); }));
        DrainEvents();
        RunFor(2.05f);
    }
    EXPECT_EQ(log.Count(failure), 1);
    // The last RunFor() starts a fifth try, hence at least and not exactly four.
    EXPECT_GE(InterstitialLoads(log), 4) << "the load line itself is the mediation's and stays";

    server->SetBehaviour(kListing, ContentServer::Behaviour::Serve);
    // Waiting for both units ends the spell and leaves no pending retry that could log a failure
    // of its own.
    ASSERT_TRUE(WaitFor([this] { return network->InterstitialReady() && network->RewardedReady(); }));
    EXPECT_EQ(log.Count(failure), 1);
    server->SetBehaviour(kListing, ContentServer::Behaviour::NotFound);
    bool answered = false;
    // Both units are loaded, so nothing would ask by itself; a direct call makes the one failure
    // that is wanted.
    HouseAdsSdk::Instance().Load(kInterstitialUnit, [&answered](std::optional<HouseAd>, const QString&) { answered = true; });
    ASSERT_TRUE(WaitStill([&answered] { return answered; }));
    EXPECT_EQ(log.Count(failure), 2) << "the same failure after a success starts a new spell";
}

TEST_F(HouseAdsTest, ARewardedVideoWatchedToItsEndRewardsOnceAndDoesNotClose)
{
    // With an interval of 100 the bar's own request shows nothing, which leaves the rewarded ad as
    // the only one on screen.
    mediationConfig.placements.front().interval = 100;
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(OpenBar());
    ASSERT_NO_FATAL_FAILURE(AskRewarded());
    EXPECT_TRUE(ActiveInHierarchy(Ad()->findChild<QQuickItem*>(QStringLiteral("AdCloseButton"))))
        << "a rewarded ad may be left at any time";
    RunFor(5.0f);
    EXPECT_TRUE(Ad()->Watched());
    ASSERT_NO_FATAL_FAILURE(CloseAd());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 0) << "the reward came first and cleared the request";
    EXPECT_FALSE(network->CurrentRewarded());
    RunFor(3.0f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(WaitFor([this] { return network->RewardedReady(); })) << "loaded again for the next request";
}

TEST_F(HouseAdsTest, ARewardedVideoClosedEarlyOnlyCloses)
{
    mediationConfig.placements.front().interval = 100;
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(OpenBar());
    ASSERT_NO_FATAL_FAILURE(AskRewarded());
    // Two seconds fall short of the viewing time, so closing earns no reward.
    RunFor(2.0f);
    ASSERT_NO_FATAL_FAILURE(CloseAd());
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(network->CurrentRewarded());
}

// Where an ad may not appear: whatever lies over the bar or beside it, the
// ad stays away, and the interstitial stays loaded for a later bar.
struct CoverCase {
    const char* name;
    const char* view; // opened after the bar, or in place of it when `bar` is false
    bool bar;
};

void PrintTo(const CoverCase& c, std::ostream* out)
{
    *out << c.name;
}

class HouseAdsCoverTest : public HouseAdsTest, public testing::WithParamInterface<CoverCase> {};

TEST_P(HouseAdsCoverTest, NoAdShowsUnlessTheBarIsAloneOnTop)
{
    const CoverCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    // Keeps the bar's own request from showing an ad during the set-up. It can be changed after
    // Boot() because the database source points at this very object.
    mediationConfig.placements.front().interval = 100;
    if (c.bar) {
        ASSERT_TRUE(OpenBar());
    }
    const QString view = QString::fromUtf8(c.view);
    Views::AddView(view);
    ASSERT_TRUE(StepUntil([&view] {
        const ViewBuilderPtr builder = Views::FindBuilder(view);
        return builder && builder->view && !builder->adding.IsRunning();
    })) << c.view;

    LogCapture log;
    // The interval no longer holds the request back, which leaves the cover check to refuse it.
    mediationConfig.placements.front().interval = 0;
    mediation->Interstitial(QStringLiteral("between_puzzles"));
    RunFrames(10);
    EXPECT_FALSE(Views::FindBuilder(kAdName));
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("An ad may not cover")).size() == 1) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(network->InterstitialReady());
}

// The consent view appears both alone and over the bar, since a missing bar and a covered one are
// separate situations to refuse.
INSTANTIATE_TEST_SUITE_P(Table, HouseAdsCoverTest,
    testing::Values(CoverCase{"TheResultScreen", "Games.ResultView", false},
        CoverCase{"TheInGameMenu", "Jigsaw.MenuInGame", false},
        CoverCase{"TheRateMeDialog", "Meridian.RateMeDialog", false},
        CoverCase{"ADialogUnderTheBar", "Meridian.SettingsDialog", true},
        CoverCase{"TheConsentView", "Meridian.GDPRView", false},
        CoverCase{"TheConsentViewOverTheBar", "Meridian.GDPRView", true},
        CoverCase{"ThePlayScreen", "Jigsaw.JigsawView", false}),
    [](const testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

// The view itself checks again once loaded: a bar that began to close
// meanwhile (Next tapped at once) is not covered.
TEST_F(HouseAdsTest, AnAdWhoseBarLeftWhileItLoadedClosesAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    LogCapture log;
    NextActionView* bar = OpenBar();
    ASSERT_TRUE(bar);
    EXPECT_FALSE(Views::FindBuilder(kAdName)) << "asked for as the bar appeared, and still loading";
    // Called directly and not tapped, so the bar starts to leave before another frame can finish
    // loading the ad.
    bar->OnClickNext();
    RunFrames(20);
    EXPECT_FALSE(Views::FindBuilder(kAdName));
    EXPECT_TRUE(Views::FindView<NewGameDialog>());
    EXPECT_EQ(log.Texts().filter(QStringLiteral("An ad may not cover")).size(), 1);
}

TEST_F(HouseAdsTest, AnAdViewOpenedWithoutItsArgumentClosesWithAnError)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    LogCapture log;
    Views::AddView(kAdName);
    RunFrames(20);
    EXPECT_FALSE(Views::FindBuilder(kAdName));
    // contains() on the list wants one whole line equal to this text, unlike the filter() calls
    // elsewhere, which accept a part.
    EXPECT_TRUE(log.Texts(LogLevel::Error).contains(QStringLiteral("HouseAdView must be opened with a HouseAdArgument")));
}

} // namespace
