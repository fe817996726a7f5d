/*
 * Drives the category screen with simulated frames, finger taps and a key press, and checks its
 * rows, locks, progress, thumbnail fades, dialogs and way back. The CategoryViewTest cases fill
 * the test catalogue and the records first and open the screen afterwards, because the screen is
 * handed a copy of the category made at that moment. Thumbnails are looked up by the index they
 * show, since the scrolling list recycles its rows. The last test uses the shipped catalogue
 * instead and follows one puzzle from its thumbnail through the new game dialog to the play
 * screen.
 */
#include "catalogue/CatalogueScreens.h"

#include "catalogue/category/CategoryView.h"
#include "catalogue/category/PuzzleItemView.h"
#include "catalogue/newgame/NewGameDialog.h"
#include "catalogue/widgets/ListRowItem.h"
#include "catalogue/widgets/ProcessView.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RecyclingList.h"

#include <map>

namespace {

const QString kCategoryView = QString::fromUtf8(CategoryView::kViewName);
const QString kNewGameDialog = QString::fromUtf8(NewGameDialog::kViewName);

// The category screen opened with the test category, as the categories screen opens it.
class CategoryViewTest : public CatalogueScreenTest {
protected:
    // Puzzles, flags and names must be set before this call: the screen gets a copy of the
    // catalogue's first category, so later edits to the catalogue do not reach that copy. Gives
    // null when the opened view is not a CategoryView, hence the assertion after each call.
    CategoryView* Open()
    {
        builder = OpenAndSettle(kCategoryView, std::make_shared<CategoryConfig>(catalogue.items.front()));
        return qobject_cast<CategoryView*>(builder->view.data());
    }

    // Steps until every thumbnail in view has been fully shown once.
    void SettleThumbnails(CategoryView* view)
    {
        // The cells are fetched again on each poll, as the list may still be filling. An empty
        // list has to count as not settled, because all_of over nothing is true.
        EXPECT_TRUE(WaitFor([view] {
            const std::vector<PuzzleItemView*> cells = Cells(view);
            return !cells.empty() && std::all_of(cells.begin(), cells.end(), [view](PuzzleItemView* cell) {
                // A row holds two cells, so five puzzles leave a sixth cell with index 5 and no
                // entry behind it. The bound is tested first, which keeps the lookup in Items()
                // within range.
                return cell->index() >= view->numberPuzzles() || view->Items()[std::size_t(cell->index())]->appeared;
            });
        }));
    }

    // The live thumbnails of the rows in view, by the entry they show. The rows
    // lay them out as the window's polish pass does before a frame is drawn.
    static std::vector<PuzzleItemView*> Cells(CategoryView* view)
    {
        std::vector<PuzzleItemView*> cells;
        for (QQuickItem* row : view->scrollView()->Items()) {
            auto* rowItem = qobject_cast<ListRowItem*>(row);
            // A row that is not active is not on show. Counting its cells could let a recycled row
            // answer for an index it no longer displays.
            if (!rowItem || !ActiveSelf(rowItem))
                continue;
            rowItem->anchor()->ensurePolished();
            for (QQuickItem* item : rowItem->Items())
                cells.push_back(qobject_cast<PuzzleItemView*>(item));
        }
        // The list's item order need not be the order on screen, so the cells are sorted by the
        // index they show.
        std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
        return cells;
    }

    // Null when no row in view shows the index; the scrolling test relies on that to see that a
    // row has gone.
    static PuzzleItemView* Cell(CategoryView* view, int index)
    {
        for (PuzzleItemView* cell : Cells(view))
            if (cell->index() == index)
                return cell;
        return nullptr;
    }

    // The finger works in the root item's coordinates. The cell must have been laid out already,
    // which Cells() sees to.
    QPointF CentreOfCell(PuzzleItemView* cell) const
    {
        return cell->mapToItem(Root(), QPointF(cell->width() / 2, cell->height() / 2));
    }

    // Held by the fixture so that the builder outlives Open(). A second Open() in the same test
    // replaces it.
    ViewBuilderPtr builder;
};

// The row count is half the puzzle count rounded up: 5 puzzles need 3 rows.
struct RowsCase {
    const char* name;
    int puzzles;
    int rows;
};

class CategoryRowsTest : public CategoryViewTest, public testing::WithParamInterface<RowsCase> {};

TEST_P(CategoryRowsTest, PuzzlesFillTwoARowAndTheCellPastTheLastIsHidden)
{
    AddCategory(GetParam().puzzles);
    // The capture starts before the screen opens, so errors logged while it is being built are
    // caught too.
    const LogCapture log;
    CategoryView* view = Open();
    ASSERT_TRUE(view);
    SettleThumbnails(view);

    EXPECT_EQ(view->numberRow(), GetParam().rows);
    EXPECT_EQ(view->scrollView()->count(), GetParam().rows);
    const std::vector<PuzzleItemView*> cells = Cells(view);
    // The spare cell exists but is hidden: 5 puzzles give 3 rows and 6 cells, of which index 5
    // must be inactive.
    ASSERT_EQ(int(cells.size()), 2 * GetParam().rows);
    for (PuzzleItemView* cell : cells) {
        const bool shown = cell->index() < GetParam().puzzles;
        EXPECT_EQ(ActiveSelf(cell), shown) << cell->index();
        if (shown) {
            // Compares addresses, not contents: the cell must point into the view's own category
            // rather than hold a copy of the puzzle.
            EXPECT_EQ(cell->puzzleConfig(), &view->categoryConfig()->puzzles[std::size_t(cell->index())]);
        }
    }
    EXPECT_EQ(log.Texts(LogLevel::Error).join(u'\n').toStdString(), "");
}

// One and Five end in a half-filled row, Two and Six in a full one.
INSTANTIATE_TEST_SUITE_P(Counts, CategoryRowsTest,
    testing::Values(RowsCase{"One", 1, 1}, RowsCase{"Two", 2, 1}, RowsCase{"Five", 5, 3}, RowsCase{"Six", 6, 3}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

// Flags and completions laid out so that each puzzle shows one side of the lock rule.
TEST_F(CategoryViewTest, LocksFollowTheFlagAndThePreviousPuzzlesCompletion)
{
    // A reference into the catalogue, so the flags set through it below are in place when Open()
    // copies the category.
    CategoryConfig& category = AddCategory(5);
    struct Case {
        const char* what;
        bool flag;
        bool completed;
        bool locked;
    };
    const Case cases[] = {
        {"the first puzzle, though flagged", true, false, false},
        {"not flagged, previous never completed", false, false, false},
        {"flagged, previous never completed", true, true, true},
        {"flagged, previous completed", true, false, false},
        {"flagged, previous open but never completed", true, false, true},
    };
    // A lock depends on the entry before it. Puzzle 2 is completed yet locked, since puzzle 1 is
    // not completed; that same completion opens puzzle 3; puzzle 3 is open but not completed, so
    // puzzle 4 stays locked.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        category.puzzles[i].locked = cases[i].flag;
        if (cases[i].completed)
            Record().FindOrCreate(category.puzzles[i].id()).numberCompleted = 1;
    }
    CategoryView* view = Open();
    ASSERT_TRUE(view);
    SettleThumbnails(view);

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        PuzzleItemView* cell = Cell(view, i);
        ASSERT_TRUE(cell) << c.what;
        EXPECT_EQ(ActiveSelf(cell->rootLocked()), c.locked) << c.what;
        EXPECT_EQ(ActiveSelf(cell->rootUnlocked()), !c.locked) << c.what;

        RunFor(0.6f); // past the thumbnails' tap guard
        finger->Click(CentreOfCell(cell));
        // Gives a dialog time to open. Without the wait, finding no dialog behind a locked puzzle
        // would prove nothing.
        RunFor(0.5f);
        const std::vector<ViewBuilderPtr> dialogs = OpenBuilders(kNewGameDialog);
        ASSERT_EQ(dialogs.size(), c.locked ? 0u : 1u) << c.what;
        if (dialogs.empty())
            continue;
        auto* dialog = qobject_cast<NewGameDialog*>(dialogs.front()->view.data());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->argument()->puzzleId, category.puzzles[std::size_t(i)].id()) << c.what;
        // The category screen opens the dialog without callbacks of its own.
        EXPECT_FALSE(dialog->argument()->onPlay);
        EXPECT_FALSE(dialog->argument()->onCancel);
        dialog->OnClickClose();
        // The closed dialog must be gone before the next tap, or it would be counted among the
        // next puzzle's dialogs.
        ASSERT_TRUE(StepUntil([] { return OpenBuilders(kNewGameDialog).empty(); })) << c.what;
    }
}

TEST_F(CategoryViewTest, ProgressShowsAGameInProgressBeforeAnEarlierCompletion)
{
    AddCategory(4);
    struct Case {
        const char* what;
        bool completed;
        int onBoard; // -1: no game in progress
        float percent;
        bool completedLook;
    };
    // The fractions are those of a 36-piece board: 9 / 36 = 0.25 and 27 / 36 = 0.75. In the last
    // case the saved game wins over the completion, so the thumbnail shows 0.75 and not the
    // completed look.
    const Case cases[] = {
        {"never played", false, -1, 0.0f, false},
        {"completed", true, -1, 1.0f, true},
        {"in progress", false, 9, 0.25f, false},
        {"completed and played again", true, 27, 0.75f, false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString id = Puzzle(int(i)).id();
        // FindOrCreate makes an entry even for zero completions, so "never played" here means a
        // record entry with a count of 0 and no save.
        Record().FindOrCreate(id).numberCompleted = cases[i].completed ? 1 : 0;
        if (cases[i].onBoard >= 0)
            SaveGame(id, cases[i].onBoard);
    }
    CategoryView* view = Open();
    ASSERT_TRUE(view);
    SettleThumbnails(view);

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case& c = cases[i];
        ProcessView* progress = Cell(view, i)->processView();
        EXPECT_FLOAT_EQ(progress->Percent(), c.percent) << c.what;
        EXPECT_EQ(ActiveSelf(progress->rootCompleted()), c.completedLook) << c.what;
        EXPECT_EQ(ActiveSelf(progress->rootProcessing()), !c.completedLook) << c.what;
    }
}

TEST_F(CategoryViewTest, ThumbnailsFadeInOnceAndShowAtOnceWhenScrolledBack)
{
    // Twelve puzzles make six rows, enough for the first row to leave the view when the list is
    // scrolled to its end.
    AddCategory(12);
    catalogue.items.front().puzzles[1].name.clear();
    const LogCapture log;
    CategoryView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->headerLabel()->property("text").toString(), QStringLiteral("Tests"));

    // First appearance: transparent until the picture is in, then a fade.
    PuzzleItemView* first = Cell(view, 0);
    ASSERT_TRUE(first);
    // The wait ends at the first step where the thumbnail is no longer transparent, which catches
    // the fade before it is complete. A picture shown at once would already have an alpha of 1
    // here.
    ASSERT_TRUE(WaitFor([first] { return CanvasAlpha(first) > 0; }));
    EXPECT_LT(CanvasAlpha(first), 1.0f) << "fading in";
    SettleThumbnails(view);
    EXPECT_FLOAT_EQ(CanvasAlpha(first), 1.0f);
    EXPECT_TRUE(ActiveSelf(Cell(view, 0)->frameName()));
    EXPECT_FALSE(ActiveSelf(Cell(view, 1)->frameName())) << "an empty name hides its frame";

    view->scrollView()->ScrollTo(view->scrollView()->MaxPosition());
    Step();
    ASSERT_FALSE(Cell(view, 0)) << "the first row has been recycled";
    view->scrollView()->ScrollTo(0);
    Step();
    // Looked up again rather than reusing `first`, because after recycling another cell may show
    // index 0. A single step has passed since scrolling back, so a restarted fade would still be
    // below full alpha.
    PuzzleItemView* back = Cell(view, 0);
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(CanvasAlpha(back), 1.0f) << "seen before: no second fade";
    EXPECT_EQ(back->puzzleConfig(), &view->categoryConfig()->puzzles[0]);
    EXPECT_EQ(log.Texts(LogLevel::Error).join(u'\n').toStdString(), "");
}

TEST_F(CategoryViewTest, ThumbnailsBecomeReadyAtTheScreensPace)
{
    AddCategory(6);
    // Adds the view directly instead of through Open(), which would settle the screen and run past
    // the moments to be timed.
    const ViewBuilderPtr opening
        = Views::AddView(kCategoryView, std::make_shared<CategoryConfig>(catalogue.items.front()));
    std::map<int, double> readyAt;
    for (int frame = 0; frame < 120 && readyAt.size() < 6; ++frame) {
        Step();
        auto* view = qobject_cast<CategoryView*>(opening->view.data());
        // The view may not exist in the first frames, so it is tested before its entries are read.
        // The count() check keeps the first frame in which an entry was ready; later frames do not
        // overwrite it.
        for (int i = 0; view && i < int(view->Items().size()); ++i)
            if (view->Items()[std::size_t(i)]->appear && !readyAt.count(i))
                readyAt[i] = Loop().Clock().PreciseTime();
    }
    ASSERT_EQ(readyAt.size(), 6u);
    // More than the delay apart, and ready in the first frame past it.
    const double delay = 0.1;
    // At 60 frames a second the gap must lie between 0.1 s and 0.125 s: 6 or 7 frames pass, 8
    // frames (0.133 s) fail. The 1e-6 absorbs rounding when the gap is exactly six frames.
    for (int i = 1; i < 6; ++i) {
        EXPECT_GT(readyAt[i] - readyAt[i - 1], delay - 1e-6) << i;
        EXPECT_LT(readyAt[i] - readyAt[i - 1], delay + 1.5 / 60) << i;
    }
}

TEST_F(CategoryViewTest, TwoQuickTapsOnAThumbnailOpenOneDialog)
{
    AddCategory(2);
    CategoryView* view = Open();
    ASSERT_TRUE(view);
    SettleThumbnails(view);
    const QPointF centre = CentreOfCell(Cell(view, 0));
    finger->Click(centre);
    // A single frame separates the taps. The half second afterwards gives a second dialog time to
    // appear if the second tap had opened one.
    Step();
    finger->Click(centre);
    RunFor(0.5f);
    EXPECT_EQ(OpenBuilders(kNewGameDialog).size(), 1u);
}

TEST_F(CategoryViewTest, BackButtonAndBackKeyReturnToTheCategoriesScreen)
{
    AddCategory(2);
    // Both ways back run in one test, the screen being opened afresh for each.
    for (const bool key : {false, true}) {
        CategoryView* view = Open();
        ASSERT_TRUE(view);
        RunFor(0.6f);
        if (key)
            TapKey(QuickWindow(), Qt::Key_Escape);
        else
            finger->Click(CentreOf(view, "BackButton"));
        ASSERT_TRUE(StepUntil([] { return !OpenBuilders(QStringLiteral("Games.CategoriesView")).empty(); }))
            << (key ? "key" : "button");
        EXPECT_TRUE(OpenBuilders(kCategoryView).empty()) << "one screen at a time";
    }
}

} // namespace

namespace {

// The shipped catalogue and content, whatever they hold: the first built-in
// category is played from its first thumbnail to a cut board, with no server.
class ShippedCategoryTest : public ShippedGameTest {};

TEST_F(ShippedCategoryTest, TheFirstBuiltInPuzzlePlaysFromItsThumbnailToACutBoard)
{
    LoadRecords();
    const CategoriesConfig* shipped = CategoriesConfig::Current();
    ASSERT_TRUE(shipped);
    // Takes the first category that is built in and has puzzles, so the test depends on no
    // particular name or id in the shipped catalogue.
    const auto builtIn = std::find_if(shipped->Items().begin(), shipped->Items().end(),
        [](const CategoryConfig& category) { return category.builtIn && !category.puzzles.empty(); });
    ASSERT_NE(builtIn, shipped->Items().end());
    const PuzzleConfig& first = builtIn->puzzles.front();

    const ViewBuilderPtr screen = Views::AddView(kCategoryView, std::make_shared<CategoryConfig>(*builtIn));
    // Waits for the opening to finish as well as for the first thumbnail, so that the tap does not
    // land on a screen still coming in.
    ASSERT_TRUE(WaitFor([&] {
        auto* view = qobject_cast<CategoryView*>(screen->view.data());
        return view && !screen->adding.IsRunning() && !view->Items().empty() && view->Items().front()->appeared;
    }));
    auto* view = qobject_cast<CategoryView*>(screen->view.data());
    PuzzleItemView* cell = nullptr;
    // Row 0 is found by its index, not by its place in the list, and its first item is the first
    // puzzle's thumbnail. Polishing lays the row out, so that the tap position below is right.
    for (QQuickItem* row : view->scrollView()->Items())
        if (auto* rowItem = qobject_cast<ListRowItem*>(row); rowItem && rowItem->index() == 0) {
            rowItem->anchor()->ensurePolished();
            cell = qobject_cast<PuzzleItemView*>(rowItem->Items().front());
        }
    ASSERT_TRUE(cell);
    finger->Click(cell->mapToItem(Root(), QPointF(cell->width() / 2, cell->height() / 2)));

    ViewBuilderPtr dialogBuilder;
    // The builder is looked up on each poll, as the dialog does not exist right after the tap.
    // CanPlay() must hold before the play button is tapped.
    ASSERT_TRUE(WaitFor([&] {
        dialogBuilder = Views::FindBuilder(kNewGameDialog);
        auto* dialog = dialogBuilder ? qobject_cast<NewGameDialog*>(dialogBuilder->view.data()) : nullptr;
        return dialog && !dialogBuilder->adding.IsRunning() && dialog->CanPlay();
    }));
    auto* dialog = qobject_cast<NewGameDialog*>(dialogBuilder->view.data());
    EXPECT_TRUE(dialog->findChild<SpriteImage*>(QStringLiteral("Picture"))->GetSprite());
    RunFor(0.6f);
    finger->Click(CentreOf(dialog, "PlayButton"));

    ViewBuilderPtr play;
    ASSERT_TRUE(WaitFor([&] {
        play = Views::FindBuilder(QStringLiteral("Jigsaw.JigsawView"));
        return play && play->view && !play->adding.IsRunning();
    }));
    RunFor(1.0f);
    auto* board = qobject_cast<JigsawView*>(play->view.data());
    ASSERT_TRUE(board);
    EXPECT_EQ(board->Model->puzzle, first.id());
    // No pattern was chosen in the dialog, so the board must have the puzzle's default one.
    EXPECT_EQ(board->Model->pattern, first.defaultPattern);
    EXPECT_EQ(board->TotalPieces(), board->Model->number * board->Model->number);
    // Without this a board that was never cut would pass the check above as 0 = 0 x 0.
    EXPECT_GT(board->TotalPieces(), 0);
    EXPECT_FALSE(Views::FindBuilder(kCategoryView)) << "the play screen took the screen's place";
}

} // namespace
