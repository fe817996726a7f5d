#include "render/RenderShot.h"
#include "support/ShippedGame.h"

#include "catalogue/categories/CategoriesView.h"
#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "platform/storage/DataPaths.h"
#include "services/background/BackgroundConfig.h"
#include "services/background/BackgroundSettingDialog.h"
#include "services/background/BackgroundView.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

// The backdrop's picture: one clear colour, so what shows through can be told from every colour of the screens.
const QColor kBackdrop(40, 200, 90);
// The screens' shade over the backdrop, as the shared style sets it.
const QColor kScreenShade(QStringLiteral("#732b2d42"));

} // namespace

// The shipped home screen over a background of the test's own, in a real window drawn by the GPU.
class RenderCheckBackground : public OnTheDisplay<ShippedGameTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(content_.isValid());
        // The shipped built-in content, with the backdrop's picture beside it.
        const QString shipped = DataPaths::ContentFolder();
        DataPaths::SetContentFolder(content_.path());
        ASSERT_TRUE(QDir().mkpath(content_.filePath(QStringLiteral("Backgrounds"))));
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(kBackdrop);
        ASSERT_TRUE(picture.save(content_.filePath(QStringLiteral("Backgrounds/plain.png"))));
        ASSERT_TRUE(QFile::link(
            QDir(shipped).filePath(QStringLiteral("Categories")), content_.filePath(QStringLiteral("Categories"))));
        ASSERT_TRUE(QFile::copy(QDir(shipped).filePath(QStringLiteral("Backgrounds/sea.jpg")),
            content_.filePath(QStringLiteral("Backgrounds/sea.jpg"))));
        config_.items
            = {{QStringLiteral("Backgrounds/plain.png"), true}, {QStringLiteral("Backgrounds/sea.jpg"), true}};
        ShowOnTheDisplay();
        LoadRecords();
        Database::AddSource(std::make_shared<DatabaseSource>(
            DatabaseSource::Records{{config_.Type().id, &config_}}, DatabaseSource::HIGH_PRIORITY));
    }

    void TearDown() override
    {
        if (OnXcb()) {
            ShippedGameTest::TearDown();
            DataPaths::SetContentFolder(QString());
        }
    }

    // The point of the grab at view units `at` of the canvas.
    QPoint AtUnits(const QImage& shot, QPointF at) const
    {
        return (Root()->mapToScene(at) * shot.devicePixelRatio()).toPoint();
    }

    void Save(const QImage& shot, const char* name) { EXPECT_TRUE(SaveArtifact(shot, QString::fromUtf8(name))); }

    // The background view, then the home screen over it, both settled.
    void OpenHome()
    {
        Views::AddView<BackgroundView>();
        ASSERT_TRUE(WaitFor([] {
            auto* view = Views::FindView<BackgroundView>();
            auto* picture = view ? view->findChild<QQuickItem*>(QStringLiteral("BackgroundPicture")) : nullptr;
            return picture && picture->isVisible();
        }));
        Views::AddView<CategoriesView>();
        ASSERT_TRUE(WaitFor([] {
            auto* view = Views::FindView<CategoriesView>();
            if (!view || view->Items().empty())
                return false;
            for (const auto& item : view->Items())
                if (!item->appear)
                    return false;
            return true;
        }));
        RunFor(1.0f);
    }

    BackgroundConfig config_;

private:
    QTemporaryDir content_;
};

// Where no entry covers the home screen, the backdrop's colour shows under
// the screen's shade: in the margin beside the entries and between two of them.
TEST_F(RenderCheckBackground, TheChosenBackgroundShowsBehindTheHomeScreen)
{
    OpenHome();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    Save(shot, "background_home.png");

    const QColor expected = Blend(kScreenShade, kBackdrop);
    // The entries' cards leave 12 units free on each side and between two entries (320 units apart, from 150).
    for (const QPointF at : {QPointF(5, 400), QPointF(715, 700), QPointF(360, 150 + 320 + 1), QPointF(5, 1200)}) {
        const QColor drawn = shot.pixelColor(AtUnits(shot, at));
        EXPECT_LT(Distance(drawn, expected), 10) << at.x() << "," << at.y() << ": drawn " << drawn.name().toStdString()
                                                 << ", expected " << expected.name().toStdString();
    }
    // The entries stay readable over it: the first entry's card, inside its bottom right corner, is not the backdrop.
    const QColor card = shot.pixelColor(AtUnits(shot, QPointF(660, 150 + 290)));
    EXPECT_GT(Distance(card, expected), 30) << "card " << card.name().toStdString();
}

// The dialog over the home screen: its large preview shows the chosen
// picture, every entry its own, and the chosen entry is framed in the accent colour.
TEST_F(RenderCheckBackground, TheDialogShowsThePreviewsAndMarksTheChoice)
{
    OpenHome();
    const ViewBuilderPtr builder = Views::AddView<BackgroundSettingDialog>();
    ASSERT_TRUE(StepUntil([&] { return builder->view && !builder->adding.IsRunning(); }));
    auto* dialog = qobject_cast<BackgroundSettingDialog*>(builder->view.data());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(WaitFor([dialog] {
        int shown = 0;
        for (auto* picture : dialog->findChildren<QQuickItem*>(QStringLiteral("BackgroundItemPicture")))
            shown += picture->isVisible();
        auto* preview = dialog->findChild<QQuickItem*>(QStringLiteral("BackgroundPreview"));
        return shown >= 2 && preview && preview->isVisible();
    }));
    RunFor(0.5f);
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    Save(shot, "background_dialog.png");

    auto* preview = dialog->findChild<QQuickItem*>(QStringLiteral("BackgroundPreview"));
    EXPECT_LT(Distance(Mean(shot, OnShot(shot, preview).adjusted(4, 4, -4, -4)), kBackdrop), 8);
    auto* panel = dialog->findChild<QQuickItem*>(QStringLiteral("Panel"));
    EXPECT_LT(Distance(shot.pixelColor(OnShot(shot, panel).topLeft() + QPoint(60, 20)), QColor(0xf4, 0xf1, 0xea)), 8);

    int marked = 0;
    for (auto* picture : dialog->findChildren<QQuickItem*>(QStringLiteral("BackgroundItemPicture"))) {
        if (!picture->isVisible())
            continue;
        const QRect area = OnShot(shot, picture);
        if (area.width() < 40)
            continue; // cut by the list's edge
        // The top left quarter: the chosen mark's tick lies over the bottom right.
        const QColor drawn = Mean(shot, area.adjusted(4, 4, -area.width() / 2, -area.height() / 2));
        auto* entry = picture->parentItem()->parentItem();
        auto* mark = entry->findChild<QQuickItem*>(QStringLiteral("ChosenMark"));
        // The frame's left edge, beside the picture.
        const QColor frame = shot.pixelColor(OnShot(shot, mark).left() + 3, OnShot(shot, mark).center().y());
        const bool chosen = Distance(drawn, kBackdrop) < 8;
        if (chosen) {
            EXPECT_LT(Distance(frame, QColor(0xef, 0x83, 0x54)), 12) << "the chosen entry is framed";
            ++marked;
        } else {
            EXPECT_GT(Distance(frame, QColor(0xef, 0x83, 0x54)), 40) << "only the chosen entry is framed";
        }
    }
    EXPECT_EQ(marked, 1);
}

// A landscape window holds the portrait canvas centred at the window's height,
// as the main window lays it out; the picture fills the window to both edges
// while the home screen, shade and all, stays on the canvas.
TEST_F(RenderCheckBackground, ALandscapeWindowShowsTheBackgroundAtBothSidesOfTheCentredScreen)
{
    QuickWindow()->resize(1280, 720);
    ASSERT_TRUE(WaitFor([this] { return QuickWindow()->width() == 1280 && QuickWindow()->height() == 720; }));
    const double scale = std::min(1280 / 720.0, 720 / 1280.0);
    Root()->setScale(scale);
    Root()->setX((1280 - 720 * scale) / 2);
    OpenHome();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    Save(shot, "background_landscape.png");

    const QRect canvas = OnShot(shot, Root());
    ASSERT_GT(canvas.left(), 100);
    const QRect left(0, 0, canvas.left() - 1, shot.height());
    const QRect right(canvas.right() + 2, 0, shot.width() - canvas.right() - 2, shot.height());
    EXPECT_GT(ShareOf(shot, left, kBackdrop, 8), 0.99) << "left of the screen";
    EXPECT_GT(ShareOf(shot, right, kBackdrop, 8), 0.99) << "right of the screen";
    // The screen itself keeps its shade over the picture, inside both of its edges.
    const QColor shaded = Blend(kScreenShade, kBackdrop);
    for (const QPointF at : {QPointF(5, 400), QPointF(715, 700)}) {
        const QColor drawn = shot.pixelColor(AtUnits(shot, at));
        EXPECT_LT(Distance(drawn, shaded), 10) << at.x() << "," << at.y() << ": drawn " << drawn.name().toStdString();
    }
}
