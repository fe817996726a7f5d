#include "render/RenderShot.h"
#include "support/ShippedGame.h"

#include "services/consent/GDPRView.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

const QColor kCover(0x2b, 0x2d, 0x42);
const QColor kPanel(0xf4, 0xf1, 0xea);
const QColor kAccent(0xef, 0x83, 0x54);

} // namespace

// The consent screen of a first start, drawn by the GPU in a real window the
// size of the canvas, over the home screen as it would lie over anything the
// boot had shown.
class RenderCheckConsent : public OnTheDisplay<ShippedGameTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        LoadRecords();
        ShowOnTheDisplay();
    }

    QImage Grab()
    {
        Step();
        return QuickWindow()->grabWindow();
    }

    static bool Settled(const QString& name)
    {
        const ViewBuilderPtr builder = Views::FindBuilder(name);
        return builder && !builder->adding.IsRunning();
    }
};

TEST_F(RenderCheckConsent, TheConsentScreenCoversTheScreenWithItsTextAndAcceptButton)
{
    Views::AddView(QStringLiteral("Games.CategoriesView"));
    ASSERT_TRUE(StepUntil([] { return Settled(QStringLiteral("Games.CategoriesView")); }));
    RunFor(0.5f);
    const QImage home = Grab();
    auto* bar = Views::FindBuilder(QStringLiteral("Games.CategoriesView"))
                    ->view->findChild<QQuickItem*>(QStringLiteral("HeaderBar"));
    ASSERT_TRUE(bar);
    const QRect barArea = OnShot(home, bar);

    Views::AddView<GDPRView>();
    ASSERT_TRUE(StepUntil([] { return Settled(QString::fromUtf8(GDPRView::kViewName)); }));
    RunFor(0.2f);
    const QImage shot = Grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("consent.png")));

    GDPRView* view = Views::FindView<GDPRView>();
    auto* panel = view->findChild<QQuickItem*>(QStringLiteral("Panel"));
    auto* text = view->findChild<QQuickItem*>(QStringLiteral("ConsentText"));
    auto* accept = view->findChild<QQuickItem*>(QStringLiteral("AcceptButton"));
    ASSERT_TRUE(panel && text && accept);
    const QRect panelArea = OnShot(shot, panel);
    // The home bar's strip above the panel: its title, its button and its own colour are gone.
    const QRect barStrip(barArea.left(), barArea.top(), barArea.width(), panelArea.top() - 8 - barArea.top());
    ASSERT_GT(barStrip.height(), 0);
    // The bar is translucent over the backdrop, so its title and button are what tell it apart.
    ASSERT_LT(ShareOf(home, barStrip, kCover, 8), 0.9) << "the home bar is told from the consent screen";
    EXPECT_GT(ShareOf(shot, barStrip, kCover, 8), 0.99) << "the home bar is hidden";
    const QRect below(0, panelArea.bottom() + 8, shot.width(), shot.height() - panelArea.bottom() - 8);
    EXPECT_GT(ShareOf(shot, below, kCover, 8), 0.99) << "the screen below the panel is covered";

    // The text is drawn dark on the panel, the button in the accent colour with its light label.
    const QRect textArea = OnShot(shot, text);
    EXPECT_GT(ShareOf(shot, textArea, kPanel), 0.6);
    EXPECT_GT(ShareOf(shot, textArea, kCover, 60), 0.05) << "no text on the panel";
    const QRect acceptArea = OnShot(shot, accept);
    EXPECT_GT(ShareOf(shot, acceptArea, kAccent), 0.6);
    EXPECT_GT(ShareOf(shot, acceptArea, Qt::white, 60), 0.02) << "no label on the button";
    EXPECT_GE(accept->height(), 96) << "a touch target";
}
