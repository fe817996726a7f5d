#include "support/GameTest.h"
#include "support/Pointer.h"

#include "jigsaw/result/TapToContinue.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/input/PointerInput.h"
#include "views/core/ViewBridge.h"
#include "views/core/Views.h"

#include <QStringList>

#include <memory>

// The shipped prompt opened by name through the shipped views configuration.
// Its countdown runs on the clock's real time, which the fixture's steps advance.
class TapToContinueTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(assets_.LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(&assets_);
        input_.Attach(QuickWindow());
        finger_ = std::make_unique<Pointer>(QuickWindow(), Root(), Pointer::Device::Touch);
        CreateComponent<ViewBridge>(Root(), [](ViewBridge& bridge) {
            bridge.setProperty("config", QStringLiteral("Views"));
            bridge.setProperty("asset", QStringLiteral("ResourceLoader"));
            bridge.setProperty("groupViewTemplate", QStringLiteral("Views/GroupView"));
            bridge.setProperty("groupParent", QStringLiteral("Root"));
        });
    }

    void TearDown() override
    {
        finger_.reset();
        input_.Detach();
        Assets::SetDatabase(nullptr);
        GameTest::TearDown();
    }

    // Opens the prompt and returns it once it is on screen; `removed` turns true when it goes.
    TapToContinue* Open()
    {
        const ViewBuilderPtr builder = Views::AddView<TapToContinue>();
        builder->EventRemove([this] { removed_ = true; });
        EXPECT_TRUE(WaitFor([] { return Views::FindView<TapToContinue>() != nullptr; }));
        return Views::FindView<TapToContinue>();
    }

    static QString LabelText(TapToContinue* view)
    {
        return view->findChild<QQuickItem*>(QStringLiteral("Label"))->property("text").toString();
    }

    AssetDatabase assets_;
    PointerInput input_;
    std::unique_ptr<Pointer> finger_;
    bool removed_ = false;
};

TEST_F(TapToContinueTest, TheDefaultCountdownShowsNineteenFirst)
{
    TapToContinue* view = Open();
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(view->property("autoContinue").toFloat(), 20.0f);
    EXPECT_EQ(LabelText(view), QStringLiteral("Tap to continue (19)"));
    EXPECT_FALSE(removed_);
}

TEST_F(TapToContinueTest, ClosesItselfWhenLessThanOneWholeSecondRemains)
{
    TapToContinue* view = Open();
    ASSERT_TRUE(view);
    // The countdown reads its length every frame, so shortening it now counts from the opening.
    view->setProperty("autoContinue", 2.0f);
    QStringList shown;
    for (int frame = 0; frame < 3 * 60 && !removed_; ++frame) {
        Step();
        if (TapToContinue* open = Views::FindView<TapToContinue>()) {
            if (shown.isEmpty() || shown.last() != LabelText(open))
                shown << LabelText(open);
        }
    }
    ASSERT_TRUE(removed_);
    // "1" is the last count shown; the view went by itself, with no tap.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("Tap to continue (1)"));
    EXPECT_FALSE(shown.contains(QStringLiteral("Tap to continue (0)")));
    EXPECT_EQ(Views::FindView<TapToContinue>(), nullptr);
}

TEST_F(TapToContinueTest, CountsRealTimeSoASlowedOrBackgroundedGameStillLetsItGo)
{
    TapToContinue* view = Open();
    ASSERT_TRUE(view);
    // A slowed game: five seconds of real time are one of game time.
    Loop().Clock().SetTimeScale(0.2f);
    RunFor(1.0f);
    EXPECT_EQ(LabelText(view), QStringLiteral("Tap to continue (14)"));

    // A minute in the background is one clamped frame of game time, and the count is over.
    Loop().Clock().SetTimeScale(1.0f);
    Step(1.0f / 3.0f, 60.0);
    RunFrames(3);
    EXPECT_TRUE(removed_);
    EXPECT_EQ(Views::FindView<TapToContinue>(), nullptr);
}

TEST_F(TapToContinueTest, ATapAnywhereClosesIt)
{
    TapToContinue* view = Open();
    ASSERT_TRUE(view);
    RunFrames(2);
    EXPECT_FALSE(removed_);
    finger_->Click(QPointF(120, 300));
    ASSERT_TRUE(WaitFor([this] { return removed_; }));
    EXPECT_EQ(Views::FindView<TapToContinue>(), nullptr);
}
