/*
 * Tests two observers of the view system: one sets the input's drag threshold from the screen
 * density and the open views, the other reports openings and closings to analytics. The fixture
 * registers the assets and the threshold record before it creates the bridge that views are opened
 * through. Tests then add an observer, open and close views by name, and give the animations time
 * to end before they read the threshold or the recorded events.
 */
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/component/Component.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScreenDensity.h"
#include "views/core/BaseView.h"
#include "views/core/ViewBridge.h"
#include "views/core/Views.h"
#include "views/observers/DragThresholdAdjust.h"
#include "views/observers/DragThresholdAdjustConfig.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/analytics/ViewAnalyticsTracker.h"

#include <memory>

// The shipped views configuration and templates, with a drag threshold
// configuration of the test's own.
class ViewObserversTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(assets_.LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(&assets_);
        input_.Attach(QuickWindow());
        // Three different values, so the threshold read back tells which entry decided: 10 for no
        // configured view, 20 for the dialog, 5 for the categories.
        thresholds_.defaultThreshold = 10;
        thresholds_.viewConfigs = {{QStringLiteral("Meridian.SettingsDialog"), 20},
                                   {QStringLiteral("Games.CategoriesView"), 5}};
        // The record is registered by address and stays owned by the fixture.
        DatabaseSource::Records records{{thresholds_.Type().id, &thresholds_}};
        Database::AddSource(std::make_shared<DatabaseSource>(records, DatabaseSource::LOW_PRIORITY));
        CreateComponent<ViewBridge>(Root(), [](ViewBridge& bridge) {
            bridge.setProperty("config", QStringLiteral("Views"));
            bridge.setProperty("asset", QStringLiteral("ResourceLoader"));
            bridge.setProperty("groupViewTemplate", QStringLiteral("Views/GroupView"));
            bridge.setProperty("groupParent", QStringLiteral("Root"));
        });
    }

    void TearDown() override
    {
        // The density is global, so an override left in place would leak into the next test.
        ScreenDensity::ResetDotsPerInch();
        input_.Detach();
        GameTest::TearDown();
        // Cleared last, so the assets can still be reached while the base fixture is torn down,
        // and before assets_ goes away with the fixture.
        Assets::SetDatabase(nullptr);
    }

    DragThresholdAdjust* AddAdjust()
    {
        auto* adjust = CreateComponent<DragThresholdAdjust>(Root());
        Step();
        return adjust;
    }

    // Opens a view and steps until its appear animation has ended.
    ViewBuilderPtr Open(const char* name)
    {
        ViewBuilderPtr builder = Views::AddView(QString::fromUtf8(name));
        RunFor(0.5f);
        return builder;
    }

    void Close(const ViewBuilderPtr& builder)
    {
        Views::Remove(builder);
        RunFor(0.5f);
    }

    int Threshold() const { return input_.DragThreshold(); }

    AssetDatabase assets_;
    PointerInput input_;
    DragThresholdAdjustConfig thresholds_;
};

// The factor is the density divided by 160: 480 gives 10 * 3 = 30 and 240 gives 15. At 120 the
// result would be 7.5, so the configured 10 holds, as it does for a density of 0.
TEST_F(ViewObserversTest, ThresholdScalesWithTheScreenDensityButNeverBelowTheConfiguredValue)
{
    const struct {
        float dotsPerInch;
        int expected;
    } cases[] = {{480, 30}, {120, 10}, {0, 10}, {240, 15}};
    for (const auto& c : cases) {
        ScreenDensity::SetDotsPerInch(c.dotsPerInch);
        auto* adjust = AddAdjust();
        EXPECT_EQ(Threshold(), c.expected) << c.dotsPerInch << " dpi";
        // Removed before the next case, so that one observer at a time sets the threshold.
        delete adjust;
    }
}

TEST_F(ViewObserversTest, MostRecentlyOpenedConfiguredViewDecides)
{
    // At 160 dots per inch the factor is 1, so the expected numbers are the configured ones.
    ScreenDensity::SetDotsPerInch(160);
    AddAdjust();

    const ViewBuilderPtr home = Open("Games.CategoriesView");
    EXPECT_EQ(Threshold(), 5);
    const ViewBuilderPtr first = Open("Meridian.SettingsDialog");
    EXPECT_EQ(Threshold(), 20);
    // The same view twice, closed once: its name is still on the stack.
    const ViewBuilderPtr second = Open("Meridian.SettingsDialog");
    Close(second);
    EXPECT_EQ(Threshold(), 20);
    Close(first);
    EXPECT_EQ(Threshold(), 5);
    Close(home);
    // With no configured view left open the default returns; the whole run reads 5, 20, 20, 5, 10.
    EXPECT_EQ(Threshold(), 10);
}

namespace {

// Keeps every event as "name:parameter=value".
class RecordingService : public IAnalyticsService {
public:
    QStringList events;

    void LogScreen(const QString&) override {}
    // Expects text parameters: std::get throws if a value holds another type, which would fail the
    // test.
    void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters) override
    {
        QString line = eventName;
        for (const AnalyticsParameter& parameter : parameters)
            line += u':' + parameter.Name() + u'=' + std::get<QString>(parameter.Value());
        events << line;
    }
};

} // namespace

TEST_F(ViewObserversTest, EveryOpeningAndClosingIsReportedWithTheShortName)
{
    RecordingService service;
    CreateComponent<AnalyticsBridge>(Root())->AddService(&service);
    CreateComponent<ViewAnalyticsTracker>(Root());
    // The bridge and the tracker get a frame to start before the first view opens.
    Step();

    Close(Open("Meridian.SettingsDialog"));

    // The part up to the dot is dropped, so "Meridian.SettingsDialog" is reported as
    // "SettingsDialog", once for opening and once for closing.
    EXPECT_EQ(service.events, QStringList({QStringLiteral("add_view:name=SettingsDialog"),
                                           QStringLiteral("remove_view:name=SettingsDialog")}));
}
