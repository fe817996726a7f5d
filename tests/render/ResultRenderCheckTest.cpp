#include "jigsaw/GameFlowTest.h"
#include "render/RenderShot.h"

#include "catalogue/result/NextActionView.h"
#include "catalogue/result/ResultView.h"
#include "jigsaw/result/NextActionArgument.h"
#include "jigsaw/result/ResultArgument.h"
#include "jigsaw/result/TapToContinue.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// How many pixels of the area (every second one each way) are gold: far more
// red and green than blue, as the stars are and the orange rays are not.
int CountGold(const QImage& shot, QRect area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() - c.blue() > 90 && c.green() - c.blue() > 60)
                ++count;
        }
    return count;
}

// `colour` under the prompt's translucent black layer.
QColor UnderThePrompt(QColor colour)
{
    constexpr double kLeft = 1.0 - 0x66 / 255.0;
    return QColor(int(colour.red() * kLeft), int(colour.green() * kLeft), int(colour.blue() * kLeft));
}

const QColor kPanel(0xf4, 0xf1, 0xea);
const QColor kButton(0xef, 0x83, 0x54);

} // namespace

// A game of the shipped catalogue open in a real window drawn by the GPU, with
// the result flow's screens opened over it.
class RenderCheckResult : public OnTheDisplay<GameFlowTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        ShowOnTheDisplay();
    }

    QImage Grab(const char* artifact)
    {
        Step();
        const QImage shot = QuickWindow()->grabWindow();
        EXPECT_TRUE(SaveArtifact(shot, QString::fromUtf8(artifact)));
        return shot;
    }

    bool WaitUntilShown(const ViewBuilderPtr& builder)
    {
        return StepUntil([&builder] { return builder->view && !builder->adding.IsRunning(); }, 600);
    }
};

// A new best: the stars stand gold on the panel above the times, seen through
// the prompt that has opened over the screen once the counting ended.
TEST_F(RenderCheckResult, TheResultScreenShowsItsStarsOnTheMiddleOfThePanel)
{
    ASSERT_TRUE(OpenNewGame());
    const ViewBuilderPtr builder
        = Views::AddView<ResultView>(ResultArgument::Make(kPuzzle, QStringLiteral("6_36"), 75.0f, 100.0f));
    ASSERT_TRUE(WaitUntilShown(builder));
    RunFor(0.3f);
    const QImage shot = Grab("result_screen.png");
    ASSERT_FALSE(shot.isNull());

    QQuickItem* result = builder->view;
    const QRect panel = OnShot(shot, result->findChild<QQuickItem*>(QStringLiteral("Panel")));
    const QRect stars = OnShot(shot, result->findChild<QQuickItem*>(QStringLiteral("AnimStars")));
    ASSERT_TRUE(panel.contains(stars)) << "the stars lie on the panel";
    EXPECT_GT(CountGold(shot, stars), stars.width() * stars.height() / 40) << "the stars are drawn gold";
    EXPECT_LT(Distance(shot.pixelColor(panel.left() + 20, panel.center().y()), UnderThePrompt(kPanel)), 8);
    const QRect label = OnShot(shot, Views::FindView<TapToContinue>()->findChild<QQuickItem*>(QStringLiteral("Label")));
    EXPECT_FALSE(label.intersects(panel)) << "the prompt's count reads clear of the panel";
    const QRect playTime = OnShot(shot, result->findChild<QQuickItem*>(QStringLiteral("PlayTime")));
    EXPECT_GT(playTime.width(), 40) << "the time played is written out";
}

// The bar lies along the bottom, clear of the finished picture, with both buttons.
TEST_F(RenderCheckResult, TheNextActionBarLiesAlongTheBottomWithHomeAndNext)
{
    ASSERT_TRUE(OpenNewGame());
    const ViewBuilderPtr builder = Views::AddView<NextActionView>(NextActionArgument::Make(kPuzzle));
    ASSERT_TRUE(WaitUntilShown(builder));
    RunFor(0.3f);
    const QImage shot = Grab("next_action_bar.png");
    ASSERT_FALSE(shot.isNull());

    QQuickItem* bar = builder->view->findChild<QQuickItem*>(QStringLiteral("Bar"));
    const QRect barArea = OnShot(shot, bar);
    EXPECT_EQ(barArea.bottom(), shot.rect().bottom()) << "down to the bottom edge";
    EXPECT_LT(Distance(shot.pixelColor(barArea.left() + 8, barArea.center().y()), kPanel), 8);
    for (const char* name : {"HomeButton", "NextButton"}) {
        const QRect button = OnShot(shot, builder->view->findChild<QQuickItem*>(QString::fromUtf8(name)));
        EXPECT_TRUE(barArea.contains(button)) << name;
        EXPECT_LT(Distance(shot.pixelColor(button.left() + 30, button.top() + 20), kButton), 8) << name;
    }
    const QRect board = OnShot(shot, view->findChild<QQuickItem*>(QStringLiteral("Board")));
    EXPECT_FALSE(board.intersects(barArea)) << "the finished picture stays in view";
}
