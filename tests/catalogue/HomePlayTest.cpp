#include "support/ShippedGame.h"

#include "catalogue/HomeView.h"
#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"

#include <memory>
#include <vector>

namespace {

JigsawView* PlayScreen()
{
    return FindOpenView<JigsawView>(QStringLiteral("Jigsaw.JigsawView"));
}

// The shipped home screen over the shipped records; the finger taps its play button.
class HomePlayTest : public ShippedGameTest {
protected:
    // A record listing `ids` in that order, as an earlier run left it.
    void WriteRecord(const std::vector<QString>& ids)
    {
        JigsawData record;
        record.SetName(QStringLiteral("JigsawData"));
        record.played = true;
        for (const QString& id : ids) {
            auto entry = std::make_shared<PuzzleData>();
            entry->id = id;
            record.puzzles.push_back(entry);
        }
        JigsawUserDataStorage().Save(record);
    }

    // A 6 x 6 game just begun: every piece in the tray.
    static void WriteSave(const QString& id)
    {
        PuzzleSave save;
        save.model = std::make_shared<JigsawModel>();
        *save.model = {id, QStringLiteral("6_36"), 6, 7, 12.0f};
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                save.sortZone.push_back({x, y});
        ASSERT_TRUE(JigsawUserDataStorage::SavePuzzle(id, save));
    }

    // Opens home, taps Play, and returns the argument the play screen opened with.
    std::shared_ptr<JigsawArgument> TapPlay()
    {
        LoadRecords();
        Views::AddView<HomeView>();
        EXPECT_TRUE(StepUntil([] { return Views::FindView<HomeView>(); }));
        HomeView* home = Views::FindView<HomeView>();
        if (!home)
            return nullptr;
        RunFor(0.5f);
        finger->Click(CentreOf(home, "PlayButton"));
        EXPECT_TRUE(StepUntil([] { return PlayScreen(); }));
        JigsawView* view = PlayScreen();
        EXPECT_FALSE(Views::FindView<HomeView>()) << "one screen at a time";
        return view ? view->Argument() : nullptr;
    }
};

TEST_F(HomePlayTest, WithoutASaveItStartsTheFirstPuzzleWithItsDefaultPattern)
{
    WriteRecord({QStringLiteral("Categories_flowers_02")});

    const std::shared_ptr<JigsawArgument> argument = TapPlay();
    ASSERT_TRUE(argument);
    EXPECT_EQ(argument->puzzle, QStringLiteral("Categories_flowers_01"));
    EXPECT_FALSE(argument->restore);
    EXPECT_EQ(argument->pattern, QStringLiteral("6_36"));
}

TEST_F(HomePlayTest, ItResumesTheLastListedPuzzleThatHasASave)
{
    WriteRecord({QStringLiteral("Categories_flowers_01"), QStringLiteral("Categories_flowers_02"),
        QStringLiteral("Categories_flowers_03")});
    WriteSave(QStringLiteral("Categories_flowers_01"));
    WriteSave(QStringLiteral("Categories_flowers_02"));

    const std::shared_ptr<JigsawArgument> argument = TapPlay();
    ASSERT_TRUE(argument);
    EXPECT_EQ(argument->puzzle, QStringLiteral("Categories_flowers_02"));
    EXPECT_TRUE(argument->restore);
    EXPECT_TRUE(argument->pattern.isEmpty());
}

// A save whose puzzle left the catalogue cannot be resumed; the one before it is.
TEST_F(HomePlayTest, ASaveOfAPuzzleNoLongerInTheCatalogueIsPassedOver)
{
    WriteRecord({QStringLiteral("Categories_flowers_02"), QStringLiteral("Categories_gone_01")});
    WriteSave(QStringLiteral("Categories_flowers_02"));
    WriteSave(QStringLiteral("Categories_gone_01"));

    const std::shared_ptr<JigsawArgument> argument = TapPlay();
    ASSERT_TRUE(argument);
    EXPECT_EQ(argument->puzzle, QStringLiteral("Categories_flowers_02"));
    EXPECT_TRUE(argument->restore);
}

} // namespace
