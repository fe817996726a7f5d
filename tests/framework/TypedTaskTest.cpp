/*
 * Runs lists of task steps against a Door and checks their order and timing from the trace the
 * steps write. A step holds an action, a routine or both; the run takes steps in list order and
 * lets frames pass only where a routine waits. A step made for another owner type is reported and
 * skipped, while a step that throws ends the run. The run owns its list, so the tasks are released
 * when it ends or is stopped.
 */
#include "support/GameTest.h"

#include "framework/tasks/TypedTask.h"
#include "platform/component/Component.h"
#include "platform/log/Log.h"

#include <stdexcept>

namespace {

// Two owner types, so a step of one can end up in a list run against the other.
struct Door {
    QStringList trace;
};
struct Window {};

int CurrentFrame()
{
    return FrameLoop::Instance().Clock().FrameCount();
}

class DoorTask : public BaseTask<Door> {
public:
    static std::shared_ptr<ITask> MakeSync(Sync syncFunc)
    {
        return std::shared_ptr<ITask>(new DoorTask(std::move(syncFunc), nullptr));
    }
    static std::shared_ptr<ITask> MakeAsync(Async asyncFunc)
    {
        return std::shared_ptr<ITask>(new DoorTask(nullptr, std::move(asyncFunc)));
    }
    static std::shared_ptr<ITask> MakeBoth(Sync syncFunc, Async asyncFunc)
    {
        return std::shared_ptr<ITask>(new DoorTask(std::move(syncFunc), std::move(asyncFunc)));
    }

private:
    using BaseTask::BaseTask;
};

class WindowTask : public BaseTask<Window> {
public:
    static std::shared_ptr<ITask> MakeSync(Sync syncFunc)
    {
        return std::shared_ptr<ITask>(new WindowTask(std::move(syncFunc), nullptr));
    }

private:
    using BaseTask::BaseTask;
};

// A step that notes its name and the frame it ran in.
DoorTask::Sync Note(const QString& name)
{
    return [name](Door& door) { door.trace << QStringLiteral("%1@%2").arg(name).arg(CurrentFrame()); };
}

// A routine step that notes its start and its end, `frames` frames later.
DoorTask::Async NoteFrames(const QString& name, int frames)
{
    // The captures live in the lambda object, not in the coroutine's frame. The task that stores
    // the lambda must therefore stay alive until the routine has ended.
    return [name, frames](Door& door) -> Routine {
        door.trace << QStringLiteral("%1 start@%2").arg(name).arg(CurrentFrame());
        for (int i = 0; i < frames; ++i)
            co_await NextFrame{};
        door.trace << QStringLiteral("%1 end@%2").arg(name).arg(CurrentFrame());
    };
}

} // namespace

class TypedTaskTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        host_ = CreateComponent<Component>(Root());
        // Puts every test at frame 2, the number the first entries of the traces carry.
        RunFrames(2);
    }

    RoutineHandle Run(std::vector<std::shared_ptr<ITask>> sequence)
    {
        // The run starts inside this call and goes on until its first wait, so tests can check the
        // trace without a step. It works on door_ itself, not on a copy.
        return host_->StartRoutine(RunTask(door_, std::move(sequence)));
    }

    Door door_;
    Component* host_ = nullptr;
};

TEST_F(TypedTaskTest, EmptySequenceEndsAtOnce)
{
    EXPECT_FALSE(Run({}).IsRunning());
}

TEST_F(TypedTaskTest, ActionRunsBeforeRoutineInTheSameFrame)
{
    const RoutineHandle handle = Run({DoorTask::MakeBoth(Note("open"), NoteFrames("swing", 1))});
    EXPECT_EQ(door_.trace, (QStringList{"open@2", "swing start@2"}));
    Step();
    EXPECT_EQ(door_.trace.last(), "swing end@3");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TypedTaskTest, OnlyRoutinesLetFramesPass)
{
    // B starts in frame 2 and waits three frames, so it ends in frame 5. C and D have no routine
    // and follow in that same frame.
    const RoutineHandle handle = Run({
        DoorTask::MakeSync(Note("A")),
        DoorTask::MakeAsync(NoteFrames("B", 3)),
        DoorTask::MakeSync(Note("C")),
        DoorTask::MakeSync(Note("D")),
    });
    EXPECT_EQ(door_.trace, (QStringList{"A@2", "B start@2"}));
    RunFrames(2);
    EXPECT_EQ(door_.trace.size(), 2);
    Step();
    EXPECT_EQ(door_.trace, (QStringList{"A@2", "B start@2", "B end@5", "C@5", "D@5"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TypedTaskTest, StepOfAnotherOwnerTypeIsReportedAndSkipped)
{
    bool windowRan = false;
    LogCapture log;
    Run({
        DoorTask::MakeSync(Note("A")),
        WindowTask::MakeSync([&](Window&) { windowRan = true; }),
        DoorTask::MakeSync(Note("C")),
    });
    EXPECT_EQ(log.Texts(LogLevel::Error), QStringList{"The Object WindowTask isn't task of Door"});
    EXPECT_FALSE(windowRan);
    EXPECT_EQ(door_.trace, (QStringList{"A@2", "C@2"}));
}

TEST_F(TypedTaskTest, FailingStepEndsTheRun)
{
    // One step throws while the run is being started, the other a frame later, when the routine is
    // resumed. Both must leave only A in the trace and one error in the log.
    const DoorTask::Sync throwNow = [](Door&) { throw std::runtime_error("hinge broke"); };
    const DoorTask::Async throwLater = [](Door&) -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("hinge broke");
    };
    const std::vector<std::pair<const char*, std::shared_ptr<ITask>>> failing{
        {"action", DoorTask::MakeSync(throwNow)},
        {"routine", DoorTask::MakeAsync(throwLater)},
    };
    for (const auto& [kind, step] : failing) {
        SCOPED_TRACE(kind);
        door_.trace.clear();
        LogCapture log;
        const RoutineHandle handle = Run({DoorTask::MakeSync(Note("A")), step, DoorTask::MakeSync(Note("C"))});
        RunFrames(3);
        EXPECT_EQ(door_.trace.size(), 1);
        EXPECT_FALSE(handle.IsRunning());
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1);
        EXPECT_TRUE(log.Texts(LogLevel::Error).front().contains(u"hinge broke"));
    }
}

TEST_F(TypedTaskTest, RunReleasesItsSequenceWhenItEndsOrIsStopped)
{
    auto finished = DoorTask::MakeSync(Note("A"));
    const std::weak_ptr<ITask> finishedWatch = finished;
    // The exchange empties the local pointer, so the run's list holds the last reference and the
    // weak pointer shows when it is dropped.
    Run({std::exchange(finished, nullptr)});
    EXPECT_TRUE(finishedWatch.expired());

    // The condition never becomes true, so only StopRoutine can end this run. The task must be
    // gone right after that call, with no frame in between.
    auto waiting = DoorTask::MakeAsync([](Door&) -> Routine { co_await WaitUntil{[] { return false; }}; });
    const std::weak_ptr<ITask> waitingWatch = waiting;
    const RoutineHandle handle = Run({std::exchange(waiting, nullptr)});
    RunFrames(2);
    EXPECT_FALSE(waitingWatch.expired());
    host_->StopRoutine(handle);
    EXPECT_TRUE(waitingWatch.expired());
}
