/*
 * Steps a frame loop by hand and checks what the boot sequence logs, counts and changes. A
 * configuration lists tasks; a Bootstrap component starts the configuration's StartUp routine in
 * the frame after it is added, and a TaskQueue runs the tasks in order between a start and a
 * finish line. Synchronous tasks complete within one frame, while an asynchronous task holds back
 * those behind it until its routine ends. Expected frame numbers count the steps taken before the
 * sequence starts, so adding or moving a Step changes them. The last tests call the setup and
 * object creation tasks directly, without a queue.
 */
#include "support/GameTest.h"

#include "framework/boot/AssetTask.h"
#include "framework/boot/Bootstrap.h"
#include "framework/boot/BootstrapConfig.h"
#include "framework/boot/CreateObjectTask.h"
#include "framework/boot/SetupTask.h"
#include "framework/boot/TaskQueue.h"
#include "framework/boot/WaitingTask.h"
#include "framework/registry/CachingBridge.h"
#include "framework/registry/Ref.h"
#include "framework/runner/Runner.h"
#include "framework/runner/RunnerBridge.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetTypes.h"
#include "platform/component/Component.h"
#include "platform/log/Log.h"
#include "platform/net/HttpCache.h"
#include "platform/scene/Transform.h"

#include <stdexcept>

namespace {

// Synchronous boot steps that only count their runs, so the queue's own lines
// are the whole log.
template <class T>
class CountingTask : public AssetOf<T, AssetTask>, public Boot::SyncTask {
public:
    // Counting instead of setting a flag lets the tests tell one run from a repeated one.
    void Execute() override { ++runs; }
    int runs = 0;
};

class PrepareTask : public CountingTask<PrepareTask> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "PrepareTask"};
};

class ConfigureTask : public CountingTask<ConfigureTask> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "ConfigureTask"};
};

class FinishTask : public CountingTask<FinishTask> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "FinishTask"};
};

// An asynchronous step that holds the queue until the test releases it.
class HoldTask : public AssetOf<HoldTask, AssetTask>, public Boot::AsyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "HoldTask"};
    // The body runs up to the co_await as soon as the queue starts the task, so startedAt is set
    // in that same frame. The wait then ends in the first step after released becomes true.
    Routine Execute() override
    {
        startedAt = FrameLoop::Instance().Clock().FrameCount();
        // The condition captures this, so the task object has to outlive the routine that waits on
        // it.
        co_await WaitUntil{[this] { return released; }};
    }
    bool released = false;
    // Stays -1 until the task starts, a value no frame count takes.
    int startedAt = -1;
};

// Throws out of the Execute call itself, before the queue can write the finish line.
class ThrowingTask : public AssetOf<ThrowingTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "ThrowingTask"};
    void Execute() override { throw std::runtime_error("disk on fire"); }
};

class ThrowingLaterTask : public AssetOf<ThrowingLaterTask, AssetTask>, public Boot::AsyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "ThrowingLaterTask"};
    // Suspends for a frame before throwing, so the exception comes out when the routine is resumed
    // and not out of the call that created it. This takes a different path through the queue than
    // ThrowingTask.
    Routine Execute() override
    {
        co_await NextFrame{};
        throw std::runtime_error("disk on fire");
    }
};

// A configuration asset listed as a boot task by mistake: it is no task at all.
class LooseAsset : public AssetOf<LooseAsset, AssetTask> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "LooseAsset"};
};

// Something a queue can hold that is neither synchronous nor asynchronous.
class MarkerTask : public Boot::BaseTask {};

class RecordingConfig : public AssetOf<RecordingConfig, BaseBootstrapConfig> {
public:
    static constexpr AssetTypeName kTypeName{"Tests", "RecordingConfig"};
    // Notes the frame in which the boot component calls for the routine. The co_return is what
    // makes this function a coroutine; without it the body would have to return a Routine object.
    Routine StartUp() override
    {
        startedAt = FrameLoop::Instance().Clock().FrameCount();
        co_return;
    }
    int startedAt = -1;
};

} // namespace

class BootTest : public GameTest {
protected:
    // The cache switch is reached through static calls and so belongs to no single test. One test
    // here turns caching on, so the switch is put back to disabled after each test.
    void TearDown() override
    {
        HttpCache::SetDisabled(true);
        GameTest::TearDown();
    }

    // A boot component with `config`, starting in the next frame.
    Bootstrap* AddBootstrap(BaseBootstrapConfig* config)
    {
        auto* boot = CreateComponent<Bootstrap>(Root());
        // Set right after creation and before the next step, because the component reads its
        // configuration when it starts, one frame later.
        boot->config = config;
        return boot;
    }

    // A bare component to own a routine, for tests that start a queue or a StartUp routine
    // directly and want it to run at once instead of in the next frame.
    Component* Host() { return CreateComponent<Component>(Root()); }
};

TEST_F(BootTest, EmptyStartUpEndsAtOnceWithoutLogging)
{
    AppBootstrapConfig config;
    LogCapture log;
    const RoutineHandle handle = Host()->StartRoutine(config.StartUp());
    // With no tasks the routine has nothing to wait for, so it is already over when StartRoutine
    // returns, without a single step.
    EXPECT_FALSE(handle.IsRunning());

    AddBootstrap(&config);
    RunFrames(3);
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join(u'\n').toStdString();
}

TEST_F(BootTest, SynchronousTasksRunInOneFrameWithAlternatingLines)
{
    PrepareTask prepare;
    ConfigureTask configure;
    FinishTask finish;
    // The lines name the class, not the asset.
    prepare.SetName(QStringLiteral("Prepare the records"));
    AppBootstrapConfig config;
    config.assetTasks = {&prepare, &configure, &finish};

    // Four frames go by first, so the sequence starts in frame 5. This shows that the lines carry
    // the loop's frame count and not a count kept by the queue.
    RunFrames(4);
    AddBootstrap(&config);
    LogCapture log;
    // Adding the component runs nothing yet; the tasks run inside the Step that follows.
    EXPECT_EQ(prepare.runs, 0);
    Step();

    EXPECT_EQ(log.Texts(LogLevel::Info),
        (QStringList{
            "Frame 5 - Start task PrepareTask",
            "Frame 5 - Finish task PrepareTask",
            "Frame 5 - Start task ConfigureTask",
            "Frame 5 - Finish task ConfigureTask",
            "Frame 5 - Start task FinishTask",
            "Frame 5 - Finish task FinishTask",
        }));
    // Counts lines of all levels, so a stray warning or error, which the Info filter above would
    // hide, fails here.
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(prepare.runs, 1);
    EXPECT_EQ(configure.runs, 1);
    EXPECT_EQ(finish.runs, 1);

    // Further frames must not start the sequence again.
    RunFrames(3);
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(prepare.runs, 1);
}

TEST_F(BootTest, AsynchronousTaskHoldsTheQueueUntilItsRoutineEnds)
{
    PrepareTask prepare;
    HoldTask hold;
    FinishTask finish;
    TaskQueue queue;
    // Both ways of adding append to the same list, so the order is prepare, hold, finish.
    queue.AddTask(&prepare);
    queue.AddTasks({&hold, &finish});

    LogCapture log;
    Step();
    const RoutineHandle handle = Host()->StartRoutine(queue.Execute());
    // No step lies between StartRoutine and this check: the queue ran prepare and entered hold
    // within the call, still in frame 1.
    EXPECT_EQ(hold.startedAt, 1);
    EXPECT_EQ(log.Texts(),
        (QStringList{
            "Frame 1 - Start task PrepareTask",
            "Frame 1 - Finish task PrepareTask",
            "Frame 1 - Start task HoldTask",
        }));

    // These are frames 2 to 6, so the release below is noticed in frame 7.
    RunFrames(5);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(finish.runs, 0);
    EXPECT_TRUE(handle.IsRunning());

    hold.released = true;
    Step();
    // Skips the three lines checked before. The finish of the held task and the whole of the next
    // one share frame 7, so the queue loses no frame between tasks.
    EXPECT_EQ(log.Texts().mid(3),
        (QStringList{
            "Frame 7 - Finish task HoldTask",
            "Frame 7 - Start task FinishTask",
            "Frame 7 - Finish task FinishTask",
        }));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(BootTest, WaitingTaskWaitsItsGameTime)
{
    WaitingTask waiting;
    waiting.message = QStringLiteral("warming up");
    waiting.time = 2;
    AppBootstrapConfig config;
    config.assetTasks = {&waiting};
    AddBootstrap(&config);

    LogCapture log;
    Step();
    // Both lines appear in the starting frame, so the time read next is the moment the wait began.
    ASSERT_EQ(log.Texts(), (QStringList{"Frame 1 - Start task WaitingTask", "Task : warming up"}));
    const float startTime = Time();

    float doneTime = -1;
    // The limit of 600 steps keeps a task that never finishes from hanging the test; doneTime then
    // stays at -1 and the assertion after the loop reports it.
    for (int i = 0; i < 600 && doneTime < 0; ++i) {
        Step();
        if (log.Contains(QStringLiteral("Task DONE")))
            doneTime = Time();
    }
    ASSERT_GE(doneTime, 0) << "the task never finished";
    EXPECT_GE(doneTime - startTime, 2.0f);
    // It resumes in the first frame after the time has passed, not later.
    EXPECT_LT(doneTime - startTime, 2.0f + 1.0f / 60.0f + 1e-4f);
    // The loop stopped in the frame that logged the end of the wait, so Frame() here is still the
    // frame of the finish line.
    EXPECT_EQ(log.Texts(),
        (QStringList{
            "Frame 1 - Start task WaitingTask",
            "Task : warming up",
            "Task DONE",
            QStringLiteral("Frame %1 - Finish task WaitingTask").arg(Frame()),
        }));
}

TEST_F(BootTest, EntriesThatAreNoTasksAreReportedAndSkipped)
{
    PrepareTask prepare;
    LooseAsset loose;
    loose.SetName(QStringLiteral("GameSettings"));
    FinishTask finish;
    // PrepareTask has two bases, so its BaseTask part may lie at another address than the asset
    // part. The cast applies the same adjustment, which makes this a check that GetTask returns
    // the same object.
    EXPECT_EQ(prepare.GetTask(), static_cast<Boot::BaseTask*>(&prepare));

    AppBootstrapConfig config;
    config.assetTasks = {&prepare, &loose, &finish};
    AddBootstrap(&config);
    LogCapture log;
    Step();

    // Here the name is the one given to the asset, unlike the start and finish lines, which use
    // the class. The space at the end belongs to the message.
    EXPECT_EQ(log.Texts(LogLevel::Error), QStringList{"The asset GameSettings is not the base task "});
    EXPECT_EQ(log.Texts(LogLevel::Info),
        (QStringList{
            "Frame 1 - Start task PrepareTask",
            "Frame 1 - Finish task PrepareTask",
            "Frame 1 - Start task FinishTask",
            "Frame 1 - Finish task FinishTask",
        }));
    EXPECT_EQ(finish.runs, 1);

    // A task of neither kind still gets its two lines and is otherwise passed over.
    MarkerTask marker;
    TaskQueue queue;
    // MarkerTask is not an asset and cannot stand in a configuration's list, so it goes straight
    // into a queue.
    queue.AddTasks({&marker, &finish});
    log.Clear();
    // Nothing in this queue suspends, so it completes within the call and the lines still say
    // frame 1.
    Host()->StartRoutine(queue.Execute());
    EXPECT_EQ(log.Texts(),
        (QStringList{
            "Frame 1 - Start task MarkerTask",
            "Frame 1 - Finish task MarkerTask",
            "Frame 1 - Start task FinishTask",
            "Frame 1 - Finish task FinishTask",
        }));
}

// The boot list as authored: entries that name no task, or nothing, are
// reported one by one and only they are left out.
TEST_F(BootTest, ListedEntriesThatAreNoTasksAreReportedAndTheOthersRun)
{
    // The types are registered before the folder is loaded, since the files refer to them by name
    // in their $type field.
    AssetTypes::Register<AppBootstrapConfig>();
    AssetTypes::Register<PrepareTask>();
    AssetTypes::Register<FinishTask>();
    const QString folder = DataFolder() + QStringLiteral("/config");
    // Of the five entries two are tasks. Missing has no file, null names nothing, and Boot is the
    // configuration itself, which exists but is no task.
    WriteAll(folder + QStringLiteral("/Boot.json"),
        R"({"$type":"AppBootstrapConfig","assetTasks":["Prepare","Missing",null,"Boot","Finish"]})");
    WriteAll(folder + QStringLiteral("/Prepare.json"), R"({"$type":"PrepareTask"})");
    WriteAll(folder + QStringLiteral("/Finish.json"), R"({"$type":"FinishTask"})");

    // Has to exist before the load, because the first three of the errors expected below are
    // logged while the list is read.
    LogCapture log;
    AssetDatabase assets;
    assets.LoadFolder(folder);
    auto* config = assets.Find<AppBootstrapConfig>(QStringLiteral("Boot"));
    ASSERT_NE(config, nullptr);
    auto* prepare = assets.Find<PrepareTask>(QStringLiteral("Prepare"));
    auto* finish = assets.Find<FinishTask>(QStringLiteral("Finish"));
    // The entries left out leave no gaps: five were listed, and the loaded list holds two pointers
    // in their written order.
    EXPECT_EQ(config->assetTasks, (std::vector<AssetTask*>{prepare, finish}));

    // An empty entry put in by code is reported the same way when the queue is built.
    config->assetTasks.insert(config->assetTasks.begin() + 1, nullptr);
    AddBootstrap(config);
    Step();
    // The first three errors come from loading, in list order. The fourth comes from the null
    // inserted above, met when the boot sequence starts.
    EXPECT_EQ(log.Texts(LogLevel::Error),
        (QStringList{
            "The asset Missing is not the base task ",
            "The asset null is not the base task ",
            "The asset Boot is not the base task ",
            "The asset null is not the base task ",
        }));
    EXPECT_EQ(log.Texts(LogLevel::Info),
        (QStringList{
            "Frame 1 - Start task PrepareTask",
            "Frame 1 - Finish task PrepareTask",
            "Frame 1 - Start task FinishTask",
            "Frame 1 - Finish task FinishTask",
        }));
    EXPECT_EQ(finish->runs, 1);
}

TEST_F(BootTest, FailingTaskEndsTheSequence)
{
    ThrowingTask throwsAtOnce;
    ThrowingLaterTask throwsNextFrame;
    // The two pointers have different types, so the list type is spelled out to convert both to
    // their common base.
    for (AssetTask* failing : std::initializer_list<AssetTask*>{&throwsAtOnce, &throwsNextFrame}) {
        // Applied to the object and not the pointer, typeid gives the actual class, which is the
        // name the start line uses.
        const QString name = ShortTypeName(typeid(*failing));
        SCOPED_TRACE(name.toStdString());
        PrepareTask prepare;
        FinishTask finish;
        AppBootstrapConfig config;
        config.assetTasks = {&prepare, failing, &finish};
        // The component starts one frame after it is added. The second pass begins after the three
        // frames of the first, so the number is worked out and not fixed: 1 in the first pass, 4
        // in the second.
        const int frame = Frame() + 1;
        LogCapture log;
        AddBootstrap(&config);
        // More than one frame is needed, because ThrowingLaterTask throws in the frame after it
        // started.
        RunFrames(3);

        // The failing task has a start line but no finish line, and nothing follows it.
        EXPECT_EQ(log.Texts(LogLevel::Info),
            (QStringList{
                QStringLiteral("Frame %1 - Start task PrepareTask").arg(frame),
                QStringLiteral("Frame %1 - Finish task PrepareTask").arg(frame),
                QStringLiteral("Frame %1 - Start task %2").arg(frame).arg(name),
            }));
        // Asserted, so that front() below is not called on an empty list.
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1);
        EXPECT_TRUE(log.Texts(LogLevel::Error).front().contains(u"disk on fire"));
        EXPECT_EQ(finish.runs, 0);
    }
}

TEST_F(BootTest, StartUpRunsWhenTheBootComponentStartsAndLivesWithIt)
{
    RecordingConfig recording;
    // After two frames the component added next starts in frame 3.
    RunFrames(2);
    AddBootstrap(&recording);
    EXPECT_EQ(recording.startedAt, -1);
    Step();
    EXPECT_EQ(recording.startedAt, 3);

    // The sequence belongs to the boot component: deleting it ends the sequence.
    WaitingTask waiting;
    waiting.message = QStringLiteral("splash");
    waiting.time = 2;
    FinishTask finish;
    AppBootstrapConfig config;
    config.assetTasks = {&waiting, &finish};
    Bootstrap* boot = AddBootstrap(&config);
    LogCapture log;
    RunFor(1);
    // Makes sure the sequence was really under way; otherwise the checks for what is absent below
    // would pass without proving anything.
    ASSERT_TRUE(log.Contains(QStringLiteral("Task : splash")));
    Loop().Destroy(boot);
    // One of the two seconds had passed before the deletion, so three more go well beyond the end
    // of the wait.
    RunFor(3);
    EXPECT_FALSE(log.Contains(QStringLiteral("Task DONE")));
    EXPECT_EQ(finish.runs, 0);
}

TEST_F(BootTest, SetupTaskSetsFrameRateAndHttpCacheSwitch)
{
    SetupTask custom;
    // Both values differ from the defaults checked further down, so that second half cannot pass
    // on settings merely left over from here.
    custom.targetFrameRate = 30;
    custom.isHTTPCachingDisabled = false;
    custom.Execute();
    EXPECT_EQ(Loop().TargetFrameRate(), 30);
    EXPECT_FALSE(HttpCache::IsDisabled());

    // Left as created, the task asks for 60 frames a second and no HTTP cache.
    SetupTask defaults;
    defaults.Execute();
    EXPECT_EQ(Loop().TargetFrameRate(), 60);
    EXPECT_TRUE(HttpCache::IsDisabled());
}

TEST_F(BootTest, CreateObjectTaskClonesPersistentTemplatesUnderTheParent)
{
    auto* persistent = new QQuickItem(Root());
    persistent->setObjectName(QStringLiteral("Persistent"));
    persistent->setSize({100, 100});
    // The parent is moved away from the origin so that local and world coordinates of the clones
    // differ and cannot be mixed up unnoticed.
    SetLocalPosition(persistent, {120, -300});

    CreateObjectTask task;
    task.parentName = QStringLiteral("Persistent");
    task.templates = {QStringLiteral("Persistent/Runner"), QStringLiteral("Persistent/Caching")};
    LogCapture log;
    task.Execute();
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty()) << log.Texts().join(u'\n').toStdString();

    const QList<QQuickItem*> children = persistent->childItems();
    // Asserted before the children are indexed. They are expected in the order in which the
    // templates are listed.
    ASSERT_EQ(children.size(), 2);
    auto* runner = qobject_cast<RunnerBridge*>(children[0]);
    auto* caching = qobject_cast<CachingBridge*>(children[1]);
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(caching, nullptr);
    EXPECT_EQ(runner->objectName(), QStringLiteral("Runner"));
    EXPECT_EQ(caching->objectName(), QStringLiteral("Caching"));
    // Placed in the parent's own space: the unpositioned template sits at the
    // parent's top-left corner, wherever the parent is in the world.
    EXPECT_NEAR(LocalPosition(runner).x(), -50, 1e-3);
    // Positions are measured from the parent's centre with y up, so the top-left corner of a 100
    // by 100 parent is (-50, 50). In world units that is 120 - 50 = 70 and -300 + 50 = -250.
    EXPECT_NEAR(LocalPosition(runner).y(), 50, 1e-3);
    EXPECT_NEAR(WorldPosition(runner).x(), 70, 1e-3);
    EXPECT_NEAR(WorldPosition(runner).y(), -250, 1e-3);

    // The clones wake as they are built and register themselves at once.
    EXPECT_EQ(Ref::Find<RunnerBridge>(), runner);
    EXPECT_EQ(Ref::Find<CachingBridge>(), caching);
    EXPECT_FALSE(log.Contains(QStringLiteral("Ref not found value for type RunnerBridge")));

    // ... and the runner does its work from the next frame on.
    bool ran = false;
    Runner::MainThread([&] { ran = true; });
    // The queued function runs in this step. It refers to a local variable, so it has to run
    // before the test returns.
    Step();
    EXPECT_TRUE(ran);
}

TEST_F(BootTest, CreateObjectTaskFindsTheSceneRootByName)
{
    CreateObjectTask task;
    // The parent here is the scene root itself and not an item below it, so the name search has to
    // include the item it starts from.
    task.parentName = QStringLiteral("Root");
    task.templates = {QStringLiteral("Persistent/Runner")};
    task.Execute();
    const QList<QQuickItem*> children = Root()->childItems();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children[0]->objectName(), QStringLiteral("Runner"));
    EXPECT_NE(qobject_cast<RunnerBridge*>(children[0]), nullptr);
}
