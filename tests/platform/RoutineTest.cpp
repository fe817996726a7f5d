/*
 * Pins down in which frame coroutine routines start, resume, end and get freed. The routines write
 * notes stamped with the frame number into one shared list; a test starts them on an Owner
 * component, steps the loop by 0.1 s a frame and compares the list with the expected order. A
 * Guard local adds a note when its coroutine frame goes, which makes cleanup visible. Since the
 * list is static and outlives a fixture, leftovers have to be taken or cleared before the part a
 * test wants to compare.
 */
#include "support/GameTest.h"

#include "framework/runner/RunnerHelpers.h"
#include "platform/component/Component.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// A function-local static, so that the free coroutine functions can write to it without knowing
// the fixture.
Trace& Entries()
{
    static Trace entries;
    return entries;
}

// Writes "<what> <frame>".
void Note(const std::string& what)
{
    Entries().push_back(what + ' ' + std::to_string(FrameLoop::Instance().Clock().FrameCount()));
}

// Notes "<name> freed" when the routine frame holding it is destroyed.
struct Guard {
    std::string name;
    // Runs both when the body finishes and when a suspended frame is destroyed, so the note itself
    // doesn't tell which. Build a Guard in place: a copy would add a second note.
    ~Guard() { Note(name + " freed"); }
};

// The hook lets a test run code from inside a frame's update, as opposed to between two steps.
class Owner : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override
    {
        if (onUpdate)
            onUpdate();
    }
};

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the first wait. The guard comes first in the body and so goes last,
// after "ends". With 0 frames the routine runs through without waiting.
Routine Frames(std::string name, int frames)
{
    Guard guard{name};
    Note(name + " begins");
    for (int i = 1; i <= frames; ++i) {
        co_await NextFrame{};
        Note(name + ' ' + std::to_string(i));
    }
    Note(name + " ends");
}

// Has no end of its own, so its guard's note can appear only when the routine is stopped from
// outside.
Routine Forever(std::string name)
{
    Guard guard{name};
    for (;;)
        co_await NextFrame{};
}

// Carries no guard, because the test compares the whole list with the single "resumed" note.
Routine AfterSeconds(float seconds)
{
    co_await WaitSeconds{seconds};
    Note("resumed");
}

class RoutineTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Drops what the previous test left, including notes that guards wrote while it was torn
        // down.
        Entries().clear();
        holder = new QQuickItem(Root());
        holder->setParent(Root());
        owner = CreateComponent<Owner>(holder);
        // The test that starts routines on an inactive component expects this name in the logged
        // error.
        owner->setObjectName(QStringLiteral("Spinner"));
    }

    // Hides the base class's Step with a fixed 0.1 s, on which the expected resume frames are
    // based.
    void Step() { GameTest::Step(0.1f); }

    // Swapping leaves the shared list empty, so each call returns only what was noted since the
    // last one.
    static Trace Take()
    {
        Trace taken;
        taken.swap(Entries());
        return taken;
    }

    QQuickItem* holder = nullptr;
    Owner* owner = nullptr;
};

TEST_F(RoutineTest, NextFrameResumesInTheFollowingFrame)
{
    const RoutineHandle handle = owner->StartRoutine(Frames("a", 2));
    // It runs at once up to its first wait.
    EXPECT_EQ(Take(), (Trace{"a begins 0"}));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_EQ(Take(), (Trace{"a 1 1"}));
    Step();
    // The last resume runs on to the end of the body, so the end and the freeing carry the same
    // frame number as the second wait.
    EXPECT_EQ(Take(), (Trace{"a 2 2", "a ends 2", "a freed 2"}));
    EXPECT_FALSE(handle.IsRunning());

    // Started during a frame, it still waits for the next one.
    bool started = false;
    // Update comes every frame, so the flag keeps "b" from being started again in the second step.
    owner->onUpdate = [&] {
        if (!std::exchange(started, true))
            owner->StartRoutine(Frames("b", 1));
    };
    Step();
    EXPECT_EQ(Take(), (Trace{"b begins 3"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"b 1 4", "b ends 4", "b freed 4"}));
}

TEST_F(RoutineTest, WaitSecondsResumesInTheFirstFrameAtLeastThatMuchGameTimeLater)
{
    struct Case {
        int startFrame;
        float seconds;
        float timeScale;
        int resumeFrame;
    };
    // The resume frame is the first one where the scaled time since the start reaches the wait.
    // For example, 0.25 s needs three frames of 0.1 s, and 0.2 s at scale 0.5 gains 0.05 s a frame
    // and needs four.
    const Case cases[] = {
        {0, 0.3f, 1, 3},
        {1, 0.3f, 1, 4},
        {4, 0.5f, 1, 9},
        {7, 0.1f, 1, 8},
        {0, 0.25f, 1, 3},
        {0, 0.2f, 0.5f, 4},
        // Never in the frame of the wait itself.
        {2, 0.0f, 1, 3},
        {2, -1.0f, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << "from frame " << c.startFrame << ", " << c.seconds << " s at scale " << c.timeScale);
        // The start and resume frames in the table are absolute, so the frame count has to begin
        // at 0 again for each case.
        Loop().Reset();
        Loop().Clock().SetTimeScale(c.timeScale);
        Entries().clear();
        owner = CreateComponent<Owner>(holder);
        for (int i = 0; i < c.startFrame; ++i)
            Step();
        owner->StartRoutine(AfterSeconds(c.seconds));
        // Stops at the first note. The limit of 20 frames turns a routine that doesn't resume into
        // a failed comparison instead of an endless loop.
        for (int i = 0; i < 20 && Entries().empty(); ++i)
            Step();
        EXPECT_EQ(Take(), (Trace{"resumed " + std::to_string(c.resumeFrame)}));
    }
}

Routine AwaitCondition(std::function<bool()> condition)
{
    Note("waits");
    co_await WaitUntil{std::move(condition)};
    Note("goes on");
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceWhenTrueAndOtherwiseChecksOncePerFrame)
{
    int checks = 0;
    // The counter makes the condition true on its very first check, so both notes carry frame 0
    // and no step is needed.
    owner->StartRoutine(AwaitCondition([&] { return ++checks > 0; }));
    EXPECT_EQ(Take(), (Trace{"waits 0", "goes on 0"}));
    EXPECT_EQ(checks, 1);

    checks = 0;
    bool ready = false;
    const RoutineHandle handle = owner->StartRoutine(AwaitCondition([&] {
        ++checks;
        return ready;
    }));
    for (int i = 0; i < 3; ++i)
        Step();
    // One check when the wait begins and one in each of the three frames.
    EXPECT_EQ(checks, 4);
    ready = true;
    Step();
    Step();
    EXPECT_EQ(Take(), (Trace{"waits 0", "goes on 4"}));
    // The fifth check, in frame 4, finds the flag set. The second step adds none, because the wait
    // is over.
    EXPECT_EQ(checks, 5);
    EXPECT_FALSE(handle.IsRunning());
}

// Waits once more after the child, so a test can tell resuming after the child from ending.
Routine Parent(int childFrames)
{
    Note("parent begins");
    co_await Frames("child", childFrames);
    Note("parent resumes");
    co_await NextFrame{};
    Note("parent ends");
}

Routine Outer()
{
    Note("outer begins");
    co_await Parent(1);
    Note("outer ends");
}

TEST_F(RoutineTest, AwaitedRoutineStartsAtOnceAndResumesTheAwaiterInTheFrameItEnds)
{
    const RoutineHandle handle = owner->StartRoutine(Parent(2));
    EXPECT_EQ(Take(), (Trace{"parent begins 0", "child begins 0"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"child 1 1"}));
    Step();
    EXPECT_EQ(Take(), (Trace{"child 2 2", "child ends 2", "child freed 2", "parent resumes 2"}));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_EQ(Take(), (Trace{"parent ends 3"}));
    EXPECT_FALSE(handle.IsRunning());

    // A child that never waits hands back at once.
    owner->StartRoutine(Parent(0));
    EXPECT_EQ(
        Take(), (Trace{"parent begins 3", "child begins 3", "child ends 3", "child freed 3", "parent resumes 3"}));

    // Three deep.
    Step();
    // Throws away the "parent ends" note of the routine started just before, which finishes in
    // this step.
    Take();
    owner->StartRoutine(Outer());
    Step();
    Step();
    // Only the two NextFrame waits cost a frame. The child's end resumes the parent within frame
    // 5, and the parent's end finishes the outer routine within frame 6.
    EXPECT_EQ(Take(),
        (Trace{"outer begins 4", "parent begins 4", "child begins 4", "child 1 5", "child ends 5", "child freed 5",
            "parent resumes 5", "parent ends 6", "outer ends 6"}));
}

// Parent and child each hold a guard, so a stop shows the order of freeing: the innermost routine
// goes first.
Routine AwaitForever()
{
    Guard guard{"parent"};
    co_await Forever("child");
}

TEST_F(RoutineTest, RoutineStopsWhenItsOwnerIsDeletedOrBecomesInactive)
{
    struct Case {
        const char* name;
        std::function<void(Owner*, QQuickItem*)> stop;
    };
    const Case cases[] = {
        {"deleted", [](Owner* owner, QQuickItem*) { delete owner; }},
        {"switched off", [](Owner* owner, QQuickItem*) { SetActive(owner, false); }},
        {"ancestor switched off", [](Owner*, QQuickItem* holder) { SetActive(holder, false); }},
        {"destroyed by the loop", [](Owner* owner, QQuickItem*) { FrameLoop::Instance().Destroy(owner); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* item = new QQuickItem(Root());
        item->setParent(Root());
        // Turns null in the cases that delete the component, which the check before switching it
        // on again relies on.
        QPointer<Owner> target = CreateComponent<Owner>(item);
        const RoutineHandle handle = target->StartRoutine(AwaitForever());
        Step();
        Entries().clear();
        c.stop(target, item);
        Step(); // the loop's Destroy takes effect at the end of this frame
        EXPECT_FALSE(handle.IsRunning());
        // Has to be an ASSERT, because the next lines index into the list.
        ASSERT_EQ(Entries().size(), 2u);
        // Only the text before the number is compared: the frame count runs on from case to case
        // here.
        EXPECT_EQ(Entries()[0].substr(0, 12), "child freed ");
        EXPECT_EQ(Entries()[1].substr(0, 13), "parent freed ");

        // Coming back does not resume it.
        Entries().clear();
        SetActive(item, true);
        if (target)
            SetActive(target, true);
        Step();
        EXPECT_TRUE(Entries().empty());
        // A stopped routine is dropped from the loop, not parked until its owner is active again.
        EXPECT_EQ(Loop().Routines().Count(), 0);
    }
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine)
{
    const RoutineHandle a = owner->StartRoutine(Frames("a", 5));
    const RoutineHandle b = owner->StartRoutine(Frames("b", 3));
    Step();
    Take();
    owner->StopRoutine(a);
    // The frame is freed inside StopRoutine itself: the note is there without another step and
    // still carries frame 1.
    EXPECT_EQ(Take(), (Trace{"a freed 1"}));
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    Step();
    Step();
    EXPECT_EQ(Take(), (Trace{"b 2 2", "b 3 3", "b ends 3", "b freed 3"}));

    // Stopping again, an ended routine or no routine at all does nothing.
    owner->StopRoutine(a);
    // "b" has ended by itself in frame 3, so this handle refers to a finished routine and the next
    // one to none.
    owner->StopRoutine(b);
    owner->StopRoutine(RoutineHandle());
    Step();
    EXPECT_EQ(Take(), Trace{});
}

// Passed by pointer, because the handle is known only once StartRoutine has returned. The routine
// reads it after its first wait, when it is filled in. The object has to outlive the routine.
struct Self {
    QPointer<Owner> owner;
    RoutineHandle handle;
};

// Does `act` to its own owner in the middle of a frame and goes on to its next wait.
Routine ActOnSelf(Self* self, std::function<void(Self*)> act)
{
    Guard guard{"self"};
    co_await NextFrame{};
    // The coroutine is running while its owner goes away, so its frame must last until the next
    // wait: the code below still uses it. That is why "after act" is expected before "self freed".
    act(self);
    Note("after act");
    co_await NextFrame{};
    Note("unreachable");
}

TEST_F(RoutineTest, RoutineMayStopOrDestroyItsOwnOwnerWhileItRuns)
{
    struct Case {
        const char* name;
        std::function<void(Self*)> act;
        bool ownerSurvives;
    };
    const Case cases[] = {
        {"stops itself", [](Self* self) { self->owner->StopRoutine(self->handle); }, true},
        {"stops all of its owner's", [](Self* self) { self->owner->StopAllRoutines(); }, true},
        {"switches its owner off", [](Self* self) { SetActive(self->owner, false); }, true},
        {"deletes its owner", [](Self* self) { delete self->owner.data(); }, false},
        {"destroys its owner", [](Self* self) { FrameLoop::Instance().Destroy(self->owner); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Self self{CreateComponent<Owner>(holder), {}};
        self.handle = self.owner->StartRoutine(ActOnSelf(&self, c.act));
        Entries().clear();
        Step();
        // The first step runs the act; this one would add the "unreachable" note if the stopped
        // routine were resumed.
        Step();
        EXPECT_FALSE(self.handle.IsRunning());
        EXPECT_EQ(bool(self.owner), c.ownerSurvives);
        ASSERT_EQ(Entries().size(), 2u);
        EXPECT_EQ(Entries()[0].substr(0, 10), "after act ");
        EXPECT_EQ(Entries()[1].substr(0, 11), "self freed ");
        Entries().clear();
        Step();
        EXPECT_TRUE(Entries().empty());
        // Removes the owners that survived their case. For the others the pointer is already null
        // and the delete does nothing.
        delete self.owner.data();
    }
}

// With 0 frames the exception is thrown before any wait, so it comes up while StartRoutine is
// still running.
Routine Throws(std::string name, int framesBefore)
{
    Guard guard{name};
    for (int i = 0; i < framesBefore; ++i)
        co_await NextFrame{};
    throw std::runtime_error("boom");
}

Routine AwaitsThrowing(int framesBefore)
{
    Guard guard{"parent"};
    co_await Throws("child", framesBefore);
    Note("parent resumes");
}

// Has no guard, so the freed list of its case names only the two routines below it. Its note would
// show up if the failure were not passed on.
Routine AwaitsAwaitingThrowing()
{
    co_await AwaitsThrowing(2);
    Note("outer resumes");
}

Routine WaitsForAFailingCondition()
{
    Guard guard{"root"};
    int checks = 0;
    // The counter lives in the coroutine frame, so the reference holds during the wait. Checks
    // come at the wait in frame 0 and then in frames 1 and 2, so the third one throws in frame 2.
    co_await WaitUntil{[&checks]() -> bool {
        if (++checks == 3)
            throw std::runtime_error("boom");
        return false;
    }};
    Note("root resumes");
}

Routine ThrowsSomethingElse()
{
    co_await NextFrame{};
    // An int has no what(), so the log line expected here has a fixed text instead of a message.
    throw 42;
}

TEST_F(RoutineTest, FailureEndsTheWholeChainAndIsLoggedOnce)
{
    struct Case {
        const char* name;
        // A factory instead of a finished Routine, so each one is made after the loop's reset and
        // with the log capture in place.
        std::function<Routine()> make;
        QString line;
        Trace freed; // the failing routines' frames, freed in the frame of the failure
    };
    const QString boom = QStringLiteral("Routine failed: boom");
    const Case cases[] = {
        {"before its first wait", [] { return Throws("root", 0); }, boom, {"root freed 0"}},
        {"after waiting", [] { return Throws("root", 2); }, boom, {"root freed 2"}},
        {"in an awaited routine at once", [] { return AwaitsThrowing(0); }, boom, {"child freed 0", "parent freed 0"}},
        {"two levels down after waiting", [] { return AwaitsAwaitingThrowing(); }, boom,
            {"child freed 2", "parent freed 2"}},
        {"in a condition it waits for", [] { return WaitsForAFailingCondition(); }, boom, {"root freed 2"}},
        {"with something that is no exception class", [] { return ThrowsSomethingElse(); },
            QStringLiteral("Routine failed: unknown failure"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop().Reset();
        owner = CreateComponent<Owner>(holder);
        LogCapture log;
        Entries().clear();
        const RoutineHandle handle = owner->StartRoutine(c.make());
        const RoutineHandle bystander = owner->StartRoutine(Frames("bystander", 3));
        for (int i = 0; i < 4; ++i)
            Step();
        // Exactly one line, even where the failure passes up through three routines.
        EXPECT_EQ(log.Texts(), QStringList{c.line});
        EXPECT_FALSE(handle.IsRunning());
        // Nothing after a failed await runs; routines beside it go on.
        Trace failing, others;
        // rfind with position 0 tests whether the entry starts with the name. Splitting the notes
        // leaves open how the two routines interleave within a frame.
        for (const std::string& entry : Take())
            (entry.rfind("bystander", 0) == 0 ? others : failing).push_back(entry);
        EXPECT_EQ(failing, c.freed);
        EXPECT_EQ(others,
            (Trace{"bystander begins 0", "bystander 1 1", "bystander 2 2", "bystander 3 3", "bystander ends 3",
                "bystander freed 3"}));
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveComponentLogsAndRunsNothing)
{
    LogCapture log;
    SetActive(owner, false);
    const RoutineHandle own = owner->StartRoutine(Frames("a", 1));
    SetActive(owner, true);
    SetActive(holder, false);
    const RoutineHandle ancestor = owner->StartRoutine(Frames("b", 1));
    // Owner and holder are both active again before the steps, so a start that was merely put off
    // would leave a note.
    SetActive(holder, true);
    Step();
    Step();
    EXPECT_EQ(log.Texts(LogLevel::Error),
        (QStringList{"Routine couldn't be started because Spinner is inactive",
            "Routine couldn't be started because Spinner is inactive"}));
    EXPECT_FALSE(own.IsRunning());
    EXPECT_FALSE(ancestor.IsRunning());
    EXPECT_EQ(Take(), Trace{});
    EXPECT_EQ(Loop().Routines().Count(), 0);
}

TEST_F(RoutineTest, CallAfterRunsTheActionOnceAfterThatMuchGameTimeOnItsComponent)
{
    int calls = 0;
    const RoutineHandle handle = CallAfter(
        owner,
        [&] {
            ++calls;
            Note("called");
        },
        0.3f);
    CallAfter(owner, nullptr, 0.1f); // no action: it just ends
    // The call is due in frame 3; the three further steps would show a second one.
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_EQ(Take(), (Trace{"called 3"}));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());

    // It stops with its component.
    CallAfter(
        owner, [&] { ++calls; }, 0.2f);
    Step();
    // By now 0.1 s of the 0.2 s has passed. Switching off and on between two steps is enough to
    // end the wait, and the four steps after it go well past the due time.
    SetActive(owner, false);
    SetActive(owner, true);
    for (int i = 0; i < 4; ++i)
        Step();
    EXPECT_EQ(calls, 1);
}

} // namespace
