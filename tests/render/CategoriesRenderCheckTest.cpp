#include "render/RenderShot.h"
#include "support/ShippedGame.h"

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/categories/CategoryItemView.h"
#include "catalogue/config/CategoryConfig.h"
#include "requests/TextureRequest.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

// The shipped home screen over the shipped catalogue in a real window drawn by the GPU.
class RenderCheckCategories : public OnTheDisplay<ShippedGameTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        ShowOnTheDisplay();
        // The screens let the background view show through; without one here, the window
        // shows the plain colour the background view has before its picture.
        QuickWindow()->setColor(QColor(0x2b, 0x2d, 0x42));
        LoadRecords();
    }
};

// Every entry on screen draws its category's picture where the list lays the
// entry out: the drawn picture has the picture's colours, and the gap between
// two entries is the screen's background.
TEST_F(RenderCheckCategories, EntriesDrawTheirPicturesWhereTheListLaysThemOut)
{
    Views::AddView<CategoriesView>();
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>(); }));
    CategoriesView* view = Views::FindView<CategoriesView>();
    ASSERT_TRUE(WaitFor([view] {
        for (const auto& item : view->Items())
            if (!item->appear)
                return false;
        return !view->Items().empty();
    }));
    RunFor(2.0f);
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("categories.png")));

    int checked = 0;
    for (QQuickItem* item : view->scrollView()->Items()) {
        auto* entry = qobject_cast<CategoryItemView*>(item);
        if (!entry || !entry->isVisible() || !entry->AppearAnim())
            continue;
        auto* picture = entry->findChild<QQuickItem*>(QStringLiteral("CategoryPicture"));
        const QRect area = OnShot(shot, picture);
        if (area.height() < picture->height() * shot.devicePixelRatio() * Root()->scale() - 2)
            continue; // cut by the list's edge
        const std::shared_ptr<const TextureImage> texture = entry->AppearAnim()->textureRequest->Texture();
        ASSERT_TRUE(texture) << entry->AppearAnim()->config->name.toStdString();
        const QImage pixels = texture->Pixels();
        const QColor expected = Mean(pixels, pixels.rect());
        const QColor drawn = Mean(shot, area.adjusted(2, 2, -2, -2));
        EXPECT_LT(Distance(drawn, expected), 16)
            << entry->AppearAnim()->config->name.toStdString() << ": drawn " << drawn.name().toStdString()
            << ", picture " << expected.name().toStdString();
        // Left of the entry's panel: the screen's background.
        const QPoint outside(std::max(0, area.left() - int(24 * Root()->scale())), area.center().y());
        EXPECT_LT(Distance(shot.pixelColor(outside), QColor(0x2b, 0x2d, 0x42)), 8);
        ++checked;
    }
    EXPECT_GE(checked, 3) << "a phone screen shows at least three whole entries";
}
