#include "services/HouseAdsGame.h"

#include "jigsaw/autoplay/SyntheticPointer.h"
#include "jigsaw/autoplay/TourSteps.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kBarName = QString::fromUtf8(NextActionView::kViewName);

// The tour's ad step on the shipped bar and house ad in the test process,
// with the pointer it moves posting real events.
class TourAdStepsTest : public HouseAdsGameTest {
protected:
    // Runs the step to its end; whether it went on (true) or gave up.
    bool CloseAd()
    {
        pointer_ = std::make_unique<SyntheticPointer>(QuickWindow());
        steps_ = std::make_unique<TourSteps>(
            QuickWindow(), *pointer_, [this](const QString& what) { gaveUp << what; }, TourSteps::TapTiming::AtOnce);
        auto ended = std::make_shared<bool>(false);
        auto ok = std::make_shared<bool>(false);
        const float start = Time();
        Loop().Routines().Start(nullptr, Run(steps_.get(), ok, ended));
        for (int frame = 0; frame < 60 * 60 && !*ended; ++frame)
            Step();
        EXPECT_TRUE(*ended) << "the step neither went on nor gave up";
        took = Time() - start;
        return *ok;
    }

    QStringList gaveUp;
    float took = 0;

private:
    static Routine Run(TourSteps* steps, std::shared_ptr<bool> ok, std::shared_ptr<bool> ended)
    {
        Routine close = steps->CloseAd(*ok);
        co_await close;
        *ended = true;
    }

    std::unique_ptr<SyntheticPointer> pointer_;
    std::unique_ptr<TourSteps> steps_;
};

// The close control comes only after the countdown: the step waits for it,
// taps it, and goes on once the ad has gone, with the bar still there to use.
TEST_F(TourAdStepsTest, AnAdOverTheBarIsClosedByItsCloseControlOnceTheCountdownHasRun)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    NextActionView* bar = OpenBar();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(WaitForAd());
    LogCapture log;
    EXPECT_TRUE(CloseAd()) << gaveUp.join(u'\n').toStdString();
    EXPECT_TRUE(gaveUp.isEmpty());
    EXPECT_FALSE(Ad());
    EXPECT_GE(took, 4.5f) << "not before the close control appeared";
    EXPECT_LT(took, 7.0f);
    EXPECT_TRUE(log.Contains(QStringLiteral("Tour closes the ad")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Tour taps AdCloseButton")));
    const ViewBuilderPtr still = Views::FindBuilder(kBarName);
    ASSERT_TRUE(still);
    EXPECT_FALSE(still->removing) << "the tap closed the ad, not the bar under it";
}

// A bar that brings no ad is left to the tour at once.
TEST_F(TourAdStepsTest, WithNoAdOverTheBarTheStepGoesOnAtOnce)
{
    mediationConfig.placements = {{QStringLiteral("between_puzzles"), true, 3}};
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    ASSERT_TRUE(OpenBar());
    RunFrames(10);
    ASSERT_FALSE(Views::FindBuilder(QString::fromUtf8(HouseAdView::kViewName)));
    LogCapture log;
    EXPECT_TRUE(CloseAd());
    EXPECT_TRUE(gaveUp.isEmpty());
    EXPECT_LT(took, 0.1f);
    EXPECT_FALSE(log.Contains(QStringLiteral("Tour closes the ad")));
}

// An ad whose close control never takes a tap: the tour gives up, saying what
// it found no way to tap, rather than wait for ever.
TEST_F(TourAdStepsTest, AnAdThatNeverOffersItsCloseControlMakesTheTourGiveUp)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    ASSERT_TRUE(OpenBar());
    HouseAdView* ad = WaitForAd();
    ASSERT_TRUE(ad);
    ad->findChild<QQuickItem*>(QStringLiteral("AdCloseButton"))->setEnabled(false);
    EXPECT_FALSE(CloseAd());
    EXPECT_EQ(gaveUp, QStringList{QStringLiteral("no AdCloseButton to tap")});
    EXPECT_TRUE(Ad()) << "nothing else closed it";
    EXPECT_GE(took, 19.0f);
}

} // namespace
