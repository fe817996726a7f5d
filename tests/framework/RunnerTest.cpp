/*
 * Checks how Runner moves work between threads and frames. Tests queue actions with MainThread or
 * RunAsync, then advance the frame loop by hand, so each result can be compared with an exact
 * frame number or clock reading. A frame runs its zero-time actions first and its delayed ones
 * after them, while RunAsync puts work on at most two workers and keeps the rest pending. Tests
 * that need a worker to stay busy block it on a shared gate, which TearDown opens in case the test
 * did not. The last fixture runs without a bridge and expects error reports instead of work.
 */
#include "support/GameTest.h"

#include "framework/runner/Runner.h"
#include "framework/runner/RunnerBridge.h"
#include "platform/component/Component.h"
#include "platform/log/Log.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Holds background workers until the test opens it. A worker never waits more
// than a few seconds, so a failing test cannot hang the run.
class Gate {
public:
    void Open()
    {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Notified after the lock is released, so a woken worker does not block again at once on a
        // mutex still held here.
        changed_.notify_all();
    }

    void Wait()
    {
        std::unique_lock lock(mutex_);
        // The predicate lets a worker that arrives after Open pass without waiting, and sends a
        // spurious wakeup back to sleep.
        changed_.wait_for(lock, 5s, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// Counts once when started and once more for each frame it is resumed in. It has no end of its
// own, and it writes through the reference, so the counter must outlive the routine.
Routine CountFrames(int& frames)
{
    for (;;) {
        ++frames;
        co_await NextFrame{};
    }
}

} // namespace

class RunnerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The slot counter is process-wide; every earlier test must have returned its slots.
        ASSERT_EQ(Runner::numThreads.load(), 0);
        ASSERT_EQ(Runner::maxThreads, 2);
        bridge_ = AddRunner();
    }

    void TearDown() override
    {
        // Opened before the base teardown, so workers still blocked after a failed assertion can
        // finish. They hold the gate by shared pointer, so it also outlives this fixture if they
        // are slow.
        gate_->Open();
        GameTest::TearDown();
    }

    // Waits in real time, without letting a frame pass, for work on other threads.
    static bool WaitReal(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + 5s;
        // The condition is tested before the deadline, so one that already holds succeeds without
        // a sleep. No frame passes here, so actions queued for the main thread stay queued.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Steps the clock until `done`, for a few seconds of real time at most.
    bool StepUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            // The number of frames stepped depends on how fast the other threads are, so callers
            // must not expect a particular frame number afterwards.
            Step();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    RunnerBridge* bridge_ = nullptr;
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

TEST_F(RunnerTest, WorkerHandsItsResultToTheMainThread)
{
    // Makes this frame 1, so the callback handed over below is expected in frame 2.
    Step();
    const std::thread::id mainThread = std::this_thread::get_id();
    auto workerThread = std::make_shared<std::thread::id>();
    std::thread::id ranOn;
    int ranIn = -1;
    Runner::RunAsync([&, workerThread] {
        *workerThread = std::this_thread::get_id();
        Runner::MainThread([&] {
            ranOn = std::this_thread::get_id();
            ranIn = Frame();
        });
    });
    // Once the slot is back, the action has returned and its callback is queued. Since no frame
    // has passed, ranIn must still hold -1.
    ASSERT_TRUE(WaitReal([] { return Runner::numThreads.load() == 0; }));
    EXPECT_NE(*workerThread, mainThread);
    EXPECT_EQ(ranIn, -1);

    Step();
    EXPECT_EQ(ranIn, 2);
    EXPECT_EQ(ranOn, mainThread);
}

// One call of MainThread: the clock when it is made, the time passed to it, and the clock reading
// at which the action should run. With steps of 0.5, a call at 5 that is already due runs at 5.5,
// not at 5.
struct DelayCase {
    const char* name;
    float clockAtCall;
    float time;
    float runsAt;
};

class RunnerDelayTest : public RunnerTest, public testing::WithParamInterface<DelayCase> {};

// The time is an absolute clock reading; anything but zero goes through the delayed queue.
TEST_P(RunnerDelayTest, RunsInTheFirstPassWhoseClockReachesTheTime)
{
    const DelayCase& c = GetParam();
    Step(c.clockAtCall);
    ASSERT_FLOAT_EQ(Time(), c.clockAtCall);

    std::vector<float> runs;
    Runner::MainThread([&] { runs.push_back(Time()); }, c.time);
    // Forty half-second steps cover 20 seconds, well past the longest wait here, which goes from 3
    // to 10 in 14 steps. The five frames after the loop would expose an action that ran twice.
    for (int i = 0; i < 40 && runs.empty(); ++i)
        Step(0.5f);
    RunFrames(5);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0], c.runsAt);
}

INSTANTIATE_TEST_SUITE_P(Times, RunnerDelayTest,
    testing::Values(DelayCase{"Later", 3, 10, 10}, DelayCase{"Tiny", 5, 0.001f, 5.5f},
        DelayCase{"Negative", 5, -1, 5.5f}, DelayCase{"Past", 5, 2, 5.5f}, DelayCase{"ClockNow", 5, 5, 5.5f},
        DelayCase{"Zero", 5, 0, 5.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// Any non-zero time, negative or tiny, goes through the delayed pass, which runs
// after the frame's action pass.
TEST_F(RunnerTest, NonZeroTimesWaitForTheDelayedPass)
{
    Step(5);
    QStringList ran;
    Runner::MainThread([&] { ran << "negative"; }, -1);
    Runner::MainThread([&] { ran << "tiny"; }, 0.001f);
    // Queued last but expected first, which shows that the pass decides the order here and not the
    // order of the calls.
    Runner::MainThread([&] { ran << "zero"; }, 0);
    Step();
    EXPECT_EQ(ran, (QStringList{"zero", "negative", "tiny"}));
}

TEST_F(RunnerTest, ActionsQueuedDuringAPassRunInTheNextFrame)
{
    QStringList ran;
    const auto note = [&](const char* name) { ran << QStringLiteral("%1@%2").arg(name).arg(Frame()); };
    // Each pass queues into itself: "a" adds "b" to the action pass and "d" adds "e" to the
    // delayed pass. Neither addition may run in frame 1, or an action that queues itself again
    // could keep a frame from ending.
    Runner::MainThread([&] {
        note("a");
        Runner::MainThread([&] { note("b"); }, 0);
    });
    Runner::MainThread(
        [&] {
            note("d");
            Runner::MainThread([&] { note("e"); }, -1);
        },
        -1);

    Step();
    EXPECT_EQ(ran, (QStringList{"a@1", "d@1"}));
    Step();
    EXPECT_EQ(ran, (QStringList{"a@1", "d@1", "b@2", "e@2"}));
}

TEST_F(RunnerTest, EmptyActionsAreSkippedAndRepeatedOnesAllRun)
{
    // The clock readings matter below: it is 1 here and 2 after the next step. Actions for time 3
    // then stay queued at 2.5 and run at 3.
    Step(1);
    int runs = 0;
    const Runner::Action count = [&] { ++runs; };
    LogCapture log;
    Runner::MainThread(nullptr, 0);
    Runner::MainThread(count, 0);
    Runner::MainThread(nullptr, -1);
    Runner::MainThread(count, -1);
    Step(1);
    EXPECT_EQ(runs, 2);

    // One action twice for the same time: both entries run in one pass and both leave the queue.
    Runner::MainThread(count, 3);
    Runner::MainThread(count, 3);
    Step(0.5f);
    EXPECT_EQ(runs, 2);
    Step(0.5f);
    EXPECT_EQ(runs, 4);
    RunFrames(3);
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty());
}

// A broken callback is logged and does not drop the completions queued behind it,
// nor the delayed pass of that frame.
TEST_F(RunnerTest, FailingActionIsLoggedAndTheRestOfItsPassRuns)
{
    QStringList ran;
    const Runner::Action fail = [] { throw std::runtime_error("callback broke"); };
    // The failing action comes first in both passes, so "b" and "c" run only if each exception is
    // caught per action and not around the whole pass.
    Runner::MainThread(fail);
    Runner::MainThread([&] { ran << "b"; });
    Runner::MainThread(fail, -1);
    Runner::MainThread([&] { ran << "c"; }, -1);

    LogCapture log;
    Step();
    EXPECT_EQ(ran, (QStringList{"b", "c"}));
    const QStringList errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[0].contains(u"callback broke"));
    EXPECT_TRUE(errors[1].contains(u"callback broke"));

    // Two more frames add no log line, so a failed action has left its queue and is not tried
    // again.
    RunFrames(2);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(ran.size(), 2);
}

TEST_F(RunnerTest, AtMostTwoBackgroundActionsRunAndWaitingOnesStartOnePerFrame)
{
    struct Shared {
        std::array<std::atomic<bool>, 4> began{};
        std::atomic<int> mostSeen{0};
    };
    // Shared with the workers by value, because a failed assertion can end the test body while
    // they are still running.
    auto shared = std::make_shared<Shared>();
    Step();
    for (int i = 0; i < 4; ++i) {
        Runner::RunAsync([shared, gate = gate_, i] {
            shared->began[size_t(i)] = true;
            const int now = Runner::numThreads.load();
            int most = shared->mostSeen.load();
            // Raises the maximum without losing a higher value from another worker. A failed
            // exchange reloads `most`, and the loop ends once `now` is no longer greater.
            while (now > most && !shared->mostSeen.compare_exchange_weak(most, now)) {
            }
            gate->Wait();
        });
    }
    // Slots are taken during the call itself, before the workers need to have begun. The closed
    // gate keeps both taken, so the other two actions are pending.
    EXPECT_EQ(Runner::numThreads.load(), 2);
    EXPECT_FALSE(Runner::CanRunAsync());
    EXPECT_EQ(bridge_->PendingAsyncCount(), 2);

    ASSERT_TRUE(StepUntil([&] { return shared->began[0] && shared->began[1]; }));
    RunFrames(5);
    EXPECT_FALSE(shared->began[2]);
    EXPECT_FALSE(shared->began[3]);
    EXPECT_EQ(Runner::numThreads.load(), 2);
    EXPECT_EQ(bridge_->PendingAsyncCount(), 2);

    // Both slots free up before the next frame; that frame still starts only one.
    gate_->Open();
    ASSERT_TRUE(WaitReal([] { return Runner::numThreads.load() == 0; }));
    Step();
    EXPECT_EQ(bridge_->PendingAsyncCount(), 1);
    Step();
    EXPECT_EQ(bridge_->PendingAsyncCount(), 0);

    // Also waits for the slots to come back, since the next test's SetUp requires a count of zero.
    ASSERT_TRUE(StepUntil([&] { return shared->began[2] && shared->began[3] && Runner::numThreads.load() == 0; }));
    EXPECT_LE(shared->mostSeen.load(), 2);
}

TEST_F(RunnerTest, RoutineAsyncEndsInTheFrameAfterItsActionReturns)
{
    Component* host = CreateComponent<Component>(Root());
    const RoutineHandle handle = host->StartRoutine(Runner::RoutineAsync([gate = gate_] { gate->Wait(); }));
    RunFrames(3);
    EXPECT_TRUE(handle.IsRunning());

    gate_->Open();
    ASSERT_TRUE(WaitReal([] { return Runner::numThreads.load() == 0; }));
    // The action has returned, but the routine can only notice that when a frame resumes it.
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RunnerTest, RoutineAsyncEndsWhenItsActionFails)
{
    Component* host = CreateComponent<Component>(Root());
    LogCapture log;
    const RoutineHandle handle
        = host->StartRoutine(Runner::RoutineAsync([] { throw std::runtime_error("download broke"); }));
    ASSERT_TRUE(StepUntil([&] { return !handle.IsRunning(); }));
    // Waited for separately, because the end of the routine does not by itself show that the
    // worker has returned its slot.
    ASSERT_TRUE(WaitReal([] { return Runner::numThreads.load() == 0; }));
    // The failure is dropped on the worker; the slot comes back.
    EXPECT_TRUE(Runner::CanRunAsync());
    EXPECT_TRUE(log.Texts(LogLevel::Error).isEmpty());
}

TEST_F(RunnerTest, StartedRoutineOutlivesTheCaller)
{
    Component* caller = CreateComponent<Component>(Root());
    int viaRunner = 0;
    int viaCaller = 0;
    const RoutineHandle runnerHandle = Runner::StartRoutine(CountFrames(viaRunner));
    const RoutineHandle callerHandle = caller->StartRoutine(CountFrames(viaCaller));
    Step();
    Loop().Destroy(caller);
    Step();
    EXPECT_FALSE(callerHandle.IsRunning());
    // Both baselines are read after the step that follows Destroy, so the checks below don't
    // depend on how many frames were counted before it.
    const int callerFrames = viaCaller;
    const int runnerFrames = viaRunner;

    RunFrames(3);
    EXPECT_TRUE(runnerHandle.IsRunning());
    EXPECT_EQ(viaRunner, runnerFrames + 3);
    EXPECT_EQ(viaCaller, callerFrames);

    Runner::StopRoutine(runnerHandle);
    RunFrames(2);
    EXPECT_FALSE(runnerHandle.IsRunning());
    EXPECT_EQ(viaRunner, runnerFrames + 3);
}

// Callbacks of outside SDKs arrive on their own threads while the frame loop runs.
TEST_F(RunnerTest, ConcurrentProducersLoseNoAction)
{
    constexpr int kProducers = 3;
    constexpr int kPerProducer = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;
    bool offMain = false;
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&] {
            for (int i = 0; i < kPerProducer; ++i) {
                // Even values of i use the action queue and odd ones the delayed queue, so both
                // are filled while the main thread empties them.
                Runner::MainThread(
                    [&] {
                        ++ran;
                        offMain = offMain || std::this_thread::get_id() != mainThread;
                    },
                    i % 2 == 0 ? 0.0f : -1.0f);
            }
            ++finished;
        });
    }
    // The result is not asserted: returning here would destroy threads that are not joined, which
    // terminates the process.
    StepUntil([&] { return finished.load() == kProducers; });
    for (std::thread& producer : producers)
        producer.join();
    // Runs what was queued after the last pass of the loop above. Only then must the count reach 3
    // * 2000 = 6000.
    Step();
    EXPECT_EQ(ran, kProducers * kPerProducer);
    EXPECT_FALSE(offMain);
}

class RunnerWithoutBridgeTest : public GameTest {};

TEST_F(RunnerWithoutBridgeTest, EveryUseReportsTheMissingBridge)
{
    LogCapture log;
    bool ran = false;
    int frames = 0;
    Runner::MainThread([&] { ran = true; });
    // With no bridge to run it, the routine's body never begins, so the counter stays at 0 and the
    // handle is not running.
    const RoutineHandle handle = Runner::StartRoutine(CountFrames(frames));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(log.Texts(),
        (QStringList{"Ref not found value for type RunnerBridge", "Ref not found value for type RunnerBridge"}));

    // Nothing was kept for a bridge that comes later.
    AddRunner();
    RunFrames(2);
    EXPECT_FALSE(ran);
}
