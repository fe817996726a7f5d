#include "services/HouseAdsGame.h"

#include "jigsaw/autoplay/AutoPlaySession.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct AdCase {
    const char* name;
    bool closeControlTakesTaps; // off: the ad never offers a way out
    bool left; // the session reports the game left, else given up
};

// The app's scripted-game session on a new game in the test process, its
// ads served with every bar: the player solves the puzzle with real
// gestures, taps through the completion and meets the ad over the bar.
class AutoPlayAdTest : public HouseAdsGameTest, public testing::WithParamInterface<AdCase> {};

TEST_P(AutoPlayAdTest, ThePlayerLeavesPastTheAdOnlyByItsCloseControl)
{
    const AdCase& ad = GetParam();
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    int left = 0;
    int gaveUp = 0;
    AutoPlaySession session(
        AutoPlayer::Mode::Place, nullptr, [&left] { ++left; }, [&gaveUp] { ++gaveUp; });
    const ViewBuilderPtr game
        = Views::AddView<JigsawView>(JigsawArgument::MakeNewGame(kPuzzle, QStringLiteral("6_36")));
    ASSERT_TRUE(WaitFor([&game] { return !game->adding.IsRunning(); }));

    LogCapture log;
    bool adSeen = false;
    for (int frame = 0; frame < 60 * 400 && left + gaveUp == 0; ++frame) {
        Step();
        if (HouseAdView* shown = Ad()) {
            adSeen = true;
            if (!ad.closeControlTakesTaps)
                shown->findChild<QQuickItem*>(QStringLiteral("AdCloseButton"))->setEnabled(false);
        }
    }
    ASSERT_TRUE(adSeen) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(left, ad.left ? 1 : 0) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(gaveUp, ad.left ? 0 : 1) << log.Texts().join(u'\n').toStdString();
    EXPECT_EQ(log.Contains(QStringLiteral("AutoPlayer closes the ad")), ad.left);
    EXPECT_EQ(log.Contains(QStringLiteral("AutoPlayer leaves the finished game")), ad.left);
    EXPECT_EQ(
        log.Contains(QStringLiteral("AutoPlayer gives up: the ad over the bar offers no close control")), !ad.left);
    EXPECT_EQ(Ad() != nullptr, !ad.left) << "a player that gave up leaves the ad as it is";
}

INSTANTIATE_TEST_SUITE_P(Ads, AutoPlayAdTest,
    testing::Values(AdCase{"ClosedByItsControl", true, true}, AdCase{"NoCloseControl", false, false}),
    [](const testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

} // namespace
