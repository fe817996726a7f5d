#include "support/ShippedGame.h"

#include "catalogue/categories/CategoriesView.h"
#include "catalogue/config/CategoriesConfig.h"
#include "database/records/Database.h"
#include "jigsaw/boot/BootstrapTask.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

JigsawView* PlayScreen()
{
    return FindOpenView<JigsawView>(QString::fromUtf8(JigsawView::kViewName));
}

// The shipped first-run step after the shipped record steps, on this test's data folder.
class BootstrapTaskTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        task = assets->Find<BootstrapTask>(QStringLiteral("Bootstrap"));
        ASSERT_TRUE(task);
    }

    void TearDown() override
    {
        BootstrapTask::OpenInstead(nullptr);
        ShippedGameTest::TearDown();
    }

    // `played` as the record file holds it; false when the file or the key is missing.
    bool PlayedOnDisk() const
    {
        const QJsonDocument record
            = QJsonDocument::fromJson(ReadAll(DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json")));
        return record.object().value(QStringLiteral("played")).toBool(false);
    }

    BootstrapTask* task = nullptr;
};

TEST_F(BootstrapTaskTest, FirstRunStoresPlayedThenOpensAGameOfTheFirstPuzzleWithItsDefaultPattern)
{
    LoadRecords();
    ASSERT_FALSE(Database::Find<JigsawData>()->played);
    const PuzzleConfig* first = CategoriesConfig::Current()->FindPuzzle(task->firstPuzzleId);
    ASSERT_TRUE(first) << task->firstPuzzleId.toStdString();

    task->Execute();
    // On disk before the play screen exists, so an interrupted first game is not started again.
    EXPECT_TRUE(PlayedOnDisk());
    EXPECT_TRUE(Database::Find<JigsawData>()->played);
    EXPECT_FALSE(PlayScreen());

    ASSERT_TRUE(StepUntil([] { return PlayScreen(); }));
    const std::shared_ptr<JigsawArgument>& argument = PlayScreen()->Argument();
    ASSERT_TRUE(argument);
    EXPECT_EQ(argument->puzzle, task->firstPuzzleId);
    EXPECT_FALSE(argument->restore);
    EXPECT_EQ(argument->pattern, first->defaultPattern);
    EXPECT_FALSE(Views::FindView<CategoriesView>());
}

TEST_F(BootstrapTaskTest, LaterRunOpensTheStartView)
{
    LoadRecords();
    task->Execute();
    ASSERT_TRUE(StepUntil([] { return PlayScreen(); }));

    // The next start reads the record the first run wrote.
    Database::Clear();
    LoadRecords();
    ASSERT_TRUE(Database::Find<JigsawData>()->played);
    task->Execute();
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>(); }));
    EXPECT_FALSE(PlayScreen());
    EXPECT_EQ(task->startViewName, QString::fromUtf8(CategoriesView::kViewName));
    EXPECT_TRUE(PlayedOnDisk());
}

// The command line's --play takes the screen over from the step; the first run still counts.
TEST_F(BootstrapTaskTest, AnOpeningPutInsteadRunsInPlaceOfEitherScreen)
{
    LoadRecords();
    int opened = 0;
    BootstrapTask::OpenInstead([&] { ++opened; });

    task->Execute();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(PlayedOnDisk());
    task->Execute();
    EXPECT_EQ(opened, 2);
    RunFrames(30);
    EXPECT_FALSE(PlayScreen());
    EXPECT_FALSE(Views::FindView<CategoriesView>());
}

TEST_F(BootstrapTaskTest, AFirstPuzzleMissingFromTheCatalogueIsLoggedAndTheStartViewOpens)
{
    LoadRecords();
    task->firstPuzzleId = QStringLiteral("Categories_none_01");
    LogCapture log;

    task->Execute();
    EXPECT_TRUE(log.Contains(QStringLiteral(
        "BootstrapTask found no first puzzle Categories_none_01 in the catalogue; it opens Games.CategoriesView")))
        << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(PlayedOnDisk());
    ASSERT_TRUE(StepUntil([] { return Views::FindView<CategoriesView>(); }));
    EXPECT_FALSE(PlayScreen());
}

} // namespace
