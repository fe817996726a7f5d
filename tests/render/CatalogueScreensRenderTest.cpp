#include "catalogue/CatalogueScreens.h"
#include "render/RenderShot.h"

#include "catalogue/category/CategoryView.h"
#include "catalogue/category/PuzzleItemView.h"
#include "catalogue/newgame/NewGameDialog.h"
#include "catalogue/newgame/PatternSelection.h"
#include "catalogue/newgame/PatternSelectionItem.h"
#include "catalogue/widgets/ListRowItem.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RecyclingList.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cmath>
#include <set>

// The category screen and the new game dialog over the test catalogue, drawn
// by the GPU in a real window the size of the canvas, as a player sees them.
class RenderCheckCatalogue : public OnTheDisplay<CatalogueScreenTest> {
protected:
    QImage Render(const char* file)
    {
        ShowOnTheDisplay();
        // The screens let the background view show through; without one here, the window
        // shows the plain colour the background view has before its picture.
        QuickWindow()->setColor(QColor(0x2b, 0x2d, 0x42));
        Step();
        const QImage shot = QuickWindow()->grabWindow();
        EXPECT_TRUE(SaveArtifact(shot, QString::fromUtf8(file)));
        return shot;
    }

    // An item's rectangle on the shot, shrunk by `inset` view units on each side.
    static QRect OnShot(const QImage& shot, const QQuickItem* item, qreal inset = 0)
    {
        const QRectF local(inset, inset, item->width() - 2 * inset, item->height() - 2 * inset);
        const QRectF scene = item->mapRectToScene(local);
        const qreal ratio = shot.devicePixelRatio();
        return QRectF(scene.topLeft() * ratio, scene.size() * ratio).toRect();
    }
};

// Five puzzles: the first completed, the third locked, the fourth in progress.
TEST_F(RenderCheckCatalogue, ACategoryShowsItsThumbnailsLocksAndProgress)
{
    CategoryConfig& category = AddCategory(5);
    category.puzzles[2].locked = true;
    Record().FindOrCreate(Puzzle(0).id()).numberCompleted = 1;
    SaveGame(Puzzle(3).id(), 18);
    const ViewBuilderPtr builder
        = OpenAndSettle(QString::fromUtf8(CategoryView::kViewName), std::make_shared<CategoryConfig>(category));
    auto* view = qobject_cast<CategoryView*>(builder->view.data());
    ASSERT_TRUE(view);
    ASSERT_TRUE(WaitFor([view] {
        return std::all_of(view->Items().begin(), view->Items().end(), [](const auto& item) { return item->appeared; });
    }));
    RunFor(1.0f);

    std::vector<PuzzleItemView*> cells(6, nullptr);
    for (QQuickItem* row : view->scrollView()->Items())
        if (auto* rowItem = qobject_cast<ListRowItem*>(row); rowItem && ActiveSelf(rowItem))
            for (QQuickItem* item : rowItem->Items())
                if (auto* cell = qobject_cast<PuzzleItemView*>(item); cell && cell->index() < 6)
                    cells[std::size_t(cell->index())] = cell;
    const QImage shot = Render("category.png");
    ASSERT_FALSE(shot.isNull());

    // The pictures fill their cards; the locked one is darkened, the hidden sixth cell is the background.
    for (int i : {0, 1, 3, 4}) {
        auto* picture = cells[std::size_t(i)]->findChild<QQuickItem*>(QStringLiteral("Thumbnail"));
        // The middle third: clear of the name strip, the progress bar and the badge.
        const QRect middle = OnShot(shot, picture, picture->width() / 3);
        EXPECT_GT(ShareOf(shot, middle, PictureColour(i + 1)), 0.95) << "thumbnail " << i;
    }
    auto* lockedPicture = cells[2]->findChild<QQuickItem*>(QStringLiteral("Thumbnail"));
    const QRect lockedCorner = OnShot(shot, lockedPicture, 8).adjusted(0, 0, -200, -200);
    const QColor darkened = shot.pixelColor(lockedCorner.center());
    EXPECT_LT(darkened.lightness(), PictureColour(3).lightness() - 40) << "the lock darkens the picture";
    ASSERT_FALSE(ActiveSelf(cells[5]));
    const QRectF hidden(360 + 40, 150 + 2 * 350 + 40, 280, 270);
    const qreal ratio = shot.devicePixelRatio() * Root()->scale();
    EXPECT_GT(
        ShareOf(shot, QRectF(hidden.topLeft() * ratio, hidden.size() * ratio).toRect(), QColor("#2b2d42"), 4), 0.99);

    // The completed puzzle's badge, and the game in progress's half-filled bar.
    auto* badge = cells[0]->findChild<QQuickItem*>(QStringLiteral("CompletedBadge"));
    EXPECT_GT(ShareOf(shot, OnShot(shot, badge, 24).adjusted(0, 6, 0, 0), QColor("#3fa34d"), 30), 0.3);
    auto* fill = cells[3]->findChild<QQuickItem*>(QStringLiteral("ProgressFill"));
    EXPECT_NEAR(fill->width() / cells[3]->findChild<QQuickItem*>(QStringLiteral("Thumbnail"))->width(), 0.5, 0.01);
    EXPECT_GT(ShareOf(shot, OnShot(shot, fill, 3), QColor("#ef8354"), 30), 0.9);
    // The header: the name in light letters on the bar.
    auto* title = view->findChild<QQuickItem*>(QStringLiteral("HeaderLabel"));
    EXPECT_GT(1.0 - ShareOf(shot, OnShot(shot, title), QColor("#2b2d42").darker(125), 12), 0.05);
}

TEST_F(RenderCheckCatalogue, TheDialogShowsThePictureWithTheChosenCutOverIt)
{
    AddCategory(1);
    const ViewBuilderPtr builder
        = OpenAndSettle(QString::fromUtf8(NewGameDialog::kViewName), NewGameDialog::Argument::Make(Puzzle(0).id()));
    auto* dialog = qobject_cast<NewGameDialog*>(builder->view.data());
    ASSERT_TRUE(dialog && WaitFor([dialog] { return dialog->CanPlay(); }));
    RunFor(0.5f);
    const QImage shot = Render("new_game_dialog.png");
    ASSERT_FALSE(shot.isNull());

    // The picture, crossed by the outlines of the 6 x 6 cut: most of it is the
    // picture's colour, and a share of it is not.
    auto* picture = dialog->findChild<QQuickItem*>(QStringLiteral("Picture"));
    const double share = ShareOf(shot, OnShot(shot, picture, 4), PictureColour(1), 30);
    EXPECT_GT(share, 0.6);
    EXPECT_LT(share, 0.97) << "no outline over the picture";
    auto* panel = dialog->findChild<QQuickItem*>(QStringLiteral("Panel"));
    EXPECT_GT(
        ShareOf(shot, OnShot(shot, panel).adjusted(0, 0, 0, -OnShot(shot, panel).height() + 30), QColor("#f4f1ea"), 8),
        0.5);
    auto* play = dialog->findChild<QQuickItem*>(QStringLiteral("PlayButton"));
    EXPECT_GT(ShareOf(shot, OnShot(shot, play, 30), QColor("#3a86c8"), 30), 0.6) << "Play is blue and ready";
}

TEST_F(RenderCheckCatalogue, TheResumeFormShowsHowFarTheSavedGameHasCome)
{
    AddCategory(1);
    SaveGame(Puzzle(0).id(), 18, 754.0f);
    const ViewBuilderPtr builder
        = OpenAndSettle(QString::fromUtf8(NewGameDialog::kViewName), NewGameDialog::Argument::Make(Puzzle(0).id()));
    auto* dialog = qobject_cast<NewGameDialog*>(builder->view.data());
    ASSERT_TRUE(dialog && WaitFor([dialog] { return dialog->CanPlay(); }));
    RunFor(0.5f);
    const QImage shot = Render("new_game_dialog_resume.png");
    ASSERT_FALSE(shot.isNull());

    // Half the bar is filled: its left quarter is the accent, its right quarter is not.
    auto* bar = dialog->findChild<QQuickItem*>(QStringLiteral("Progress"));
    const QRect onShot = OnShot(shot, bar, 6);
    const QRect left = onShot.adjusted(onShot.width() / 20, 0, -onShot.width() * 3 / 4, 0);
    const QRect right = onShot.adjusted(onShot.width() * 3 / 4, 0, -onShot.width() / 20, 0);
    EXPECT_GT(ShareOf(shot, left, QColor("#ef8354"), 30), 0.8);
    EXPECT_LT(ShareOf(shot, right, QColor("#ef8354"), 30), 0.05);
    // The saved cut is drawn over the picture here too.
    const double share = ShareOf(
        shot, OnShot(shot, dialog->findChild<QQuickItem*>(QStringLiteral("Picture")), 4), PictureColour(1), 30);
    EXPECT_GT(share, 0.6);
    EXPECT_LT(share, 0.97);
}

// Seven cuts on the smallest phone window: two rows of toggles inside the panel, apart, big
// enough to tap and clear of Play; the chosen one filled, the others framed.
TEST_F(RenderCheckCatalogue, SevenCutsLieInTwoRowsOfTogglesAbovePlayAtPhoneSize)
{
    AddCategory(1,
        {QStringLiteral("6_36"), QStringLiteral("8_64"), QStringLiteral("9_81"), QStringLiteral("10_100"),
            QStringLiteral("12_144"), QStringLiteral("15_225"), QStringLiteral("20_400")});
    ShowOnTheDisplay();
    QuickWindow()->setColor(QColor(0x2b, 0x2d, 0x42));
    QuickWindow()->resize(360, 640);
    ASSERT_TRUE(WaitFor([this] { return QuickWindow()->width() == 360 && QuickWindow()->height() == 640; }));
    Root()->setScale(0.5);
    const ViewBuilderPtr builder
        = OpenAndSettle(QString::fromUtf8(NewGameDialog::kViewName), NewGameDialog::Argument::Make(Puzzle(0).id()));
    auto* dialog = qobject_cast<NewGameDialog*>(builder->view.data());
    ASSERT_TRUE(dialog && WaitFor([dialog] { return dialog->CanPlay(); }));
    RunFor(0.5f);
    Step();
    const QImage shot = QuickWindow()->grabWindow();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("new_game_dialog_seven_cuts.png")));

    const auto* selection = dialog->findChild<PatternSelection*>(QStringLiteral("PatternSelection"));
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->Items().size(), 7u);
    const QRect panel = OnShot(shot, dialog->findChild<QQuickItem*>(QStringLiteral("Panel")));
    const QRect play = OnShot(shot, dialog->findChild<QQuickItem*>(QStringLiteral("PlayButton")));
    std::vector<QRect> toggles;
    for (const PatternSelectionItem* item : selection->Items())
        toggles.push_back(OnShot(shot, item));
    std::set<int> rows;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        SCOPED_TRACE(i);
        const QRect& toggle = toggles[i];
        rows.insert(toggle.top());
        EXPECT_TRUE(panel.contains(toggle));
        EXPECT_FALSE(toggle.intersects(play));
        EXPECT_GE(std::min(toggle.width(), toggle.height()), 48) << "96 view units at half size";
        for (std::size_t j = i + 1; j < toggles.size(); ++j)
            EXPECT_FALSE(toggle.intersects(toggles[j])) << j;
        if (i == 0) {
            EXPECT_GT(ShareOf(shot, toggle.adjusted(4, 4, -4, -4), QColor("#ef8354"), 30), 0.5)
                << "the chosen cut is filled";
        } else {
            EXPECT_LT(Distance(shot.pixelColor(toggle.left() + 1, toggle.center().y()), QColor("#8d99ae")), 40)
                << "a cut to choose is framed";
        }
    }
    EXPECT_EQ(rows.size(), 2u);
}
