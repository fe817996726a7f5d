/*
 * Measures the texts in a list of view templates and fails for those too small to read on a small
 * phone window. The fixture publishes the shipped configuration and scales the root item down to
 * that window. The test then loads one template, hangs it under the canvas and walks its item
 * tree, working out each text's height in physical pixels from its font, its scale in the scene
 * and the window's pixel ratio. Each template in the list at the end runs as a test of its own.
 */
#include "support/GameTest.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/scene/TemplateLoad.h"

#include <QFont>
#include <QFontInfo>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The smallest text a player can read on a phone, in physical pixels.
constexpr double kSmallestText = 12.0;

struct ShippedTemplate {
    const char* name; // the view's name, or the list entry's
    const char* path;
};

bool IsText(const QQuickItem* item)
{
    // Compared by class name, as these Qt classes have no public header; types derived from them
    // match too.
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// The height of the text's letters on the window, in physical pixels.
double PhysicalTextHeight(const QQuickItem* item)
{
    const QFont font = item->property("font").value<QFont>();
    // A font set in points reports a pixel size of -1, so QFontInfo supplies the size in pixels.
    const double size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    // A unit square mapped to the scene picks up the scale of the item and its ancestors. A 24
    // pixel font on the half-size canvas measures 24 * 0.5 = 12 at a pixel ratio of 1 and just
    // passes; 22 gives 11 and fails.
    const double scale = item->mapRectToScene(QRectF(0, 0, 1, 1)).height();
    return size * scale * item->window()->devicePixelRatio();
}

void ForEachItem(QQuickItem* item, const std::function<void(QQuickItem*)>& visit)
{
    visit(item);
    // Goes down the visual tree, parent before children, without asking whether an item is
    // visible.
    for (QQuickItem* child : item->childItems())
        ForEachItem(child, visit);
}

} // namespace

// Each shipped screen, dialog and list entry built on the canvas of the smallest
// phone window, 360 x 640, where the canvas is drawn at half its size.
class ReadableText : public GameTest, public testing::WithParamInterface<ShippedTemplate> {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(assets_.LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(&assets_);
        QuickWindow()->resize(360, 640);
        Root()->setTransformOrigin(QQuickItem::TopLeft);
        // Both ratios are 0.5. With the origin at the top left, the 720 x 1280 canvas then covers
        // 0 to 360 by 0 to 640 instead of shrinking towards the middle.
        Root()->setScale(std::min(360 / 720.0, 640 / 1280.0));
        canvas_ = new QQuickItem(Root());
        canvas_->setObjectName(QStringLiteral("Canvas"));
        canvas_->setSize({720, 1280});
    }

    void TearDown() override
    {
        // Assets was given the address of a member that dies with this fixture, so the address is
        // withdrawn first.
        Assets::SetDatabase(nullptr);
        GameTest::TearDown();
    }

    AssetDatabase assets_;
    QQuickItem* canvas_ = nullptr;
};

// Hidden texts are measured too: they show once the screen has its data.
TEST_P(ReadableText, EveryTextIsAtLeastTwelvePixelsHighAt360By640)
{
    const auto load = TemplateLoad::Start(QString::fromUtf8(GetParam().path));
    for (int frame = 0; frame < 240 && !load->IsDone(); ++frame)
        Step();
    // Told apart from a failed load: running out of the 240 frames stops here, a template with an
    // error on the next line.
    ASSERT_TRUE(load->IsDone());
    ASSERT_TRUE(load->IsReady()) << load->Error().toStdString();
    QQuickItem* instance = load->Instantiate();
    ASSERT_TRUE(instance);
    // The first call gives the canvas ownership, the second places the instance in the scene.
    // Without the second its texts would have neither the canvas's scale nor a window to ask for
    // the pixel ratio.
    instance->setParent(canvas_);
    instance->setParentItem(canvas_);
    RunFrames(2);

    int texts = 0;
    ForEachItem(instance, [&](QQuickItem* item) {
        if (!IsText(item))
            return;
        ++texts;
        const QString label = item->objectName().isEmpty() ? item->property("text").toString() : item->objectName();
        // An expectation, not an assertion, so one run reports every text that is too small.
        EXPECT_GE(PhysicalTextHeight(item), kSmallestText)
            << GetParam().name << ": text \"" << label.toStdString() << "\"";
    });
    // Without this a template in which no text was found would pass with nothing measured.
    EXPECT_GT(texts, 0) << GetParam().name << " has no text to read";
}

// The names become part of the test names, so each must be unique and keep to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ShippedTemplates, ReadableText,
    testing::Values(ShippedTemplate{"Games_CategoriesView", "Views/CategoriesView"},
        ShippedTemplate{"Games_CategoryItem", "Views/CategoryItem"},
        ShippedTemplate{"Games_CategoryView", "Views/CategoryView"},
        ShippedTemplate{"Games_PuzzleItem", "Views/PuzzleItem"},
        ShippedTemplate{"Games_MyPicturesView", "Views/MyPicturesView"},
        ShippedTemplate{"Games_MyPictureItem", "Views/MyPictureItem"},
        ShippedTemplate{"Games_NewGameDialog", "Views/NewGameDialog"},
        ShippedTemplate{"Games_PatternItem", "Views/PatternItem"},
        ShippedTemplate{"Games_TapToContinue", "Views/TapToContinue"},
        ShippedTemplate{"Games_ResultView", "Views/ResultView"},
        ShippedTemplate{"Games_NextActionView", "Views/NextActionView"},
        ShippedTemplate{"Games_CompleteDialog", "Views/CompleteDialog"},
        ShippedTemplate{"Jigsaw_JigsawView", "Views/JigsawView"},
        ShippedTemplate{"Jigsaw_MenuInGame", "Views/MenuInGame"},
        ShippedTemplate{"Meridian_RateMeDialog", "Views/RateMeDialog"},
        ShippedTemplate{"Meridian_SettingsDialog", "Views/SettingsDialog"},
        ShippedTemplate{"Meridian_MessageDialog", "Views/MessageDialog"},
        ShippedTemplate{"Meridian_GDPRView", "Views/GDPRView"},
        ShippedTemplate{"Meridian_SoundSettingDialog", "Views/SoundSettingDialog"},
        ShippedTemplate{"Meridian_SoundBgmItem", "Views/SoundBgmItem"},
        ShippedTemplate{"Meridian_BackgroundSettingDialog", "Views/BackgroundSettingDialog"},
        ShippedTemplate{"Meridian_BackgroundItem", "Views/BackgroundItem"},
        ShippedTemplate{"Meridian_HeaderView", "Views/HeaderView"},
        ShippedTemplate{"Meridian_HouseAdView", "Views/HouseAdView"}),
    [](const testing::TestParamInfo<ShippedTemplate>& info) { return std::string(info.param.name); });
