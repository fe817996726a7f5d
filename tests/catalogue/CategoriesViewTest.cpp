#include "catalogue/CategoriesScreen.h"

#include "catalogue/category/CategoryView.h"

#include "jigsaw/records/JigsawData.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "requests/DownloadPictureRequest.h"
#include "services/dialogs/ButtonColor.h"
#include "services/dialogs/MessageDialog.h"
#include "services/dialogs/MessageDialogArgument.h"
#include "views/core/ViewBridge.h"
#include "views/core/ViewBuilder.h"
#include "views/core/ViewObserver.h"

#include <QDirIterator>

#include <string>
#include <vector>

namespace {

class CategoriesViewTest : public CategoriesScreenTest {};

// Counts the openings of the category screen and keeps the last one's category.
class CategoryOpenings : public ViewObserver {
public:
    CategoryOpenings() { Views::Bridge()->AddObserver(this); }
    ~CategoryOpenings() override
    {
        if (Views::Bridge())
            Views::Bridge()->RemoveObserver(this);
    }
    void OnAddView(ViewBuilder& builder) override
    {
        if (builder.fullName != QString::fromUtf8(CategoryView::kViewName))
            return;
        ++count;
        if (const auto* category = dynamic_cast<const CategoryConfig*>(builder.addArgument.get()))
            lastId = category->id;
    }
    void OnRemoveView(ViewBuilder&) override {}

    int count = 0;
    QString lastId;
};

// Entries become ready one at a time, at least the screen's delay apart, in
// catalogue order; one whose picture cannot be had stays transparent and
// holds up nothing after it.
TEST_F(CategoriesViewTest, EntriesFadeInOneAfterAnotherAndAMissingPictureLeavesItsEntryTransparent)
{
    AddCategory(QStringLiteral("Birds"), 2);
    AddCategory(QStringLiteral("Boats"), 2).icon = QStringLiteral("Categories/boats/none.jpg");
    AddCategory(QStringLiteral("Trees"), 2);
    CategoriesView* view = Open();
    ASSERT_TRUE(view);
    ASSERT_GT(view->delayAppear(), 0.0f);

    std::vector<float> shownAt(3, -1.0f);
    const auto note = [&] {
        for (int index = 0; index < 3; ++index)
            if (shownAt[std::size_t(index)] < 0 && Entry(index) && Entry(index)->opacity() > 0)
                shownAt[std::size_t(index)] = Time();
    };
    // Pictures are read on workers: real time passes too.
    ASSERT_TRUE(WaitFor([&] {
        note();
        return shownAt[2] >= 0;
    }));
    RunFor(1.0f);
    note();
    EXPECT_GT(shownAt[0], 0.0f);
    EXPECT_LT(shownAt[1], 0.0f) << "no picture, no entry";
    EXPECT_FLOAT_EQ(Entry(1)->opacity(), 0.0f);
    EXPECT_GE(shownAt[2] - shownAt[0], view->delayAppear()) << "paced, even past the missing picture";
    EXPECT_EQ(Text(Entry(0), "NameLabel"), QStringLiteral("Birds"));
    EXPECT_EQ(Text(Entry(2), "NumberPuzzleLabel"), QStringLiteral("2"));
    EXPECT_TRUE(Views::FindView<CategoriesView>()->Items()[2]->appear);
}

// A built-in category only opens the category screen, with the entry's
// category as its argument; a double tap on its picture opens it once.
TEST_F(CategoriesViewTest, TappingABuiltInCategoryOpensItOnceAndDownloadsNothing)
{
    const CategoryConfig& category = AddCategory(QStringLiteral("Birds"), 3);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitShown(0));
    RunFor(1.5f);
    CategoryItemView* entry = Entry(0);
    ASSERT_TRUE(entry->AppearAnim());
    EXPECT_EQ(entry->AppearAnim()->config->id, category.id);
    EXPECT_EQ(entry->AppearAnim()->config->NumberPuzzles(), 3);

    const CategoryOpenings openings;
    const QPointF centre = CentreOf(entry, "CategoryPicture");
    finger->Click(centre);
    Step();
    finger->Click(centre);
    RunFor(1.0f);
    EXPECT_EQ(openings.count, 1);
    EXPECT_EQ(openings.lastId, category.id);
    // The category screen's thumbnails may ask the server by now; the category itself is not downloaded.
    for (const PuzzleConfig& puzzle : category.puzzles)
        EXPECT_FALSE(Caching::Contains(DownloadPictureRequest::Key(puzzle.image))) << puzzle.image.toStdString();
}

// The back key asks whether to quit: no title, a red "Exit" first and a blue
// "Keep playing" that only closes the question; a second back press while it
// shows opens no second one.
TEST_F(CategoriesViewTest, TheBackKeyAsksWhetherToQuit)
{
    AddCategory(QStringLiteral("Birds"), 1);
    CategoriesView* view = Open();
    ASSERT_TRUE(view);
    RunFor(0.5f);

    TapKey(QuickWindow(), Qt::Key_Escape);
    ASSERT_TRUE(StepUntil([] { return Views::FindView<MessageDialog>(); }));
    RunFor(0.5f);
    TapKey(QuickWindow(), Qt::Key_Escape);
    RunFor(0.5f);
    MessageDialog* dialog = Views::FindView<MessageDialog>();
    ASSERT_TRUE(dialog);
    const auto question = std::dynamic_pointer_cast<MessageDialogArgument>(Views::FindBuilder(dialog)->addArgument);
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->title.isEmpty());
    EXPECT_EQ(question->content, QStringLiteral("Are you sure you want to quit the game?"));
    ASSERT_EQ(question->buttons.size(), 2u);
    EXPECT_EQ(question->buttons[0].text, QStringLiteral("Exit"));
    EXPECT_EQ(question->buttons[0].color, ButtonColor::Red);
    EXPECT_TRUE(question->buttons[0].action);
    EXPECT_EQ(question->buttons[1].text, QStringLiteral("Keep playing"));
    EXPECT_EQ(question->buttons[1].color, ButtonColor::Blue);
    EXPECT_FALSE(question->buttons[1].action);
    EXPECT_EQ(Views::FindView<CategoriesView>(), view);
    int open = 0;
    for (MessageDialog* shown : Root()->findChildren<MessageDialog*>())
        if (Views::FindBuilder(shown))
            ++open;
    EXPECT_EQ(open, 1);
}

struct CompletionCase {
    const char* name;
    int puzzles;
    int completed;
    const char* label;
    bool completedLook;
};

class CategoriesCompletionTest : public CategoriesScreenTest, public testing::WithParamInterface<CompletionCase> {};

// The completion bar animates to the share of puzzles completed at least once,
// truncated to a whole percentage; a fully completed category switches to the
// completed look after one more pause; a category without puzzles shows 0 %.
TEST_P(CategoriesCompletionTest, ShowsTheShareOfPuzzlesCompleted)
{
    const CompletionCase& test = GetParam();
    const CategoryConfig& category = AddCategory(QStringLiteral("Birds"), test.puzzles);
    JigsawData* record = Database::Find<JigsawData>();
    ASSERT_TRUE(record);
    for (int i = 0; i < test.completed; ++i)
        record->FindOrCreate(category.puzzles[std::size_t(i)].id()).numberCompleted = 1 + i;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitShown(0));
    CategoryItemView* entry = Entry(0);
    ProcessView* completion = Widget(entry, "Completion");
    ASSERT_TRUE(completion);

    RunFor(1.05f); // the completion animation
    QQuickItem* processing = completion->rootProcessing();
    QQuickItem* completed = completion->rootCompleted();
    EXPECT_EQ(completion->percentLabel()->property("text").toString(), QString::fromUtf8(test.label));
    EXPECT_TRUE(processing->isVisible()) << "in progress until the pause has passed";

    RunFor(1.05f);
    EXPECT_EQ(completed->isVisible(), test.completedLook);
    EXPECT_EQ(processing->isVisible(), !test.completedLook);
    EXPECT_EQ(completion->percentLabel()->property("text").toString(), QString::fromUtf8(test.label));
}

INSTANTIATE_TEST_SUITE_P(Shares, CategoriesCompletionTest,
    testing::Values(CompletionCase{"SevenOfNine", 9, 7, "77%", false}, CompletionCase{"NineOfNine", 9, 9, "100%", true},
        CompletionCase{"NoneOfFour", 4, 0, "0%", false}, CompletionCase{"NoPuzzles", 0, 0, "0%", false}),
    [](const testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

struct ControlsCase {
    const char* name;
    bool builtIn;
    bool silent;
    int downloaded; // of 3 pictures
    bool controls;
    bool button;
    bool downloadsAtOnce;
};

class CategoriesControlsTest : public CategoriesScreenTest, public testing::WithParamInterface<ControlsCase> {};

// Download controls show only for a category that is neither built in nor on
// the device; a silent one downloads as soon as it has faded in, without a button.
TEST_P(CategoriesControlsTest, DownloadControlsFollowWhereThePicturesAre)
{
    const ControlsCase& test = GetParam();
    const CategoryConfig& category = AddCategory(QStringLiteral("Birds"), 3, test.builtIn, test.silent);
    PutDownloaded(category, test.downloaded);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitShown(0));
    Step();
    CategoryItemView* entry = Entry(0);
    QQuickItem* group = Part(entry, "DownloadGroup");
    ASSERT_TRUE(group);
    EXPECT_EQ(CanvasAlpha(group) == 1.0f, test.controls);
    EXPECT_EQ(Interactable(group), test.controls);
    EXPECT_EQ(BlocksRaycasts(group), test.controls);
    EXPECT_EQ(Part(entry, "DownloadButton")->isVisible(), test.button);
    EXPECT_EQ(Part(entry, "DownloadProgress")->isVisible(), test.downloadsAtOnce);

    ASSERT_TRUE(WaitFor([&] { return !test.downloadsAtOnce || CategoryItemView::DownloadedContent(category); }));
    RunFor(2.0f);
    int asked = 0;
    for (const PuzzleConfig& puzzle : category.puzzles)
        asked += Server().Count(ServerPath(puzzle.image));
    EXPECT_EQ(asked, test.downloadsAtOnce ? 3 - test.downloaded : 0);
    EXPECT_FALSE(Part(entry, "DownloadButton")->isVisible() && test.silent) << "a silent category never shows a button";
    if (test.downloadsAtOnce) {
        EXPECT_FLOAT_EQ(CanvasAlpha(group), 0.0f) << "hidden once the pictures are there";
        EXPECT_FALSE(BlocksRaycasts(group));
    }
}

INSTANTIATE_TEST_SUITE_P(Categories, CategoriesControlsTest,
    testing::Values(ControlsCase{"BuiltIn", true, false, 0, false, true, false},
        ControlsCase{"BuiltInSilent", true, true, 0, false, false, false},
        ControlsCase{"ToDownload", false, false, 1, true, true, false},
        ControlsCase{"AllDownloaded", false, false, 3, false, true, false},
        ControlsCase{"Silent", false, true, 0, true, false, true},
        ControlsCase{"SilentAllDownloaded", false, true, 3, false, false, false}),
    [](const testing::TestParamInfo<ControlsCase>& info) { return std::string(info.param.name); });

// With 3 of 10 pictures on the device the bar goes to 0.3 at the first update,
// then one tenth for each file that arrives; the rest never travels again.
TEST_F(CategoriesViewTest, DownloadProgressStartsAtWhatIsThereAndRisesATenthAFile)
{
    const CategoryConfig& category = AddCategory(QStringLiteral("Birds"), 10, false);
    PutDownloaded(category, 3);
    Assets().timeoutSeconds = 30; // held files wait for the test, not for a time-out
    for (int i = 3; i < 10; ++i)
        Server().SetBehaviour(ServerPath(category.puzzles[std::size_t(i)].image), ContentServer::Behaviour::Held);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitShown(0));
    Step();
    CategoryItemView* entry = Entry(0);
    ProcessView* progress = Widget(entry, "DownloadProgress");
    ASSERT_TRUE(progress);
    const float interval = entry->property("intervalUpdate").toFloat();

    finger->Click(CentreOf(entry, "DownloadButton"));
    Step();
    EXPECT_FALSE(Part(entry, "DownloadButton")->isVisible());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_LT(progress->Percent(), 0.3f);
    // The client keeps six transfers to one server open; the seventh waits its turn.
    ASSERT_TRUE(WaitFor([&] { return Server().Count(ServerPath(category.puzzles[8].image)) == 1; }));
    RunFor(interval + 0.05f);
    EXPECT_FLOAT_EQ(progress->Percent(), 0.3f);

    for (int i = 3; i < 10; ++i) {
        const QString& uri = category.puzzles[std::size_t(i)].image;
        Server().Release(ServerPath(uri));
        ASSERT_TRUE(WaitFor([&] { return AssetLocation::Downloaded(uri); })) << uri.toStdString();
        RunFor(2 * interval + 0.05f);
        if (i < 9) {
            EXPECT_NEAR(progress->Percent(), 0.1f * float(i + 1), 1e-5f) << uri.toStdString();
        }
    }
    EXPECT_TRUE(progress->rootCompleted()->isVisible() || CanvasAlpha(Part(entry, "DownloadGroup")) == 0.0f);
    RunFor(interval + 0.05f);
    EXPECT_FLOAT_EQ(CanvasAlpha(Part(entry, "DownloadGroup")), 0.0f);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Server().Count(ServerPath(category.puzzles[std::size_t(i)].image)), i < 3 ? 0 : 1);
}

// Every file under `folder`, relative to it.
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// With the server down nothing counts and no message shows; the progress stays
// at what was there. A later tap with the server up asks only for the missing files.
TEST_F(CategoriesViewTest, AFailedDownloadKeepsItsProgressAndALaterTapFetchesOnlyWhatIsMissing)
{
    const CategoryConfig& category = AddCategory(QStringLiteral("Birds"), 4, false);
    PutDownloaded(category, 1);
    const QString running = Assets().remoteUrl;
    {
        ContentServer closed(QDir::tempPath());
        ASSERT_TRUE(closed.Start());
        Assets().remoteUrl = closed.BaseUrl() + u'/';
    } // nothing listens there any more
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitShown(0));
    Step();
    CategoryItemView* entry = Entry(0);
    ProcessView* progress = Widget(entry, "DownloadProgress");

    const CategoryOpenings openings;
    finger->Click(CentreOf(entry, "DownloadButton"));
    RunFor(3.0f);
    ASSERT_TRUE(WaitFor([&] { return !Caching::Contains(DownloadPictureRequest::Key(category.puzzles[3].image)); }));
    RunFor(1.0f);
    EXPECT_NEAR(progress->Percent(), 0.25f, 1e-5f);
    EXPECT_TRUE(progress->rootProcessing()->isVisible());
    EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList{QStringLiteral("Categories/birds/01.jpg")});
    EXPECT_TRUE(CategoryItemView::ShouldDownLoad(category));
    EXPECT_FALSE(Views::FindView<MessageDialog>()) << "no message";

    Assets().remoteUrl = running;
    finger->Click(CentreOf(entry, "NameLabel"));
    ASSERT_TRUE(WaitFor([&] { return CategoryItemView::DownloadedContent(category); }));
    EXPECT_EQ(Server().Count(ServerPath(category.puzzles[0].image)), 0);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Server().Count(ServerPath(category.puzzles[std::size_t(i)].image)), 1);
    EXPECT_TRUE(WaitFor([&] { return openings.count == 1; }))
        << "the tap on the entry opens the category, the download button does not";
}

// A silent category whose download failed starts again when the screen is
// opened anew, and asks only for the files still missing.
TEST_F(CategoriesViewTest, ASilentDownloadThatFailedStartsAgainOnReopeningForTheMissingFilesOnly)
{
    const CategoryConfig& category = AddCategory(QStringLiteral("Birds"), 3, false, true);
    PutDownloaded(category, 1);
    Server().SetBehaviour(ServerPath(category.puzzles[2].image), ContentServer::Behaviour::ServerError);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitShown(0));
    ASSERT_TRUE(WaitFor([&] {
        return AssetLocation::Downloaded(category.puzzles[1].image)
            && Server().Count(ServerPath(category.puzzles[2].image)) == 1
            && !Caching::Contains(DownloadPictureRequest::Key(category.puzzles[2].image));
    }));
    RunFor(1.5f);
    EXPECT_NEAR(Widget(Entry(0), "DownloadProgress")->Percent(), 2.0f / 3.0f, 1e-5f);
    EXPECT_TRUE(Part(Entry(0), "DownloadProgress")->isVisible());

    Views::FindView<CategoriesView>()->CloseDefault();
    ASSERT_TRUE(StepUntil([] { return !Views::FindView<CategoriesView>(); }));
    Server().SetBehaviour(ServerPath(category.puzzles[2].image), ContentServer::Behaviour::Serve);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitFor([&] { return CategoryItemView::DownloadedContent(category); }));
    EXPECT_EQ(Server().Count(ServerPath(category.puzzles[0].image)), 0);
    EXPECT_EQ(Server().Count(ServerPath(category.puzzles[1].image)), 1);
    EXPECT_EQ(Server().Count(ServerPath(category.puzzles[2].image)), 2);
}

// A server that answers a picture with an error page under a success status
// leaves no file that would count as downloaded; the entry keeps its controls.
TEST_F(CategoriesViewTest, AnErrorPageServedAsAPictureIsNotKept)
{
    const CategoryConfig& category = AddCategory(QStringLiteral("Birds"), 2, false);
    PutDownloaded(category, 1);
    const QString& uri = category.puzzles[1].image;
    PutOnServer(uri, "<html><body>Sorry, something went wrong</body></html>");
    ASSERT_TRUE(Open());
    ASSERT_TRUE(WaitShown(0));
    Step();
    CategoryItemView* entry = Entry(0);

    finger->Click(CentreOf(entry, "DownloadButton"));
    ASSERT_TRUE(WaitFor(
        [&] { return Server().Count(ServerPath(uri)) == 1 && !Caching::Contains(DownloadPictureRequest::Key(uri)); }));
    RunFor(1.0f);
    EXPECT_FALSE(AssetLocation::Downloaded(uri));
    EXPECT_EQ(FilesUnder(DownloadFolder()), QStringList{QStringLiteral("Categories/birds/01.jpg")});
    EXPECT_NEAR(Widget(entry, "DownloadProgress")->Percent(), 0.5f, 1e-5f);
    EXPECT_TRUE(CategoryItemView::ShouldDownLoad(category));
}

} // namespace
