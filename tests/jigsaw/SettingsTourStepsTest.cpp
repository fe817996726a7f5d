#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "jigsaw/autoplay/SettingsTour.h"
#include "jigsaw/autoplay/SyntheticPointer.h"
#include "platform/log/Log.h"
#include "services/background/BackgroundData.h"
#include "services/sound/BGMConfig.h"
#include "services/sound/SoundData.h"
#include "views/core/BaseView.h"
#include "views/core/ViewBridge.h"

#include <QStringList>

#include <memory>

namespace {

// The settings part of the tour on the shipped screens in the test process,
// from the home screen, with the mouse it moves posting real events.
class SettingsTourStepsTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        LoadRecords();
        Views::AddView(QStringLiteral("Games.CategoriesView"));
        ASSERT_TRUE(StepUntil([] {
            const ViewBuilderPtr home = Views::FindBuilder(QStringLiteral("Games.CategoriesView"));
            return home && home->view && !home->adding.IsRunning();
        }));
    }

    // Walks the tour to its end; whether it came back home.
    bool Walk()
    {
        pointer_ = std::make_unique<SyntheticPointer>(QuickWindow());
        tour_
            = std::make_unique<SettingsTour>(QuickWindow(), *pointer_, [this](const QString& what) { gaveUp << what; });
        auto ended = std::make_shared<bool>(false);
        auto ok = std::make_shared<bool>(false);
        Loop().Routines().Start(nullptr, Run(tour_.get(), ok, ended));
        for (int frame = 0; frame < 60 * 120 && !*ended; ++frame)
            Step();
        EXPECT_TRUE(*ended) << "the tour neither finished nor gave up";
        return *ok;
    }

    static SoundData& Sound() { return *Database::Find<SoundData>(); }

    QStringList gaveUp;

private:
    static Routine Run(SettingsTour* tour, std::shared_ptr<bool> ok, std::shared_ptr<bool> ended)
    {
        Routine walk = tour->Walk(*ok);
        co_await walk;
        *ended = true;
    }

    std::unique_ptr<SyntheticPointer> pointer_;
    std::unique_ptr<SettingsTour> tour_;
};

TEST_F(SettingsTourStepsTest, TheTourFlipsMusicChoosesTheNextTrackAndPictureAndComesBackHome)
{
    ASSERT_TRUE(Sound().bgm);
    ASSERT_EQ(Sound().bgmSelected, QStringLiteral("track_01"));
    EXPECT_TRUE(Walk()) << gaveUp.join(u'\n').toStdString();
    EXPECT_TRUE(gaveUp.isEmpty());
    EXPECT_FALSE(Sound().bgm);
    EXPECT_EQ(Sound().bgmSelected, QStringLiteral("track_02"));
    EXPECT_EQ(Database::Find<BackgroundData>()->selected, QStringLiteral("Backgrounds/meadow.jpg"));
    EXPECT_EQ(Views::Bridge()->GetBuilders().size(), 1u) << "only the home screen is left open";
}

// With only the chosen track on offer, there is nothing to choose: the tour
// says so and ends there, leaving the sound settings open as they are.
TEST_F(SettingsTourStepsTest, NothingToChooseMakesTheTourGiveUp)
{
    std::vector<BGMConfig::Item>& tracks = Database::Find<BGMConfig>()->items;
    tracks.erase(tracks.begin() + 1, tracks.end());
    EXPECT_FALSE(Walk());
    EXPECT_EQ(gaveUp, QStringList{QStringLiteral("no track can be chosen")});
    EXPECT_EQ(Sound().bgmSelected, QStringLiteral("track_01"));
}

} // namespace
