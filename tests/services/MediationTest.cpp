/*
 * Checks which ad network the mediation picks and when a request shows an ad, using fake networks
 * that record what they are asked. The placements come from the database, so a test registers them
 * before it makes requests, and the networks are added before the mediation's first frame. An
 * interstitial needs a ready network, an enabled placement and enough requests since the last
 * show, and the lack of a ready network is reported before a missing placement. A rewarded request
 * picks its network at once and reaches it a frame later.
 */
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "framework/registry/Ref.h"
#include "platform/log/Log.h"
#include "services/ads/BaseNetwork.h"
#include "services/ads/Mediation.h"
#include "services/ads/MediationConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

// The expected log lines in the tests spell this name out, so they must change with it.
const QString kPlacement = QStringLiteral("between_puzzles");

// A network whose readiness the test sets, counting what it was asked to show.
class CountingNetwork : public BaseNetwork {
public:
    using BaseNetwork::BaseNetwork;
    bool InterstitialReady() override { return ready; }
    // Records the call without looking at `ready`, so a request sent to a network that is not
    // ready would show up in the test.
    void Interstitial(const QString& placement) override { shown.push_back(placement); }
    bool RewardedReady() override { return ready; }
    void Rewarded(RewardedRequestPtr request) override { rewarded.push_back(std::move(request)); }

    bool ready = true;
    std::vector<QString> shown;
    std::vector<RewardedRequestPtr> rewarded;
};

class MediationTest : public GameTest {
protected:
    // The mediation over `networks`, started (and so registered) in the first frame.
    Mediation* StartMediation(std::vector<BaseNetwork*> networks)
    {
        // The callback adds the networks before the component's first frame, in the order given,
        // which is also the order of preference.
        auto* mediation = CreateComponent<Mediation>(Root(), [&networks](Mediation& m) {
            for (BaseNetwork* network : networks)
                m.AddNetwork(network);
        });
        Step();
        return mediation;
    }

    void UseConfig(std::vector<MediationPlacement> placements)
    {
        config.placements = std::move(placements);
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{config.Type().id, &config}}, DatabaseSource::HIGH_PRIORITY));
    }

    // The database source holds a pointer to this member, so it lives in the fixture and not in
    // UseConfig().
    MediationConfig config;
};

// One run of requests at one placement: each character of `readiness` is a
// request made while the network is ready ('y') or not ('n'); `shown` marks
// each request that showed an ad ('S') or not ('.').
struct IntervalCase {
    const char* name;
    // When false the placement is left out altogether, and `enable` and `interval` have no effect.
    bool listed;
    bool enable;
    int interval;
    const char* readiness;
    const char* shown;
    const char* logged; // the line every request that reaches the setting writes, or ""
    int loggedTimes;
};

void PrintTo(const IntervalCase& c, std::ostream* out)
{
    *out << c.name;
}

class MediationIntervalTest : public MediationTest, public testing::WithParamInterface<IntervalCase> {};

TEST_P(MediationIntervalTest, ShowsOnlyOnceEnoughRequestsHaveCome)
{
    const IntervalCase& c = GetParam();
    if (c.listed)
        UseConfig({{kPlacement, c.enable, c.interval}, {QStringLiteral("other"), true, 0}});
    else
        UseConfig({{QStringLiteral("other"), true, 0}});
    auto* network = CreateComponent<CountingNetwork>(Root());
    Mediation* mediation = StartMediation({network});
    ASSERT_EQ(Ref::Find<Mediation>(), mediation) << "registered when it starts";

    LogCapture log;
    std::string shown;
    for (const char* ready = c.readiness; *ready; ++ready) {
        network->ready = *ready == 'y';
        // A show happens inside the call, so comparing the number of shows before and after marks
        // this very request.
        const size_t before = network->shown.size();
        mediation->Interstitial(kPlacement);
        shown += network->shown.size() > before ? 'S' : '.';
    }
    EXPECT_EQ(shown, c.shown);
    for (const QString& placement : network->shown)
        EXPECT_EQ(placement, kPlacement);
    if (*c.logged) {
        EXPECT_EQ(log.Count(QString::fromUtf8(c.logged)), c.loggedTimes) << log.Texts().join(u'\n').toStdString();
    }
    EXPECT_EQ(mediation->Counter(QStringLiteral("other")), 0) << "each placement counts for itself";
}

// With interval 3 the count goes 1, 2, 3 and the third request shows and resets it, so seven
// requests show at the 3rd and 6th. In "nnnny" the four refused requests bring the count to 4, and
// the fifth, the first with a ready network, shows at once. NotReadyIsToldBeforeTheSetting expects
// only two lines because its third request finds a ready network and fails on the missing
// placement instead.
INSTANTIATE_TEST_SUITE_P(Table, MediationIntervalTest,
    testing::Values(
        IntervalCase{"EveryThirdShowsAndTheCounterRestarts", true, true, 3, "yyyyyyy", "..S..S.", "", 0},
        IntervalCase{"IntervalZeroShowsEveryRequest", true, true, 0, "yyyy", "SSSS", "", 0},
        IntervalCase{"IntervalOneShowsEveryRequest", true, true, 1, "yyy", "SSS", "", 0},
        IntervalCase{"RequestsWhileNotReadyStillCount", true, true, 3, "nnnny", "....S", "Ads not ready", 4},
        IntervalCase{"AMissingPlacementIsLoggedEveryTime", false, true, 0, "yyyy", "....",
            "Placement between_puzzles not found in setting", 4},
        IntervalCase{"ADisabledPlacementIsLoggedEveryTime", true, false, 0, "yyy", "...",
            "Placement between_puzzles disable setting", 3},
        IntervalCase{"NotReadyIsToldBeforeTheSetting", false, true, 0, "nny", "...", "Ads not ready", 2}),
    [](const testing::TestParamInfo<IntervalCase>& info) { return std::string(info.param.name); });

TEST_F(MediationTest, AMissingPlacementIsAnErrorLine)
{
    UseConfig({});
    Mediation* mediation = StartMediation({CreateComponent<CountingNetwork>(Root())});
    LogCapture log;
    mediation->Interstitial(kPlacement);
    EXPECT_TRUE(log.Texts(LogLevel::Error).contains(QStringLiteral("Placement between_puzzles not found in setting")));
}

TEST_F(MediationTest, APlainNetworkCountsAsReadyButShowsNothing)
{
    UseConfig({{kPlacement, true, 2}});
    auto* plain = CreateComponent<BaseNetwork>(Root());
    auto* counting = CreateComponent<CountingNetwork>(Root());
    Mediation* mediation = StartMediation({plain, counting});
    EXPECT_TRUE(mediation->InterstitialReady());
    EXPECT_TRUE(mediation->RewardedReady());
    LogCapture log;
    // With interval 2 the count runs 1, 2 and back to 0 twice, so the plain network swallows the
    // 2nd and 4th requests and the count ends at 0.
    for (int i = 0; i < 4; ++i)
        mediation->Interstitial(kPlacement);
    EXPECT_TRUE(counting->shown.empty()) << "the plain network comes first and takes every show";
    EXPECT_EQ(mediation->Counter(kPlacement), 0) << "it showed, as far as the mediation knows, at the 4th";
    EXPECT_FALSE(log.Contains(QStringLiteral("Ads not ready")));
}

TEST_F(MediationTest, TheFirstReadyNetworkInListOrderShows)
{
    UseConfig({{kPlacement, true, 0}});
    auto* first = CreateComponent<CountingNetwork>(Root());
    auto* second = CreateComponent<CountingNetwork>(Root());
    Mediation* mediation = StartMediation({first, second});
    first->ready = false;
    mediation->Interstitial(kPlacement);
    first->ready = true;
    mediation->Interstitial(kPlacement);
    EXPECT_EQ(first->shown.size(), 1u);
    EXPECT_EQ(second->shown.size(), 1u);
}

TEST_F(MediationTest, WithoutItsRecordNothingShowsAndTheGameGoesOn)
{
    // No UseConfig() here: the requests still count, up to 2, though nothing can show.
    auto* network = CreateComponent<CountingNetwork>(Root());
    Mediation* mediation = StartMediation({network});
    LogCapture log;
    mediation->Interstitial(kPlacement);
    mediation->Interstitial(kPlacement);
    EXPECT_TRUE(network->shown.empty());
    EXPECT_EQ(log.Count(QStringLiteral("MediationConfig not found: no ads")), 2);
    EXPECT_EQ(mediation->Counter(kPlacement), 2);
}

TEST_F(MediationTest, ARewardedRequestReachesTheFirstReadyNetworkOneFrameLater)
{
    // No placement is set up, because a rewarded request does not depend on one.
    auto* idle = CreateComponent<CountingNetwork>(Root());
    auto* ready = CreateComponent<CountingNetwork>(Root());
    idle->ready = false;
    Mediation* mediation = StartMediation({idle, ready});
    const RewardedRequestPtr request = mediation->Rewarded();
    ASSERT_TRUE(request);
    EXPECT_TRUE(ready->rewarded.empty()) << "the caller sets its callbacks first";
    Step();
    ASSERT_EQ(ready->rewarded.size(), 1u);
    EXPECT_EQ(ready->rewarded.front(), request);
    EXPECT_TRUE(idle->rewarded.empty());
}

TEST_F(MediationTest, ARewardedRequestWithNoReadyNetworkIsDropped)
{
    auto* network = CreateComponent<CountingNetwork>(Root());
    network->ready = false;
    Mediation* mediation = StartMediation({network});
    int called = 0;
    // The request must not be null even when no network takes it, since the caller sets its
    // callbacks without a check.
    const RewardedRequestPtr request = mediation->Rewarded();
    request->OnReward = [&called] { ++called; };
    request->OnClose = [&called] { ++called; };
    // Ready too late: the choice was made in Rewarded(), and neither callback tells the caller
    // that the request was dropped.
    network->ready = true;
    RunFrames(5);
    EXPECT_TRUE(network->rewarded.empty()) << "the network was chosen when asked";
    EXPECT_EQ(called, 0);
}

} // namespace
