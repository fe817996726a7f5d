#include "jigsaw/GameFlowTest.h"
#include "render/RenderShot.h"

#include "jigsaw/debug/JigsawDebugCommands.h"
#include "jigsaw/debug/ShowMainPictureDebugCommand.h"
#include "platform/debug/DebugConsole.h"
#include "platform/render/ShineEffect.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>

// The shipped play screen in a real window drawn by the GPU, with the game's
// debug commands in the console.
class RenderCheckDebugCommands : public OnTheDisplay<GameFlowTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        DebugConsole::Reset();
        RegisterJigsawDebugCommands();
        DebugConsole::SetAvailable(true);
        ShowOnTheDisplay();
    }

    void TearDown() override
    {
        if (!OnXcb())
            return;
        for (const QString& path : DebugConsole::Paths())
            if (path.startsWith(u"Jigsaw/"))
                DebugConsole::Unregister(path);
        DebugConsole::Reset();
        GameFlowTest::TearDown();
    }

    QImage Grab()
    {
        Step();
        return QuickWindow()->grabWindow();
    }

    // How many of a grid of points over the board show the picture's own
    // colour there, out of 20 x 20.
    int PictureShown(const QImage& shot) const
    {
        const std::shared_ptr<Sprite> sprite = Board()->Shiny()->GetSprite();
        const QImage picture = sprite->Texture()->Pixels();
        const QRectF texels = sprite->ImageRect();
        int shown = 0;
        for (int row = 0; row < 20; ++row)
            for (int column = 0; column < 20; ++column) {
                const QPointF local((column + 0.5) * Board()->width() / 20, (row + 0.5) * Board()->height() / 20);
                const QPoint onShot = (Board()->mapToScene(local) * shot.devicePixelRatio()).toPoint();
                const QPoint texel(int(texels.left() + local.x() / Board()->width() * texels.width()),
                    int(texels.top() + local.y() / Board()->height() * texels.height()));
                shown += Distance(shot.pixelColor(onShot), picture.pixelColor(texel)) < 40;
            }
        return shown;
    }
};

// Before the command the board is empty (no preview, nothing placed); after
// it the whole picture covers the board.
TEST_F(RenderCheckDebugCommands, ShowMainPictureDrawsTheWholePictureOnTheBoard)
{
    Data().previewPicture = false;
    ASSERT_TRUE(OpenNewGame());
    RunFor(1.0f);
    const QImage before = Grab();
    ASSERT_FALSE(before.isNull());

    ASSERT_TRUE(DebugConsole::Run(QString::fromUtf8(ShowMainPictureDebugCommand::kPath)));
    RunFor(0.2f);
    const QImage after = Grab();
    ASSERT_FALSE(after.isNull());
    QDir().mkpath(ArtifactFolder());
    EXPECT_TRUE(after.save(QDir(ArtifactFolder()).filePath(QStringLiteral("show_main_picture.png"))));

    EXPECT_LT(PictureShown(before), 40) << "the empty board shows the picture";
    EXPECT_GT(PictureShown(after), 380) << "the picture does not cover the board";
}
