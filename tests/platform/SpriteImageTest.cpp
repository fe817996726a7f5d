#include "support/GameTest.h"

#include "platform/render/DissolveEffect.h"
#include "platform/render/ShineEffect.h"
#include "platform/render/SpriteImage.h"
#include "platform/sprite/Sprite.h"

class SpriteImageTest : public GameTest {};

TEST_F(SpriteImageTest, ARawTextureIsShownWhole)
{
    SpriteImage image(Root());
    auto texture = std::make_shared<const TextureImage>(QImage(300, 200, QImage::Format_ARGB32_Premultiplied));
    image.SetTexture(texture);
    ASSERT_TRUE(image.GetSprite());
    EXPECT_EQ(image.GetSprite()->Texture(), texture);
    EXPECT_EQ(image.GetSprite()->Rect(), QRectF(0, 0, 300, 200));
    image.SetTexture(nullptr);
    EXPECT_FALSE(image.GetSprite());

    // The colour is a property with a change signal (the flash tweens it).
    int changed = 0;
    QObject::connect(&image, &SpriteImage::colorChanged, [&changed] { ++changed; });
    image.setProperty("color", QColor(10, 20, 30));
    image.SetColor(QColor(10, 20, 30));
    EXPECT_EQ(image.Color(), QColor(10, 20, 30));
    EXPECT_EQ(changed, 1);
}

TEST_F(SpriteImageTest, TheShineSweepsOnceFromItsStartOnTheGameClock)
{
    ShineEffect shine(Root());
    shine.setProperty("duration", 2.0);
    EXPECT_DOUBLE_EQ(shine.Progress(), 1.0); // at rest the band is past the picture
    shine.Play();
    EXPECT_DOUBLE_EQ(shine.Progress(), 0.0);
    RunFor(1.0f);
    EXPECT_NEAR(shine.Progress(), 0.5, 0.01); // evenly, not eased
    shine.Play(); // again from the start, the first sweep dropped
    EXPECT_DOUBLE_EQ(shine.Progress(), 0.0);
    RunFor(1.0f);
    EXPECT_NEAR(shine.Progress(), 0.5, 0.01);
    RunFor(1.1f);
    EXPECT_DOUBLE_EQ(shine.Progress(), 1.0);
}

TEST_F(SpriteImageTest, TheDissolveShowsThePictureFromNothing)
{
    DissolveEffect dissolve(Root());
    dissolve.setProperty("duration", 0.5);
    int changed = 0;
    QObject::connect(&dissolve, &DissolveEffect::factorChanged, [&changed] { ++changed; });
    dissolve.PlayShow();
    EXPECT_DOUBLE_EQ(dissolve.Factor(), 0.0);
    RunFor(0.25f);
    EXPECT_NEAR(dissolve.Factor(), 0.5, 0.02);
    RunFor(0.3f);
    EXPECT_DOUBLE_EQ(dissolve.Factor(), 1.0);
    EXPECT_GT(changed, 2);

    // The factor can be driven from outside (the start animation hides the picture with it).
    dissolve.SetFactor(0.25);
    EXPECT_DOUBLE_EQ(dissolve.property("factor").toDouble(), 0.25);
}
