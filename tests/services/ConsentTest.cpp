/*
 * Plays the boot's consent step against the shipped assets and checks three outcomes together: the
 * record file on disk, the record in memory and the reports sent to analytics. Each start reloads
 * the records and runs the step as a routine, and `asking` tells whether it still holds up the
 * boot. A test then steps frames until the screen has settled, taps Accept and waits for the
 * routine to end. Starting twice within a test stands for two launches, with the record file
 * carrying the answer across.
 */
#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "framework/boot/BootstrapConfig.h"
#include "framework/boot/TaskQueue.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/IAnalyticsService.h"
#include "services/consent/GDPRData.h"
#include "services/consent/GDPRView.h"
#include "views/config/ViewsConfig.h"

#include <QDir>

#include <functional>
#include <string>

namespace {

// Compared byte for byte with the record file, so key order and the lack of spaces matter; the two
// differ only in `accepted`.
const QByteArray kNotGiven = R"({"accepted":false,"name":"GDPRData","hideFlags":0})";
const QByteArray kGiven = R"({"accepted":true,"name":"GDPRData","hideFlags":0})";

// Every report the game makes, one line each: "event <name> <parameter count>" or "screen <name>".
class Journal : public IAnalyticsService {
public:
    void LogScreen(const QString& screenName) override { lines << QStringLiteral("screen ") + screenName; }
    void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters) override
    {
        lines << QStringLiteral("event %1 %2").arg(eventName).arg(parameters.size());
    }

    // The consent screen's own reports, in order.
    QStringList Consent() const { return lines.filter(QStringLiteral(" gdpr_")); }

    // Grows across starts, so a test that checks a second start clears it first. Consent()
    // recognises its lines by the space before gdpr_, which both formats put between the kind and
    // the name.
    QStringList lines;
};

// The shipped boot over this test's data folder up to the consent step, which
// then runs as the boot runs it; a finger answers the consent screen.
class ConsentTest : public ShippedGameTest {
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        Analytics::AddService(&journal);
    }

    // One start: the records read back from the data folder, then the consent step.
    void Start()
    {
        // Emptying the database first makes the answer come from the file; an acceptance still
        // held in memory could otherwise hide a damaged or unwritten record.
        Database::Clear();
        LoadRecords();
        auto* task = dynamic_cast<Boot::AsyncTask*>(assets->Find<AssetTask>(QStringLiteral("GDPR"))->GetTask());
        ASSERT_TRUE(task);
        // The routine may already have ended when this returns, which is how a start with stored
        // consent looks to the tests.
        asking = Loop().Routines().Start(nullptr, task->Execute());
    }

    // The consent screen once it has slid in and takes taps.
    static GDPRView* Shown()
    {
        // Null in three cases: no builder for the view, a slide-in still running, or a builder
        // whose view is absent or of another type.
        const ViewBuilderPtr builder = Views::FindBuilder(QString::fromUtf8(GDPRView::kViewName));
        return builder && !builder->adding.IsRunning() ? qobject_cast<GDPRView*>(builder->view.data()) : nullptr;
    }

    static bool Open() { return Views::FindBuilder(QString::fromUtf8(GDPRView::kViewName)) != nullptr; }

    void TapAccept() { finger->Click(CentreOf(Shown(), "AcceptButton")); }

    // A start on which the player taps Accept as soon as the screen shows.
    void StartAndAccept()
    {
        Start();
        ASSERT_TRUE(StepUntil([] { return Shown(); }));
        TapAccept();
        ASSERT_TRUE(StepUntil([this] { return !asking.IsRunning(); }));
    }

    static bool Accepted()
    {
        // Reads the record in memory, not the file, and takes a missing record as no consent; the
        // tests compare the file separately.
        const GDPRData* data = Database::Find<GDPRData>();
        return data && data->accepted;
    }

    QString RecordFile() const { return DataFolder() + QStringLiteral("/Data/Meridian_GDPRData.json"); }

    // Gives a reference into the loaded asset itself, so a change made through it reaches the next
    // opening of the view and must be undone by the test.
    ViewConfig& ConsentViewConfig()
    {
        auto* views = assets->Find<ViewsConfig>(QStringLiteral("Views"));
        EXPECT_TRUE(views);
        for (ViewConfig& config : views->viewConfigs)
            if (config.fullName == QString::fromUtf8(GDPRView::kViewName))
                return config;
        ADD_FAILURE() << "no configuration of the consent view";
        return views->viewConfigs.front();
    }

    Journal journal;
    RoutineHandle asking;
};

TEST_F(ConsentTest, TheFirstStartWaitsOnTheScreenUntilThePlayerTapsAccept)
{
    Start();
    EXPECT_EQ(ReadAll(RecordFile()), kNotGiven) << "the default, written on the first start";
    ASSERT_TRUE(StepUntil([] { return Shown(); }));
    EXPECT_EQ(journal.Consent(), QStringList{QStringLiteral("event gdpr_start 0")});

    // However long the player reads, and whatever the back key does, the boot waits.
    RunFor(30.0f);
    TapKey(QuickWindow(), Qt::Key_Escape);
    RunFor(1.0f);
    EXPECT_TRUE(asking.IsRunning());
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Accepted());

    // A double tap closes it once.
    const QPointF accept = CentreOf(Shown(), "AcceptButton");
    finger->Click(accept);
    Step();
    finger->Click(accept);
    // 0.15 s falls inside the slide-out, as the next test shows with positions between 0 and 720
    // at the same moment. Consent must not yet be stored in memory or on disk.
    RunFor(0.15f);
    EXPECT_TRUE(asking.IsRunning()) << "consent counts once the screen is gone";
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(ReadAll(RecordFile()), kNotGiven);

    ASSERT_TRUE(StepUntil([this] { return !asking.IsRunning(); }));
    EXPECT_FALSE(Open());
    EXPECT_TRUE(Accepted());
    EXPECT_EQ(ReadAll(RecordFile()), kGiven);
    EXPECT_EQ(
        journal.Consent(), (QStringList{QStringLiteral("event gdpr_start 0"), QStringLiteral("screen gdpr_finish")}));
    // One remove_view line shows that the second tap did not start another removal.
    EXPECT_EQ(journal.lines.filter(QStringLiteral("remove_view")).size(), 1) << journal.lines.join(u'\n').toStdString();
}

TEST_F(ConsentTest, TheScreenSlidesInFromTheLeftAndOutToTheRight)
{
    Start();
    // Waits for the view itself and not for Shown(), which stays null until the slide has ended
    // and would miss the starting position.
    ASSERT_TRUE(StepUntil([] { return Views::FindView<GDPRView>(); }));
    GDPRView* view = Views::FindView<GDPRView>();
    EXPECT_FLOAT_EQ(LocalPosition(view).x(), -720);
    RunFor(0.15f);
    EXPECT_GT(LocalPosition(view).x(), -720);
    EXPECT_LT(LocalPosition(view).x(), 0);
    RunFor(0.2f);
    EXPECT_FLOAT_EQ(LocalPosition(view).x(), 0);

    TapAccept();
    RunFor(0.15f);
    EXPECT_GT(LocalPosition(view).x(), 0);
    EXPECT_LT(LocalPosition(view).x(), 720);
    ASSERT_TRUE(StepUntil([this] { return !asking.IsRunning(); }));
}

TEST_F(ConsentTest, OnceGivenLaterStartsPassStraightThrough)
{
    StartAndAccept();
    journal.lines.clear();

    Start();
    EXPECT_FALSE(asking.IsRunning()) << "ended in the frame it started";
    RunFrames(30);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(journal.Consent().isEmpty());
    EXPECT_EQ(ReadAll(RecordFile()), kGiven);
}

// The boot list asks once the records and the view system are there, and before the first screen.
TEST_F(ConsentTest, TheShippedBootAsksBeforeTheFirstScreen)
{
    auto* boot = assets->Find<AppBootstrapConfig>(QStringLiteral("BootConfig"));
    ASSERT_TRUE(boot);
    QStringList tasks;
    for (const AssetTask* task : boot->assetTasks)
        tasks << (task ? task->Name() : QStringLiteral("<null>"));
    // indexOf gives -1 for a name that is not listed, so the next check proves the task is there,
    // and the last one also fails if Bootstrap is missing.
    const qsizetype consent = tasks.indexOf(QStringLiteral("GDPR"));
    ASSERT_GE(consent, 0) << tasks.join(u' ').toStdString();
    EXPECT_EQ(tasks.count(QStringLiteral("GDPR")), 1);
    EXPECT_GT(consent, tasks.indexOf(QStringLiteral("CreatePersistentObjects")));
    EXPECT_GT(consent, tasks.indexOf(QStringLiteral("LoadUserData")));
    EXPECT_LT(consent, tasks.indexOf(QStringLiteral("Bootstrap")));
}

// Ways the consent screen fails to open.
struct Unopenable {
    const char* name;
    std::function<void(ViewConfig&)> breakIt;
};

// Found by GoogleTest through the argument's namespace; without it a failure would print the
// struct as raw bytes.
void PrintTo(const Unopenable& way, std::ostream* out)
{
    *out << way.name;
}

class UnopenableConsentTest : public ConsentTest, public testing::WithParamInterface<Unopenable> {};

// The view system ends such an opening as removed; that is no consent.
TEST_P(UnopenableConsentTest, StoresNothingLetsTheBootGoOnAndAsksAgainNextStart)
{
    ViewConfig& config = ConsentViewConfig();
    // A full copy taken before the break. The reference stays bound to the same entry even when
    // the case renames it, so the copy can be written back without another lookup by name.
    const ViewConfig shipped = config;
    GetParam().breakIt(config);
    Database::Clear();
    LoadRecords();
    auto* consent = dynamic_cast<Boot::BaseTask*>(assets->Find<AssetTask>(QStringLiteral("GDPR"))->GetTask());
    // RateMe serves as the task after consent: its finish line in the log proves that the queue
    // moved on.
    auto* next = dynamic_cast<Boot::BaseTask*>(assets->Find<AssetTask>(QStringLiteral("RateMe"))->GetTask());
    ASSERT_TRUE(consent && next);
    TaskQueue queue;
    queue.AddTasks({consent, next});
    LogCapture log;

    const RoutineHandle boot = Loop().Routines().Start(nullptr, queue.Execute());
    ASSERT_TRUE(StepUntil([&] { return !boot.IsRunning(); }));

    EXPECT_EQ(log.Texts().filter(QStringLiteral("Finish task RateMeTask")).size(), 1)
        << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(log.Texts(LogLevel::Error).join(u'\n').contains(QStringLiteral("consent is asked again")))
        << log.Texts().join(u'\n').toStdString();
    EXPECT_FALSE(Accepted());
    EXPECT_EQ(ReadAll(RecordFile()), kNotGiven);
    EXPECT_TRUE(journal.Consent().isEmpty());
    EXPECT_FALSE(Open());

    config = shipped;
    Start();
    ASSERT_TRUE(StepUntil([] { return Shown(); }));
    TapAccept();
    ASSERT_TRUE(StepUntil([this] { return !asking.IsRunning(); }));
    EXPECT_EQ(ReadAll(RecordFile()), kGiven);
}

// The first two cases spoil the template path, the third hides the entry from a lookup by full
// name, and the fourth names a group that does not exist.
INSTANTIATE_TEST_SUITE_P(Ways, UnopenableConsentTest,
    testing::Values(Unopenable{"MissingTemplate",
                        [](ViewConfig& config) { config.resourcePath = QStringLiteral("Views/NoSuchView"); }},
        Unopenable{"TemplateWithoutView",
            [](ViewConfig& config) { config.resourcePath = QStringLiteral("Views/DialogBackdrop"); }},
        Unopenable{"NoConfiguration", [](ViewConfig& config) { config.fullName = QStringLiteral("Meridian.Other"); }},
        Unopenable{"MissingGroup", [](ViewConfig& config) { config.groupName = QStringLiteral("Nowhere"); }}),
    [](const testing::TestParamInfo<Unopenable>& info) { return std::string(info.param.name); });

// A consent record damaged after consent was given.
struct DamagedConsent {
    const char* name;
    const char* bytes;
};

void PrintTo(const DamagedConsent& damaged, std::ostream* out)
{
    *out << damaged.name;
}

class DamagedConsentTest : public ConsentTest, public testing::WithParamInterface<DamagedConsent> {};

TEST_P(DamagedConsentTest, AsksAgainAndWritesTheRecordWholeOnceAccepted)
{
    StartAndAccept();
    const QByteArray damaged(GetParam().bytes);
    // Written between the two starts, so the reload in Start() meets the damaged bytes in place of
    // the accepted record.
    WriteAll(RecordFile(), damaged);
    journal.lines.clear();

    Start();
    ASSERT_TRUE(StepUntil([] { return Shown(); }));
    EXPECT_EQ(journal.Consent(), QStringList{QStringLiteral("event gdpr_start 0")});
    TapAccept();
    ASSERT_TRUE(StepUntil([this] { return !asking.IsRunning(); }));
    EXPECT_EQ(ReadAll(RecordFile()), kGiven);
}

// The cases range from text that does not parse to valid JSON whose `accepted` is absent or a
// string; "yes" must not pass for true.
INSTANTIATE_TEST_SUITE_P(Records, DamagedConsentTest,
    testing::Values(DamagedConsent{"CutHalfWay", R"({"accepted":tr)"},
        DamagedConsent{"AcceptedIsText", R"({"accepted":"yes","name":"GDPRData","hideFlags":0})"},
        DamagedConsent{"AcceptedMissing", R"({"name":"GDPRData","hideFlags":0})"}, DamagedConsent{"Empty", ""}),
    [](const testing::TestParamInfo<DamagedConsent>& info) { return std::string(info.param.name); });

} // namespace
