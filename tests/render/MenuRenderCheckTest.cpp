#include "jigsaw/GameFlowTest.h"
#include "render/RenderShot.h"

#include "jigsaw/menu/MenuInGame.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>

namespace {

// The summed brightness of a rectangle of the grab.
qint64 Brightness(const QImage& shot, QRect area)
{
    qint64 sum = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            const QRgb pixel = shot.pixel(x, y);
            sum += qRed(pixel) + qGreen(pixel) + qBlue(pixel);
        }
    return sum;
}

} // namespace

// The shipped game in a real window drawn by the GPU: a new game is set up
// through the view system, then the menu is tapped open over it.
class RenderCheckMenu : public ShownOnTheDisplay<GameFlowTest> {};

// The menu's panel covers the middle of the board, and the backdrop dims the
// rest of the game, the tray of pieces included.
TEST_F(RenderCheckMenu, TheMenuCoversTheBoardAndDimsTheGame)
{
    ASSERT_TRUE(OpenNewGame());
    RunFor(1.0f);
    const QImage game = Grab();
    ASSERT_FALSE(game.isNull());

    finger->Click(CentreOf(view, "MenuButton"));
    ASSERT_TRUE(StepUntil([] {
        const ViewBuilderPtr menu = Views::FindBuilder(QString::fromUtf8(MenuInGame::kViewName));
        return menu && !menu->adding.IsRunning();
    }));
    RunFor(0.5f);
    const QImage shot = Grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("menu_in_game.png")));

    auto* board = view->findChild<QQuickItem*>(QStringLiteral("Board"));
    auto* panel = Views::FindView<MenuInGame>()->findChild<QQuickItem*>(QStringLiteral("Panel"));
    ASSERT_TRUE(board && panel);
    const QRect boardArea = OnShot(shot, board);
    const QRect panelArea = OnShot(shot, panel);
    ASSERT_TRUE(panelArea.contains(boardArea.center())) << "the panel lies over the board's middle";
    EXPECT_LT(Distance(shot.pixelColor(boardArea.center()), QColor(0xf4, 0xf1, 0xea)), 8) << "the panel is drawn there";

    const QRect trayArea = OnShot(shot, view->findChild<QQuickItem*>(QStringLiteral("Tray")));
    ASSERT_FALSE(trayArea.intersects(panelArea));
    EXPECT_LT(Brightness(shot, trayArea), Brightness(game, trayArea) / 2) << "the backdrop dims the tray";
}
