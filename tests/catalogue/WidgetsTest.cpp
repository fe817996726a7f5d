/*
 * Checks the catalogue's small widgets on one test layout: the progress bar, list rows with their
 * wrapped items, the image loader and the spinning item. The fixture builds the layout under the
 * root and steps one frame, and each test then finds its widget by object name. Picture tests must
 * add the runner and caching before they load, and use WaitFor, because reads finish on pool
 * threads.
 */
#include "support/GameTest.h"

#include "catalogue/widgets/AutoRotation.h"
#include "catalogue/widgets/ImageLoader.h"
#include "catalogue/widgets/ListItemWrapper.h"
#include "catalogue/widgets/ListRowItem.h"
#include "catalogue/widgets/ProcessView.h"
#include "platform/render/SpriteImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RecyclingList.h"
#include "requests/TextureRequest.h"
#include "requests/TextureSize.h"

#include <QElapsedTimer>
#include <QThreadPool>

#include <functional>

class WidgetsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        QString error;
        layout_ = Scene::Instantiate(QStringLiteral("Test/List/Widgets"), Root(), &error);
        ASSERT_NE(layout_, nullptr) << error.toStdString();
        Step();
    }

    template <class T = QQuickItem>
    T* Find(const char* name)
    {
        return layout_->findChild<T*>(QString::fromUtf8(name));
    }

    QString LabelText() { return Find<ProcessView>("progress")->percentLabel()->property("text").toString(); }
    // Exactly one of the two looks must be active. The check runs on each call, so a state with
    // both or neither fails wherever it is met.
    bool InProgressLook()
    {
        auto* view = Find<ProcessView>("progress");
        EXPECT_NE(ActiveSelf(view->rootProcessing()), ActiveSelf(view->rootCompleted()));
        return ActiveSelf(view->rootProcessing());
    }

    // Steps frames (letting file reads on pool threads hand back) until `done`; false after five seconds.
    bool WaitFor(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 5000)
                return false;
            // Blocks for at most 10 ms per round, so frames keep stepping while a read is still
            // under way.
            QThreadPool::globalInstance()->waitForDone(10);
            Step();
        }
        return true;
    }

    QQuickItem* layout_ = nullptr;
};

TEST_F(WidgetsTest, ProgressShowsTheTruncatedPercentageAndFill)
{
    auto* view = Find<ProcessView>("progress");
    auto* bar = Find("bar");
    struct Case {
        float percent;
        const char* text;
    };
    // The text drops the fraction, so 0.999 reads 99% and 100% is left for a full bar.
    const Case cases[] = {{0.5f, "Loading 50%"}, {0.999f, "Loading 99%"}, {0, "Loading 0%"}, {0.07f, "Loading 7%"}};
    for (const Case& c : cases) {
        view->SetupProcessing(c.percent);
        EXPECT_EQ(LabelText(), QString::fromUtf8(c.text)) << c.percent;
        EXPECT_FLOAT_EQ(view->Percent(), c.percent);
        // A full bar is 400 wide, so 0.5 gives 200. The float is widened, not retyped as a double,
        // to keep its exact value.
        EXPECT_DOUBLE_EQ(bar->width(), 400 * double(c.percent)) << c.percent;
        EXPECT_TRUE(InProgressLook());
    }
}

TEST_F(WidgetsTest, ProgressStaysInProgressAtOneUntilCompleted)
{
    auto* view = Find<ProcessView>("progress");
    // Starts from the completed look, so that SetupProcessing has to switch back to the
    // in-progress one even at a value of 1.
    view->SetupCompleted();
    EXPECT_FALSE(InProgressLook());
    view->SetupProcessing(1);
    EXPECT_EQ(LabelText(), QStringLiteral("Loading 100%"));
    EXPECT_TRUE(InProgressLook());
    RunFrames(5);
    EXPECT_TRUE(InProgressLook());
    view->SetupCompleted();
    EXPECT_FALSE(InProgressLook());
    // The completed look keeps the value and its text.
    EXPECT_EQ(LabelText(), QStringLiteral("Loading 100%"));
    EXPECT_FLOAT_EQ(view->Percent(), 1);
}

TEST_F(WidgetsTest, SmoothProgressRunsFromTheCurrentValueOnTheClock)
{
    auto* view = Find<ProcessView>("progress");
    view->SetupProcessing(0.2f);
    const TweenHandle tween = view->ProcessingSmoothly(0.8f, 1);
    float last = view->Percent();
    // Half of the one-second run must lie strictly between 0.2 and 0.8. Another 0.6 seconds passes
    // the end, where the value must stop at 0.8 without overshooting.
    RunFor(0.5f);
    EXPECT_GT(view->Percent(), 0.2f);
    EXPECT_LT(view->Percent(), 0.8f);
    EXPECT_GE(view->Percent(), last);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(view->Percent(), 0.8f);
    EXPECT_EQ(LabelText(), QStringLiteral("Loading 80%"));
}

TEST_F(WidgetsTest, RowsGiveTheirItemsConsecutiveIndicesAndAnnounceReloads)
{
    auto* list = Find<RecyclingList>("rows");
    ASSERT_NE(list, nullptr);
    list->ScrollToIndex(3);
    ListRowItem* row = nullptr;
    // Scrolling makes sure that row 3 has an item. The list reuses its items, so the row is found
    // by its current index and not by its place in the collection.
    for (QQuickItem* item : list->Items()) {
        if (list->IndexOf(item) == 3)
            row = dynamic_cast<ListRowItem*>(item);
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NumberCol(), 2);
    EXPECT_EQ(row->index(), 3);
    ASSERT_EQ(row->Items().size(), 2u);
    auto* left = dynamic_cast<ListItemWrapper*>(row->Items()[0]);
    auto* right = dynamic_cast<ListItemWrapper*>(row->Items()[1]);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // An item's index is the row index times the number of columns, plus its column: row 3 with
    // two columns holds 6 and 7. Reloading the row as 4 gives 8 and 9.
    EXPECT_EQ(left->index(), 6);
    EXPECT_EQ(right->index(), 7);
    // Both under the row's anchor, which lays them out side by side.
    EXPECT_EQ(left->parentItem(), right->parentItem());
    EXPECT_NE(left->parentItem(), row);

    // A reload keeps the row's items and announces each with its new index.
    std::vector<int> announced;
    QObject::connect(
        left, &ListItemWrapper::reloadEvent, [&](ListItemWrapper* item) { announced.push_back(item->index()); });
    // The template's handler may already have counted reloads while the list was filling, so only
    // the difference is compared.
    const int heardBefore = left->property("reloads").toInt();
    row->Reload(*list, 0);
    row->Reload(*list, 4);
    EXPECT_EQ(announced, (std::vector<int>{0, 8}));
    // The template's handler hears the same announcements.
    EXPECT_EQ(left->property("reloads").toInt() - heardBefore, 2);
    EXPECT_EQ(right->index(), 9);
    EXPECT_EQ(row->Items().size(), 2u);
}

TEST_F(WidgetsTest, SecondLoadBeforeTheFirstFinishedShowsOnlyTheSecondPicture)
{
    AddRunner();
    AddCaching();
    auto* loader = Find<ImageLoader>("loader");
    auto* image = Find<SpriteImage>("picture");
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(image, nullptr);
    const QString first = QStringLiteral("Categories/flowers/01.jpg");
    const QString second = QStringLiteral("Categories/flowers/02.jpg");

    // The second picture is ready beforehand, so its load ends before the first's would.
    const auto ready = TextureRequest::Request(second, TextureSize::Mid);
    ASSERT_TRUE(WaitFor([&] { return ready->IsFinished(); }));
    ASSERT_TRUE(ready->IsSuccess());

    loader->Load(first);
    loader->Load(second);
    EXPECT_EQ(loader->uri(), second);
    // Requests the first picture separately so that the test knows when it has been read. Only
    // then, and after a few more frames, could a late first picture have replaced the second.
    const auto slow = TextureRequest::Request(first, TextureSize::Mid);
    ASSERT_TRUE(WaitFor([&] { return slow->IsFinished() && !loader->IsLoading(); }));
    RunFrames(5);
    ASSERT_TRUE(slow->IsSuccess());
    ASSERT_NE(image->GetSprite(), nullptr);
    // Compares sprite pointers, so the loader must show the very sprite that the earlier request
    // gives.
    EXPECT_EQ(image->GetSprite(), ready->CreateSprite());
}

TEST_F(WidgetsTest, FailedLoadLeavesThePictureAsItWas)
{
    AddRunner();
    AddCaching();
    auto* loader = Find<ImageLoader>("loader");
    auto* image = Find<SpriteImage>("picture");
    loader->Load(QStringLiteral("Categories/flowers/01.jpg"));
    ASSERT_TRUE(WaitFor([&] { return !loader->IsLoading(); }));
    const auto shown = image->GetSprite();
    // There must be a picture before the failed load, otherwise the comparison at the end would
    // hold for two nulls.
    ASSERT_NE(shown, nullptr);
    loader->Load(QStringLiteral("Categories/flowers/missing.jpg"));
    ASSERT_TRUE(WaitFor([&] { return !loader->IsLoading(); }));
    EXPECT_EQ(image->GetSprite(), shown);
}

TEST_F(WidgetsTest, AutoRotationTurnsItsItemEveryFrameAboutZOnly)
{
    auto* spinner = Find("spinner");
    const qreal before = spinner->rotation();
    // Per frame, whatever the frame's length.
    Step(1.0f / 60);
    Step(0.5f);
    // Three frames of very different lengths turn the item by -15 degrees in total, which is -5
    // per frame. A turn scaled by time would be dominated by the half-second frame.
    Step(1.0f / 30);
    EXPECT_DOUBLE_EQ(spinner->rotation() - before, -15);
}
