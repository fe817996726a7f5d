#include "jigsaw/GameFlowTest.h"

#include "jigsaw/menu/MenuInGame.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <algorithm>

namespace {

QString ArtifactFolder()
{
    const QString folder = qEnvironmentVariable("JIGSAW_ARTIFACT_DIR");
    return folder.isEmpty() ? QDir::current().filePath(QStringLiteral("artifacts")) : folder;
}

int Distance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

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
class RenderCheckMenu : public GameFlowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb")
            GTEST_SKIP() << "render checks need a real display (xcb), not "
                         << qPrintable(QGuiApplication::platformName());
        GameFlowTest::SetUp();
        ShowOnTheDisplay();
    }

    void TearDown() override
    {
        if (QGuiApplication::platformName() == u"xcb")
            GameFlowTest::TearDown();
    }

    QImage Grab()
    {
        Step();
        return QuickWindow()->grabWindow();
    }

    // The item's rectangle on the grab.
    QRect OnShot(const QImage& shot, QQuickItem* item) const
    {
        const qreal ratio = shot.devicePixelRatio();
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRectF(scene.topLeft() * ratio, scene.bottomRight() * ratio).toRect().intersected(shot.rect());
    }
};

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
    QDir().mkpath(ArtifactFolder());
    EXPECT_TRUE(shot.save(QDir(ArtifactFolder()).filePath(QStringLiteral("menu_in_game.png"))));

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
