/*
 * Exercises the path of an analytics report: the static calls find the bridge, the bridge passes
 * the report to the services on its list, and the cloud service converts the parameters for the
 * SDK, which writes a JSON line to a file and a line to the log. Further tests run the boot task
 * that enables collection after a dependency check, and the debug commands that provoke crash
 * reports. The SDK and the debug console are shared by the whole process, so fixtures and tests
 * put them back. The cloud service starts in its first frame, so it needs a step before it hears
 * reports.
 */
#include "support/GameTest.h"

#include "framework/boot/Bootstrap.h"
#include "framework/boot/BootstrapConfig.h"
#include "framework/registry/Ref.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/cloud/CloudSdk.h"
#include "platform/debug/DebugConsole.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataPaths.h"
#include "services/DebugConsoleTask.h"
#include "services/ServicesAssets.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/analytics/AnalyticsDebugCommands.h"
#include "services/analytics/BootCloudServicesTask.h"
#include "services/analytics/CloudAnalyticsService.h"
#include "services/analytics/CrashReportCrashDebugCommand.h"
#include "services/analytics/CrashReportExceptionDebugCommand.h"
#include "services/analytics/CrashReportTester.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QThread>

#include <nlohmann/json.hpp>

#include <atomic>
#include <future>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

// Writes what it receives into a journal shared with the other services of a test.
class JournalService : public IAnalyticsService {
public:
    // The journal is held by reference, so it has to be declared before the services that write to
    // it.
    JournalService(QString id, QStringList& journal)
        : id_(std::move(id))
        , journal_(journal)
    {}

    void LogScreen(const QString& screenName) override { journal_ << id_ + " screen " + screenName; }
    void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters) override
    {
        // Only the parameter names are kept, not their values: an event with two parameters reads
        // "first event start_game [puzzle,pieces]", one with none ends in an empty pair of
        // brackets.
        QStringList names;
        for (const AnalyticsParameter& parameter : parameters)
            names << parameter.Name();
        journal_ << id_ + " event " + eventName + " [" + names.join(u',') + "]";
    }

private:
    QString id_;
    QStringList& journal_;
};

class ThrowingService : public IAnalyticsService {
public:
    void LogScreen(const QString&) override { throw std::runtime_error("service down"); }
    void LogEvent(const QString&, const std::vector<AnalyticsParameter>&) override
    {
        throw std::runtime_error("service down");
    }
};

// The analytics file, one parsed JSON object per line; empty when there is no file.
std::vector<Json> AnalyticsLines()
{
    QFile file(CloudSdk::FilePath());
    std::vector<Json> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray content = file.readAll();
    // A report ends in a newline, so a file without one at the end was cut in the middle of a
    // write. Splitting a complete file leaves an empty piece after the last newline, which the
    // loop skips; a line that is not JSON makes the parser throw.
    EXPECT_TRUE(content.isEmpty() || content.endsWith('\n')) << "the last line is not complete";
    for (const QByteArray& line : content.split('\n'))
        if (!line.isEmpty())
            lines.push_back(Json::parse(line.toStdString()));
    return lines;
}

} // namespace

class AnalyticsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The SDK is a singleton that outlives each test; resetting it before and after keeps one
        // test's collection switch out of the next.
        CloudSdk::Instance().Reset();
    }
    void TearDown() override
    {
        CloudSdk::Instance().Reset();
        GameTest::TearDown();
    }

    // The bridge can be used as soon as it is created: tests add services and send reports without
    // stepping a frame first.
    AnalyticsBridge* AddBridge() { return CreateComponent<AnalyticsBridge>(Root()); }

    // Steps frames until `done` holds, for at most a few seconds of real time
    // (a worker thread is involved); false if it never did.
    bool StepUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        // The condition is checked before the first step, so one that already holds costs no
        // frame, and one that never holds gives up after 5000 ms. Yielding gives the worker thread
        // a chance to run between frames.
        while (!done()) {
            if (timer.elapsed() > 5000)
                return false;
            Step();
            QThread::yieldCurrentThread();
        }
        return true;
    }
};

TEST_F(AnalyticsTest, ReportsBeforeTheBridgeOrItsServicesAreLost)
{
    QStringList journal;
    JournalService early(QStringLiteral("early"), journal);
    LogCapture log;
    Analytics::AddService(&early);
    Analytics::LogScreen(QStringLiteral("gdpr_finish"));
    Analytics::LogEvent(QStringLiteral("gdpr_start"));
    // One line for each of the three calls, AddService included: without a bridge the service is
    // not remembered for later, which is why the journal stays empty even once a bridge exists.
    EXPECT_EQ(log.Count(QStringLiteral("Ref not found value for type AnalyticsBridge")), 3);
    EXPECT_EQ(log.Lines().size(), 3u);

    // The bridge is there, the cloud service has not started yet: nobody hears
    // the reports, and the SDK writes nothing.
    AnalyticsBridge* bridge = AddBridge();
    // A step after this line would start the service, which puts it on the bridge's list and turns
    // collection on.
    CreateComponent<CloudAnalyticsService>(Root());
    log.Clear();
    Analytics::LogScreen(QStringLiteral("gdpr_finish"));
    Analytics::LogEvent(QStringLiteral("add_view"), {AnalyticsParameter::Make(QStringLiteral("name"), "Main")});
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(bridge->Services().empty());
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_FALSE(QFile::exists(CloudSdk::FilePath()));
}

TEST_F(AnalyticsTest, EveryServiceGetsEveryReportInListOrder)
{
    QStringList journal;
    JournalService first(QStringLiteral("first"), journal);
    JournalService second(QStringLiteral("second"), journal);
    AnalyticsBridge* bridge = AddBridge();
    Analytics::AddService(&first);
    Analytics::AddService(&second);
    // No duplicate check: a service added twice hears everything twice.
    Analytics::AddService(&first);
    ASSERT_EQ(bridge->Services().size(), 3u);

    Analytics::LogScreen(QStringLiteral("gdpr_finish"));
    Analytics::LogEvent(QStringLiteral("start_game"),
        {AnalyticsParameter::Make(QStringLiteral("puzzle"), "cat_01"),
            AnalyticsParameter::Make(QStringLiteral("pieces"), 48)});
    // One report goes through the whole list before the next starts, so three entries and two
    // reports give six lines in this order.
    EXPECT_EQ(journal,
        (QStringList{
            "first screen gdpr_finish",
            "second screen gdpr_finish",
            "first screen gdpr_finish",
            "first event start_game [puzzle,pieces]",
            "second event start_game [puzzle,pieces]",
            "first event start_game [puzzle,pieces]",
        }));
}

// Nothing between the service and the caller catches the exception: it ends the walk, so services
// later in the list miss the report. The failing service keeps its place, as the second report
// again reaches the one before it and throws again.
TEST_F(AnalyticsTest, AFailingServiceStopsTheWalkAndReachesTheCaller)
{
    QStringList journal;
    JournalService before(QStringLiteral("before"), journal);
    ThrowingService failing;
    JournalService after(QStringLiteral("after"), journal);
    AddBridge();
    Analytics::AddService(&before);
    Analytics::AddService(&failing);
    Analytics::AddService(&after);

    EXPECT_THROW(Analytics::LogEvent(QStringLiteral("quit_game")), std::runtime_error);
    EXPECT_THROW(Analytics::LogScreen(QStringLiteral("gdpr_finish")), std::runtime_error);
    EXPECT_EQ(journal, (QStringList{"before event quit_game []", "before screen gdpr_finish"}));
}

// Services and the bridge are components: once destroyed they hear nothing
// and nothing reaches them through a stale pointer.
TEST_F(AnalyticsTest, DestroyedServicesAndBridgeAreLeftOut)
{
    QStringList journal;
    JournalService plain(QStringLiteral("plain"), journal);
    AnalyticsBridge* bridge = AddBridge();
    auto* cloud = CreateComponent<CloudAnalyticsService>(Root());
    // In this frame the cloud service adds itself to the bridge, so the plain one added next makes
    // two.
    Step();
    Analytics::AddService(&plain);
    ASSERT_EQ(bridge->Services().size(), 2u);
    Analytics::LogEvent(QStringLiteral("start_game"));
    ASSERT_EQ(AnalyticsLines().size(), 1u);

    Loop().Destroy(cloud);
    Step();
    Analytics::LogEvent(QStringLiteral("quit_game"));
    Analytics::LogScreen(QStringLiteral("gdpr_finish"));
    EXPECT_EQ(bridge->Services(), std::vector<IAnalyticsService*>{&plain});
    EXPECT_EQ(AnalyticsLines().size(), 1u);
    EXPECT_EQ(
        journal, (QStringList{"plain event start_game []", "plain event quit_game []", "plain screen gdpr_finish"}));

    Loop().Destroy(bridge);
    Step();
    LogCapture log;
    Analytics::LogEvent(QStringLiteral("completed_game"));
    Analytics::AddService(&plain);
    EXPECT_EQ(journal.size(), 3);
    // A bridge that was there and is gone drops calls in silence, unlike one that never existed,
    // for which each call logs a "Ref not found" line.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().join(u'\n').toStdString();
}

TEST_F(AnalyticsTest, TemplateListsItsServices)
{
    QQmlComponent component(&Engine());
    component.setData("import QtQuick\n"
                      "import Jigsaw\n"
                      "AnalyticsBridge {\n"
                      "    services: [cloud, plain]\n"
                      "    CloudAnalyticsService { id: cloud }\n"
                      "    Item { id: plain; objectName: \"NotAService\" }\n"
                      "}\n",
        Scene::TemplateUrl(QStringLiteral("Tests/AnalyticsBridge")));
    // Capture starts before the component is created, because the bad entry in the services list
    // is reported while the template is being built.
    LogCapture log;
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* bridge = qobject_cast<AnalyticsBridge*>(object.get());
    ASSERT_TRUE(bridge);
    auto* cloud = bridge->findChild<CloudAnalyticsService*>();
    ASSERT_TRUE(cloud);
    // The plain item is dropped from the list with an error that names its class, and the bridge
    // still loads with the remaining service.
    ASSERT_EQ(bridge->Services().size(), 1u);
    EXPECT_EQ(bridge->Services()[0], static_cast<IAnalyticsService*>(cloud));
    EXPECT_EQ(log.Texts(LogLevel::Error), QStringList{"AnalyticsBridge cannot use QQuickItem as an analytics service"});
}

// Only 64-bit integers and doubles keep their type. A 32-bit integer, a float or a bool becomes
// text, so 5 as an int gives "5" but 5 as an int64 stays a number, and the bools read "True" and
// "False". The value 1 << 40 does not fit in 32 bits, so a narrowing on the way would show.
TEST(CloudParameterConversion, KeepsLongIntegersAndDoublesAndWritesTheRestAsText)
{
    const std::vector<AnalyticsParameter> parameters{
        AnalyticsParameter::Make(QStringLiteral("int32"), 5),
        AnalyticsParameter::Make(QStringLiteral("negative"), -7),
        AnalyticsParameter::Make(QStringLiteral("int64"), std::int64_t(5)),
        AnalyticsParameter::Make(QStringLiteral("large"), std::int64_t(1) << 40),
        AnalyticsParameter::Make(QStringLiteral("double"), 2.25),
        AnalyticsParameter::Make(QStringLiteral("float"), 2.5f),
        AnalyticsParameter::Make(QStringLiteral("whole float"), 3.0f),
        // Widened to a double first, this would read 0.10000000149011612.
        AnalyticsParameter::Make(QStringLiteral("tenth"), 0.1f),
        AnalyticsParameter::Make(QStringLiteral("yes"), true),
        AnalyticsParameter::Make(QStringLiteral("no"), false),
        AnalyticsParameter::Make(QStringLiteral("text"), QStringLiteral("Main")),
        AnalyticsParameter::Make(QStringLiteral("literal"), "cat_01"),
        AnalyticsParameter::Make(QStringLiteral("empty"), QString()),
    };
    const std::vector<CloudParameter> expected{
        CloudParameter::Text(QStringLiteral("int32"), QStringLiteral("5")),
        CloudParameter::Text(QStringLiteral("negative"), QStringLiteral("-7")),
        CloudParameter::Integer(QStringLiteral("int64"), 5),
        CloudParameter::Integer(QStringLiteral("large"), std::int64_t(1) << 40),
        CloudParameter::Floating(QStringLiteral("double"), 2.25),
        CloudParameter::Text(QStringLiteral("float"), QStringLiteral("2.5")),
        CloudParameter::Text(QStringLiteral("whole float"), QStringLiteral("3")),
        CloudParameter::Text(QStringLiteral("tenth"), QStringLiteral("0.1")),
        CloudParameter::Text(QStringLiteral("yes"), QStringLiteral("True")),
        CloudParameter::Text(QStringLiteral("no"), QStringLiteral("False")),
        CloudParameter::Text(QStringLiteral("text"), QStringLiteral("Main")),
        CloudParameter::Text(QStringLiteral("literal"), QStringLiteral("cat_01")),
        CloudParameter::Text(QStringLiteral("empty"), QString()),
    };
    const std::vector<CloudParameter> converted = CloudAnalyticsService::ConvertParameters(parameters);
    ASSERT_EQ(converted.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(converted[i], expected[i]) << expected[i].name.toStdString();

    EXPECT_TRUE(CloudAnalyticsService::ConvertParameters(std::vector<AnalyticsParameter>{}).empty());
    EXPECT_TRUE(CloudAnalyticsService::ConvertParameters(nullptr).empty());
}

TEST_F(AnalyticsTest, StartedServiceWritesOneJsonLinePerReport)
{
    AddBridge();
    CreateComponent<CloudAnalyticsService>(Root());
    EXPECT_FALSE(CloudSdk::Instance().IsCollectionEnabled());
    Step();
    EXPECT_TRUE(CloudSdk::Instance().IsCollectionEnabled());

    LogCapture log;
    // One millisecond of slack for the lower limit, as the file keeps times in whole milliseconds.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    Analytics::LogScreen(QStringLiteral("gdpr_finish"));
    Analytics::LogEvent(QStringLiteral("completed_game"),
        {AnalyticsParameter::Make(QStringLiteral("level"), std::int64_t(5)),
            AnalyticsParameter::Make(QStringLiteral("time"), 61.5),
            AnalyticsParameter::Make(QStringLiteral("pieces"), 48)});
    Analytics::LogEvent(QStringLiteral("gdpr_start"));

    // The file is read with no step after the reports and with collection still on, so each line
    // has to be readable there by the time its call returns.
    const std::vector<Json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    for (const Json& line : lines) {
        const QDateTime time
            = QDateTime::fromString(QString::fromStdString(line.at("time").get<std::string>()), Qt::ISODateWithMs);
        EXPECT_TRUE(time.isValid() && time >= before && time <= QDateTime::currentDateTimeUtc()) << line.dump();
    }
    EXPECT_EQ(lines[0].at("kind"), "screen");
    EXPECT_EQ(lines[0].at("name"), "gdpr_finish");
    EXPECT_EQ(lines[0].at("class"), "");
    EXPECT_EQ(lines[1].at("kind"), "event");
    EXPECT_EQ(lines[1].at("name"), "completed_game");
    // The 48 is an int and so is written as text, while the 64-bit 5 and the double 61.5 stay
    // numbers. Json is the ordered variant, so the order of the keys counts in this comparison as
    // well.
    EXPECT_EQ(lines[1].at("parameters"),
        Json::parse(R"([{"name":"level","type":"integer","value":5},{"name":"time","type":"floating","value":61.5},)"
                    R"({"name":"pieces","type":"text","value":"48"}])"));
    EXPECT_EQ(lines[2].at("name"), "gdpr_start");
    EXPECT_EQ(lines[2].at("parameters"), Json::array());

    EXPECT_EQ(log.Texts(LogLevel::Info),
        (QStringList{
            "Analytics screen gdpr_finish",
            R"(Analytics event completed_game [{"name":"level","type":"integer","value":5},)"
            R"({"name":"time","type":"floating","value":61.5},{"name":"pieces","type":"text","value":"48"}])",
            "Analytics event gdpr_start",
        }));

    // Switched off, the SDK keeps nothing and says nothing.
    CloudSdk::Instance().SetCollectionEnabled(false);
    log.Clear();
    Analytics::LogScreen(QStringLiteral("gdpr_finish"));
    Analytics::LogEvent(QStringLiteral("quit_game"));
    EXPECT_EQ(AnalyticsLines().size(), 3u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    // A folder where the file should be: every open fails.
    ASSERT_TRUE(QDir().mkpath(CloudSdk::FilePath()));
    CloudSdk& sdk = CloudSdk::Instance();
    sdk.SetCollectionEnabled(true);
    LogCapture log;
    // These calls go straight to the SDK, so no bridge or service is needed. All three reports
    // meet a file that cannot be opened, but together they log a single error.
    sdk.LogEvent(QStringLiteral("start_game"), {CloudParameter::Integer(QStringLiteral("level"), 1)});
    sdk.SetCurrentScreen(QStringLiteral("gdpr_finish"), QString());
    sdk.LogEvent(QStringLiteral("quit_game"), {});

    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Analytics file %1 cannot be written: ").arg(CloudSdk::FilePath())))
        << errors[0].toStdString();
    // The reports still reach the log.
    EXPECT_EQ(log.Texts(LogLevel::Info).size(), 3);
}

// The check runs twice: first with fix set, on a worker thread, where the gate holds it, then
// without it on the main thread once the gate is open. Ten frames pass in between to show that the
// task waits without blocking the loop, and that neither its finished flag nor the collection
// switch changes early.
TEST_F(AnalyticsTest, BootTaskEndsOnlyAfterTheContinuationRanOnTheMainThread)
{
    // Opened at the latest when the test ends, so the worker never outlives it.
    struct Gate {
        std::promise<void> promise;
        // A promise accepts a value only once and throws on a second try. The flag lets the
        // destructor call this again after the test has already opened the gate.
        void Open()
        {
            if (!opened)
                promise.set_value();
            opened = true;
        }
        ~Gate() { Open(); }
        bool opened = false;
    } gate;
    // A shared future can be copied into the callback; a plain one can only be moved.
    std::shared_future<void> released = gate.promise.get_future().share();
    // Atomic because the check writes from a worker thread and the test reads on the main one.
    std::atomic<QThread*> fixingThread = nullptr;
    std::atomic<QThread*> recheckThread = nullptr;
    CloudSdk::Instance().SetDependencyCheck([&, released](bool fix) {
        if (fix) {
            fixingThread = QThread::currentThread();
            released.wait();
        } else {
            recheckThread = QThread::currentThread();
        }
        return int(CloudSdk::Available);
    });

    BootCloudServicesTask task;
    Component* host = CreateComponent<Component>(Root());
    const RoutineHandle handle = host->StartRoutine(task.Execute());
    RunFrames(10);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(task.finished);
    EXPECT_FALSE(CloudSdk::Instance().IsCollectionEnabled());

    gate.Open();
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); })) << "the task never ended";
    EXPECT_TRUE(task.finished);
    EXPECT_EQ(task.status, CloudSdk::Available);
    EXPECT_TRUE(CloudSdk::Instance().IsCollectionEnabled());
    EXPECT_NE(fixingThread.load(), QThread::currentThread());
    EXPECT_EQ(recheckThread.load(), QThread::currentThread());
}

TEST_F(AnalyticsTest, BootTaskFixesAMissingDataFolderAndEnablesCollection)
{
    const QString folder = DataFolder() + QStringLiteral("/not/yet/there");
    DataPaths::SetDataFolder(folder);
    // The plain check only reports the missing folder; it is the task's fixing pass that creates
    // it, along with its missing parents.
    EXPECT_EQ(CloudSdk::Instance().CheckDependencies(), CloudSdk::DataFolderMissing);

    BootCloudServicesTask task;
    const RoutineHandle handle = CreateComponent<Component>(Root())->StartRoutine(task.Execute());
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); })) << "the task never ended";
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_EQ(task.status, CloudSdk::Available);
    EXPECT_TRUE(CloudSdk::Instance().IsCollectionEnabled());
}

// The boot queue goes on to its next task whatever the check said, and the
// collection switch keeps the state it had.
TEST_F(AnalyticsTest, BootGoesOnWhenTheDataFolderCannotBeMade)
{
    QFile blocker(DataFolder() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A folder under a file can never be created, not even by root.
    DataPaths::SetDataFolder(blocker.fileName() + QStringLiteral("/data"));

    for (const bool enabledBefore : {false, true}) {
        CloudSdk::Instance().SetCollectionEnabled(enabledBefore);
        BootCloudServicesTask cloud;
        // The second task is a witness: its finish line in the log and the available console show
        // that the queue got past the failed one.
        DebugConsoleTask next;
        next.enabled = true;
        AppBootstrapConfig config;
        config.assetTasks = {&cloud, &next};
        auto* boot = CreateComponent<Bootstrap>(Root());
        boot->config = &config;
        LogCapture log;

        ASSERT_TRUE(StepUntil([&] {
            return !log.Texts().filter(QStringLiteral("Finish task DebugConsoleTask")).isEmpty();
        })) << "the boot stopped at the cloud task";
        EXPECT_TRUE(cloud.finished);
        EXPECT_EQ(cloud.status, CloudSdk::DataFolderMissing);
        EXPECT_EQ(CloudSdk::Instance().IsCollectionEnabled(), enabledBefore);
        EXPECT_TRUE(log.Contains(
            QStringLiteral("Cloud services are not available (status 1); analytics collection stays as it was")));
        EXPECT_TRUE(DebugConsole::IsAvailable());

        // Resetting the console makes the next pass prove again that its own task enabled it. The
        // config and the tasks are locals of this pass, so the boot that points to them has to be
        // gone before the pass ends.
        DebugConsole::Reset();
        Loop().Destroy(boot);
        Step();
    }
}

TEST_F(AnalyticsTest, BootTasksReadFromConfiguration)
{
    // The types have to be registered before the folder is loaded, so that each "$type" name can
    // be turned into an object.
    RegisterServicesAssets();
    QDir(DataFolder()).mkpath(QStringLiteral("config"));
    // The assertion in this lambda leaves only the lambda, not the test, so a file that was not
    // written shows up again in the lookups below.
    const auto write = [this](const QString& name, const QByteArray& json) {
        QFile file(DataFolder() + QStringLiteral("/config/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    };
    write(QStringLiteral("Debug.json"), R"({ "$type": "DebugConsoleTask", "enabled": true })");
    write(QStringLiteral("Release.json"), R"({ "$type": "DebugConsoleTask" })");
    write(QStringLiteral("Cloud.json"), R"({ "$type": "BootCloudServicesTask" })");
    AssetDatabase assets;
    ASSERT_TRUE(assets.LoadFolder(DataFolder() + QStringLiteral("/config")));
    ASSERT_TRUE(assets.Find<BootCloudServicesTask>(QStringLiteral("Cloud")));
    auto* release = assets.Find<DebugConsoleTask>(QStringLiteral("Release"));
    auto* debug = assets.Find<DebugConsoleTask>(QStringLiteral("Debug"));
    ASSERT_TRUE(release && debug);

    release->Execute();
    EXPECT_FALSE(DebugConsole::IsAvailable());
    debug->Execute();
    EXPECT_TRUE(DebugConsole::IsAvailable());
    // Left off by the configuration, a console made available stays available.
    release->Execute();
    EXPECT_TRUE(DebugConsole::IsAvailable());
    DebugConsole::Reset();
}

class CrashReportTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Registered once for the whole run; a second registration only warns.
        if (!DebugConsole::Find(QStringLiteral("Cloud/Crash")))
            RegisterAnalyticsDebugCommands();
        DebugConsole::SetAvailable(true);
    }
    void TearDown() override
    {
        DebugConsole::Reset();
        GameTest::TearDown();
    }
};

TEST_F(CrashReportTest, CommandsAreListedUnderTheCloudGroup)
{
    const QStringList paths = DebugConsole::Paths();
    const qsizetype crash = paths.indexOf(QStringLiteral("Cloud/Crash"));
    // indexOf gives -1 for a missing path, and crash + 1 would then point at the first entry, so
    // the test stops here.
    ASSERT_GE(crash, 0);
    EXPECT_EQ(paths.value(crash + 1), QStringLiteral("Cloud/Exception"));
    EXPECT_TRUE(qobject_cast<CrashReportCrashDebugCommand*>(DebugConsole::Find(QStringLiteral("Cloud/Crash"))));
    EXPECT_TRUE(qobject_cast<CrashReportExceptionDebugCommand*>(DebugConsole::Find(QStringLiteral("Cloud/Exception"))));
    // A sane default: a run on a desktop passes without trouble.
    EXPECT_EQ(CrashReportCrashDebugCommand().numberTexture(), 10);
}

TEST_F(CrashReportTest, CrashCommandMakesEveryTextureInTurnAndKeepsNone)
{
    ASSERT_TRUE(DebugConsole::SetField(QStringLiteral("Cloud/Crash"), QStringLiteral("numberTexture"), "2"));
    LogCapture log;
    ASSERT_TRUE(DebugConsole::Run(QStringLiteral("Cloud/Crash")));
    Step();
    EXPECT_EQ(log.Texts(),
        (QStringList{
            "Debug command Cloud/Crash",
            "Crash test texture 1 of 2 created",
            "Crash test texture 2 of 2 created",
        }));

    // Executed directly, a command writes no "Debug command" line, so with nothing to create the
    // log stays empty.
    CrashReportCrashDebugCommand none;
    none.setNumberTexture(0);
    log.Clear();
    none.Execute();
    EXPECT_TRUE(log.Lines().empty());
}

// Run only asks for the tester: the object appears in the next frame and first throws one frame
// after that. Each throw leaves the countdown at 60, the following 60 frames take it to 0, and the
// frame after throws again, hence 1, 62 and 123. The exception ends up as a log line and does not
// end the test.
TEST_F(CrashReportTest, ExceptionTesterThrowsInItsFirstFrameThenEvery61Frames)
{
    ASSERT_TRUE(DebugConsole::Run(QStringLiteral("Cloud/Exception")));
    EXPECT_EQ(Scene::FindObject(QStringLiteral("CrashReportTester")), nullptr);
    Step();
    auto* tester = qobject_cast<CrashReportTester*>(Scene::FindObject(QStringLiteral("CrashReportTester")));
    ASSERT_TRUE(tester);
    EXPECT_EQ(tester->parentItem(), Scene::Root());
    const int created = Frame();

    std::vector<int> throwingFrames;
    for (int i = 0; i < 130; ++i) {
        // A new capture for each frame ties a failure line to the frame it came from.
        LogCapture log;
        Step();
        if (log.Contains(QStringLiteral("CrashReportTester failed: crash report test exception")))
            throwingFrames.push_back(Frame() - created);
    }
    EXPECT_EQ(throwingFrames, (std::vector<int>{1, 62, 123}));
    // Seven frames after the throw at 123 the countdown stands at 60 - 7 = 53.
    EXPECT_EQ(tester->Countdown(), 60 - (130 - 123));

    // A second run makes a second tester beside the first.
    ASSERT_TRUE(DebugConsole::Run(QStringLiteral("Cloud/Exception")));
    Step();
    int testers = 0;
    for (QQuickItem* child : Scene::Root()->childItems())
        testers += child->objectName() == u"CrashReportTester";
    EXPECT_EQ(testers, 2);
}
