/*
 * Boots the game, opens the bar, waits for the ad to appear over it, then grabs one frame and
 * judges each layer by sampling pixels at places worked out from the items' own rectangles.
 */
#include "render/RenderShot.h"
#include "services/HouseAdsGame.h"

#include <QImage>

// A house ad over the bar between two puzzles, in a real window drawn by the GPU.
class RenderCheckHouseAd : public OnTheDisplay<HouseAdsGameTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop as
        // well.
        if (IsSkipped())
            return;
        ShowOnTheDisplay();
    }
};

TEST_F(RenderCheckHouseAd, TheAdCoversTheBarWithItsPictureAndACloseControl)
{
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_TRUE(WaitForInterstitial());
    NextActionView* bar = OpenBar();
    ASSERT_TRUE(bar);
    HouseAdView* ad = WaitForAd();
    ASSERT_TRUE(ad);
    RunFor(5.0f);
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("house_ad.png")));

    const QRect picture = OnShot(shot, ad->findChild<QQuickItem*>(QStringLiteral("AdPicture")));
    ASSERT_FALSE(picture.isEmpty());
    EXPECT_LT(Distance(shot.pixelColor(picture.center()), kAdColour), 8) << "the served picture";
    EXPECT_LT(Distance(shot.pixelColor(picture.topLeft() + QPoint(4, 4)), kAdColour), 8) << "over its whole square";

    const QRect panel = OnShot(shot, ad->findChild<QQuickItem*>(QStringLiteral("AdPanel")));
    // Halfway between the panel's left edge and the picture's: with edges at 40 and 100, x is 70.
    const QPoint besidePicture(panel.left() + (picture.left() - panel.left()) / 2, picture.center().y());
    EXPECT_LT(Distance(shot.pixelColor(besidePicture), QColor(0xf4, 0xf1, 0xea)), 8) << "the light panel";

    // The bar's Next button lies under the dark layer: hardly any of its orange shows.
    const QRect next = OnShot(shot, bar->findChild<QQuickItem*>(QStringLiteral("NextButton")));
    const QColor covered = shot.pixelColor(next.left() + 12, next.center().y());
    EXPECT_GT(Distance(covered, QColor(0xef, 0x83, 0x54)), 150) << "covered, not drawn over the ad";
    // Distance from orange would also pass for a bright colour, so the pixel must be dark too.
    EXPECT_LT(covered.lightness(), 60);

    const QRect close = OnShot(shot, ad->findChild<QQuickItem*>(QStringLiteral("AdCloseButton")));
    ASSERT_FALSE(close.isEmpty());
    // A third of the width left of centre is inside the disc, whose radius is half the width, but
    // off the middle where the cross's strokes meet.
    EXPECT_LT(shot.pixelColor(close.center().x() - close.width() / 3, close.center().y()).lightness(), 40)
        << "the round close control";
    // Counts bright pixels along the middle row, both end columns included; at least three must be
    // found.
    int light = 0;
    for (int x = close.left(); x <= close.right(); ++x)
        light += shot.pixelColor(x, close.center().y()).lightness() > 200 ? 1 : 0;
    EXPECT_GT(light, 2) << "its white cross";
}
