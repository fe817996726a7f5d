#include "support/GameTest.h"

#include "platform/component/Component.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <QPointer>
#include <QQuickItem>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

Journal& Entries()
{
    static Journal entries;
    return entries;
}

int CurrentFrame()
{
    return FrameLoop::Instance().Clock().FrameCount();
}

// Writes "<name> <hook> <frame>" for every hook it receives. The name is taken
// at construction, because Awake and OnEnable run inside CreateComponent.
class Recorder : public Component {
public:
    static inline QString nextName;

    Recorder() { setObjectName(nextName); }

    std::function<void()> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        Note("Update");
        if (onUpdate)
            onUpdate();
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook)
    {
        Entries().push_back(objectName().toStdString() + ' ' + hook + ' ' + std::to_string(CurrentFrame()));
    }
};

struct Reading {
    int frame;
    float time;
    float delta;
    bool operator==(const Reading&) const = default;
};

Reading Read()
{
    const FrameClock& clock = FrameLoop::Instance().Clock();
    return Reading{clock.FrameCount(), clock.Time(), clock.DeltaTime()};
}

Routine ReadEveryFrame(std::vector<Reading>* readings)
{
    for (;;) {
        co_await NextFrame{};
        readings->push_back(Read());
    }
}

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

class FrameLoopTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Entries().clear();
    }

    static Recorder* Make(const QString& name, QQuickItem* parent)
    {
        Recorder::nextName = name;
        return CreateComponent<Recorder>(parent);
    }

    static QQuickItem* Holder(QQuickItem* parent)
    {
        auto* item = new QQuickItem(parent);
        item->setParent(parent);
        return item;
    }

    // The entries written since the last call.
    static Journal Take()
    {
        Journal taken;
        taken.swap(Entries());
        return taken;
    }

    void Step() { GameTest::Step(0.1f); }
};

TEST_F(FrameLoopTest, ClockCountsFramesAndScaledGameTime)
{
    FrameClock& clock = Loop().Clock();
    EXPECT_EQ(clock.FrameCount(), 0);
    EXPECT_EQ(clock.Time(), 0.0f);

    Step();
    Step();
    EXPECT_EQ(clock.FrameCount(), 2);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(clock.Time(), 0.2f);

    clock.SetTimeScale(0.5f);
    Step();
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(clock.Time(), 0.25f);

    // A paused game still counts frames.
    clock.SetTimeScale(0);
    Step();
    EXPECT_EQ(clock.FrameCount(), 4);
    EXPECT_EQ(clock.DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.Time(), 0.25f);

    clock.SetTimeScale(2);
    Loop().RunFor(1.0f, 0.1f);
    EXPECT_EQ(clock.FrameCount(), 9);
    EXPECT_FLOAT_EQ(clock.Time(), 1.25f);

    Loop().Reset();
    EXPECT_EQ(clock.FrameCount(), 0);
    EXPECT_EQ(clock.Time(), 0.0f);
    EXPECT_EQ(clock.TimeScale(), 1.0f);

    // RunFor stops at the first frame that is far enough, wherever it starts.
    Step();
    Loop().RunFor(0.3f, 0.1f);
    EXPECT_EQ(clock.FrameCount(), 4);
}

TEST_F(FrameLoopTest, RealTimeSumsTheRealSecondsOfEveryFrameUnscaledAndUnclamped)
{
    FrameClock& clock = Loop().Clock();
    EXPECT_EQ(clock.RealTime(), 0.0);
    Step();
    EXPECT_NEAR(clock.RealTime(), 0.1, 1e-6);

    clock.SetTimeScale(0);
    Step();
    EXPECT_NEAR(clock.RealTime(), 0.2, 1e-6) << "a paused game's real time goes on";
    EXPECT_FLOAT_EQ(clock.Time(), 0.1f);

    // A frame after a minute away: game time takes the driver's clamped share, real time the whole minute.
    clock.SetTimeScale(1);
    Loop().Step(1.0f / 3.0f, 60.0);
    EXPECT_FLOAT_EQ(clock.Time(), 0.1f + 1.0f / 3.0f);
    EXPECT_NEAR(clock.RealTime(), 60.2, 1e-6);

    Loop().Reset();
    EXPECT_EQ(clock.RealTime(), 0.0);
}

TEST_F(FrameLoopTest, UpdatesRoutinesAndTweensOfOneFrameReadTheSameClock)
{
    std::vector<Reading> updates, routines, tweens;
    Recorder* component = Make("A", Root());
    component->onUpdate = [&] { updates.push_back(Read()); };
    component->StartRoutine(ReadEveryFrame(&routines));
    DoValue(0, 1, 10, [](float) {})->OnUpdate([&] { tweens.push_back(Read()); });

    Loop().Clock().SetTimeScale(0.5f);
    for (const float seconds : {0.1f, 0.3f, 0.05f})
        GameTest::Step(seconds);

    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[2].frame, 3);
    EXPECT_FLOAT_EQ(updates[2].time, 0.225f);
    EXPECT_FLOAT_EQ(updates[2].delta, 0.025f);
    EXPECT_TRUE(routines == updates);
    EXPECT_TRUE(tweens == updates);
}

TEST_F(FrameLoopTest, HooksRunInOrderAndFollowTheComponentsOwnActiveFlag)
{
    Recorder* a = Make("A", Root());
    EXPECT_TRUE(a->IsAwake());
    EXPECT_FALSE(a->IsStarted());
    EXPECT_EQ(Take(), (Journal{"A Awake 0", "A OnEnable 0"}));

    Step();
    Step();
    EXPECT_EQ(Take(), (Journal{"A Start 1", "A Update 1", "A Update 2"}));

    SetActive(a, false);
    EXPECT_EQ(Take(), (Journal{"A OnDisable 2"}));
    Step();
    Step();
    SetActive(a, false);
    EXPECT_EQ(Take(), Journal{});

    // Reactivation enables again; it neither wakes nor starts a second time.
    SetActive(a, true);
    EXPECT_EQ(Take(), (Journal{"A OnEnable 4"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"A Update 5"}));
}

TEST_F(FrameLoopTest, DeactivatingAnAncestorDisablesEveryComponentBelowIt)
{
    QQuickItem* holder = Holder(Root());
    Recorder* a = Make("A", holder);
    Make("B", a);
    Recorder* c = Make("C", holder);
    Step();
    Take();

    SetActive(holder, false);
    Journal disabled = Take();
    std::sort(disabled.begin(), disabled.end());
    EXPECT_EQ(disabled, (Journal{"A OnDisable 1", "B OnDisable 1", "C OnDisable 1"}));
    Step();
    EXPECT_EQ(Take(), Journal{});

    // C's own flag stays off, so it stays inactive when its ancestor comes back.
    SetActive(c, false);
    SetActive(holder, true);
    Journal enabled = Take();
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(enabled, (Journal{"A OnEnable 2", "B OnEnable 2"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"A Update 3", "B Update 3"}));
}

TEST_F(FrameLoopTest, ComponentUnderAnInactiveAncestorWakesWhenItBecomesActive)
{
    QQuickItem* holder = Holder(Root());
    SetActive(holder, false);
    Recorder* a = Make("A", holder);
    Step();
    Step();
    EXPECT_FALSE(a->IsAwake());
    EXPECT_EQ(Take(), Journal{});

    SetActive(holder, true);
    EXPECT_EQ(Take(), (Journal{"A Awake 2", "A OnEnable 2"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"A Start 3", "A Update 3"}));
}

TEST_F(FrameLoopTest, ComponentCreatedDuringUpdateStartsInTheNextFrame)
{
    Recorder* spawner = Make("Spawner", Root());
    Step();
    bool spawned = false;
    spawner->onUpdate = [&] {
        if (!std::exchange(spawned, true))
            Make("Child", Root());
    };
    Take();

    Step();
    EXPECT_EQ(Take(), (Journal{"Spawner Update 2", "Child Awake 2", "Child OnEnable 2"}));
    Step();
    EXPECT_EQ(Take(), (Journal{"Child Start 3", "Spawner Update 3", "Child Update 3"}));
}

TEST_F(FrameLoopTest, DestroyDisablesAndDestroysAtTheEndOfTheFrame)
{
    Recorder* killer = Make("Killer", Root());
    QQuickItem* holder = Holder(Root());
    Make("A", holder);
    Recorder* b = Make("B", holder);
    Recorder* c = Make("C", b);
    QQuickItem* sleeping = Holder(holder);
    SetActive(sleeping, false);
    Make("Never", sleeping);
    Step();
    SetActive(c, false);
    Take();

    QPointer<QQuickItem> watch = holder;
    killer->onUpdate = [&] {
        Loop().Destroy(holder);
        EXPECT_TRUE(watch);
    };
    Step();
    // Updates later in the frame still run; the asleep component gets no hook,
    // the disabled one only OnDestroy.
    EXPECT_EQ(Take(),
        (Journal{"Killer Update 2", "A Update 2", "B Update 2", "A OnDisable 2", "A OnDestroy 2", "B OnDisable 2",
            "B OnDestroy 2", "C OnDestroy 2"}));
    EXPECT_FALSE(watch);

    killer->onUpdate = nullptr;
    Step();
    EXPECT_EQ(Take(), (Journal{"Killer Update 3"}));
}

TEST_F(FrameLoopTest, FailingHookIsLoggedAndTheFrameGoesOn)
{
    LogCapture log;
    CreateComponent<Thrower>(Root());
    Make("A", Root());
    Step();
    Step();
    EXPECT_EQ(log.Texts(LogLevel::Error), (QStringList{"Thrower failed: boom", "Thrower failed: boom"}));
    EXPECT_EQ(Take(), (Journal{"A Awake 0", "A OnEnable 0", "A Start 1", "A Update 1", "A Update 2"}));
}

TEST_F(FrameLoopTest, DeletingAComponentUnderAnInactiveAncestorRunsNoHook)
{
    // Deleting detaches the item, which makes it visible again for a moment.
    QQuickItem* holder = Holder(Root());
    Recorder* a = Make("A", holder);
    Step();
    SetActive(holder, false);
    Take();
    delete a;
    Step();
    EXPECT_EQ(Take(), Journal{});
}

// Many components joining and leaving in any order, some while the update
// pass walks the list: every live one is updated once a frame, in the order it
// joined, and none that left is reached.
TEST_F(FrameLoopTest, EveryLiveComponentIsUpdatedOnceAFrameWhateverLeavesAndWhen)
{
    std::vector<QPointer<Recorder>> made;
    for (int i = 0; i < 12; ++i)
        made.emplace_back(Make(QStringLiteral("C%1").arg(i), Root()));
    Step();
    delete made[0].data(); // the first, the last and one between leave between frames
    delete made[11].data();
    delete made[5].data();
    // One deletes a later one and an earlier one (already updated) while the pass runs.
    made[3]->onUpdate = [&made] {
        delete made[8].data();
        delete made[1].data();
    };
    Take();
    Step();
    EXPECT_EQ(Take(),
        (Journal{"C1 Update 2", "C2 Update 2", "C3 Update 2", "C4 Update 2", "C6 Update 2", "C7 Update 2",
            "C9 Update 2", "C10 Update 2"}));

    made[3]->onUpdate = nullptr;
    made.emplace_back(Make(QStringLiteral("Late"), Root()));
    Step();
    Take();
    delete made[2].data();
    Step();
    EXPECT_EQ(Take(),
        (Journal{"C3 Update 4", "C4 Update 4", "C6 Update 4", "C7 Update 4", "C9 Update 4", "C10 Update 4",
            "Late Update 4"}));

    // After a reset the survivors are no longer the loop's; deleting them is safe.
    FrameLoop::Instance().Reset();
    Recorder* fresh = Make(QStringLiteral("Fresh"), Root());
    for (const QPointer<Recorder>& component : made)
        delete component.data();
    Take();
    Step();
    EXPECT_EQ(Take(), (Journal{"Fresh Start 1", "Fresh Update 1"}));
    delete fresh;
}

} // namespace
