/*
 * Checks tweens frame by frame on a fixed clock: their values, easing, delays, loops, early ends,
 * lost targets and the routines that wait for them. A test hands an action to InFrame, which parks
 * it in the stage component and steps once; the action makes the tween during that frame's update
 * pass, and the tween gives its first value in the same frame. Each later Step moves it on by 0.1
 * s. The stage must exist before InFrame is used, so a test that resets the loop has to make a new
 * one.
 */
#include "support/GameTest.h"

#include "framework/runner/RunnerHelpers.h"
#include "platform/component/Component.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

#include <QColor>
#include <QQmlComponent>
#include <QQuickItem>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Both arguments are copied first, so each is evaluated once although two coordinates are
// compared. The do-while makes the macro a single statement.
#define EXPECT_VEC(actual, expected)                                                                                   \
    do {                                                                                                               \
        const QVector2D a_ = (actual);                                                                                 \
        const QVector2D e_ = (expected);                                                                               \
        EXPECT_NEAR(a_.x(), e_.x(), 1e-3) << #actual;                                                                  \
        EXPECT_NEAR(a_.y(), e_.y(), 1e-3) << #actual;                                                                  \
    } while (0)

// Runs one action inside the update pass of a frame, where game code makes tweens.
class Stage : public Component {
public:
    std::function<void()> pending;

protected:
    void Update() override
    {
        // The slot is emptied before the action runs, so an action runs once and may itself park
        // another for a later frame.
        if (pending)
            std::exchange(pending, nullptr)();
    }
};

// Adds no behaviour; it gives the awaiting routines a component to run on.
class Waiter : public Component {};

// Tweens run on steps of 0.1 s, so every expected value is a round number:
// one made in frame 1 (time 0.1) over 0.4 s is at a quarter in frame 2 and
// ends in frame 5.
class TweenTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first because the stage is attached to the root item it provides.
        GameTest::SetUp();
        stage = CreateComponent<Stage>(Root());
    }

    // Hides the base Step so that no test here can pick another step length by accident.
    void Step() { GameTest::Step(0.1f); }

    // Steps one frame, making whatever `make` makes during it.
    void InFrame(std::function<void()> make)
    {
        // The action runs before Step returns, so it may capture the caller's locals by reference.
        // Callbacks it gives to a tween live longer, and what they refer to must last as long as
        // the tween plays.
        stage->pending = std::move(make);
        Step();
    }

    // A tween from 0 to 1 whose every value is recorded.
    TweenHandle Recorded(float duration, std::vector<float>& values)
    {
        TweenHandle tween;
        InFrame([&] { tween = DoValue(0, 1, duration, [&values](float v) { values.push_back(v); }); });
        return tween;
    }

    QQuickItem* Box(QQuickItem* parent)
    {
        auto* item = new QQuickItem(parent);
        item->setParent(parent);
        item->setSize({40, 60});
        return item;
    }

    Stage* stage = nullptr;
};

TEST_F(TweenTest, StartsInTheFrameItIsMadeEasesOutQuadAndEndsOnTime)
{
    std::vector<float> values;
    int updates = 0;
    int completions = 0;
    TweenHandle tween;
    InFrame([&] {
        tween = DoValue(10, 20, 0.4f, [&](float v) { values.push_back(v); });
        // The callbacks are attached in the frame the tween is made, before its first value, so
        // that value counts as an update too: five in all.
        tween->OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    });
    EXPECT_EQ(values, std::vector<float>{10});
    for (int frame = 2; frame <= 4; ++frame) {
        Step();
        EXPECT_TRUE(tween->IsPlaying()) << "frame " << frame;
    }
    EXPECT_EQ(completions, 0);
    Step();
    EXPECT_FALSE(tween->IsPlaying());
    // Three steps past the end show that a finished tween gives no more values.
    for (int i = 0; i < 3; ++i)
        Step();
    ASSERT_EQ(values.size(), 5u);
    // No ease is set, so OutQuad applies: t * (2 - t). At t = 0.25 that is 0.4375, and 10 + 10 *
    // 0.4375 = 14.375; t = 0.5 gives 0.75 and 17.5; t = 0.75 gives 0.9375 and 19.375.
    const float expected[] = {10, 14.375f, 17.5f, 19.375f, 20};
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_FLOAT_EQ(values[i], expected[i]) << "frame " << i + 1;
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(completions, 1);

    // Without a duration it ends in the frame it is made.
    values.clear();
    // Only the end value arrives; the start value 0 is never given.
    InFrame([&] { tween = DoValue(0, 5, 0, [&](float v) { values.push_back(v); }); });
    EXPECT_EQ(values, std::vector<float>{5});
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenTest, EaseShapesTheProgress)
{
    struct Case {
        Ease ease;
        float quarter;
        float half;
    };
    // Frames 2 and 3 of a 0.4 s tween are t = 0.25 and t = 0.5. InCirc is 1 - sqrt(1 - t * t), so
    // 0.0625 is 0.25 squared and the two results are about 0.032 and 0.134.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InCirc, 1 - std::sqrt(1 - 0.0625f), 1 - std::sqrt(0.75f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.ease));
        std::vector<float> values;
        // The ease is set after the first frame has already run. That does no harm to the record,
        // as the value at t = 0 is 0 under these three curves.
        Recorded(0.4f, values)->SetEase(c.ease);
        for (int i = 0; i < 4; ++i)
            Step();
        ASSERT_EQ(values.size(), 5u);
        EXPECT_FLOAT_EQ(values[0], 0);
        EXPECT_NEAR(values[1], c.quarter, 1e-6);
        EXPECT_NEAR(values[2], c.half, 1e-6);
        EXPECT_FLOAT_EQ(values[4], 1);
    }
}

TEST_F(TweenTest, ItemTweensMoveScaleFadeAndColourTheirTargets)
{
    // A moved, scaled parent, so world and local moves differ.
    QQuickItem* parent = Box(Root());
    SetLocalPosition(parent, {-100, 200});
    parent->setScale(2);
    QQuickItem* mover = Box(parent);
    SetLocalPosition(mover, {10, 20});
    QQuickItem* local = Box(parent);
    SetLocalPosition(local, {10, 20});
    QQuickItem* scaled = Box(Root());
    QQuickItem* faded = Box(Root());

    QQmlComponent source(&Engine());
    source.setData("import QtQuick\nRectangle { color: \"black\" }", QUrl());
    std::unique_ptr<QObject> rectangle(source.create());
    ASSERT_TRUE(rectangle) << source.errorString().toStdString();

    // DoMove works in world terms. With the parent at (-100, 200) and scale 2, the local (10, 20)
    // starts at world (-80, 240).
    const QVector2D moverStart = WorldPosition(mover);
    InFrame([&] {
        DoMove(mover, {300, -400}, 0.2f);
        DoLocalMove(local, {-30, 50}, 0.2f);
        DoScale(scaled, 3, 0.2f);
        DoFade(faded, 0, 0.2f);
        DoColor(rectangle.get(), "color", QColor(255, 0, 0, 0), 0.2f);
    });
    // Now 0.1 s of 0.2 s has passed, which OutQuad turns into 0.75 of the way. The local move is
    // at 10 - 40 * 0.75 = -20 and 20 + 30 * 0.75 = 42.5, the scale at 1 + 2 * 0.75 = 2.5 and the
    // opacity at 1 - 0.75 = 0.25.
    Step();
    EXPECT_VEC(WorldPosition(mover), moverStart + (QVector2D(300, -400) - moverStart) * 0.75f);
    EXPECT_VEC(LocalPosition(local), QVector2D(-20, 42.5f));
    EXPECT_FLOAT_EQ(scaled->scale(), 2.5);
    EXPECT_FLOAT_EQ(faded->opacity(), 0.25);
    const QColor half = rectangle->property("color").value<QColor>();
    // Each channel moves by itself from opaque black: red rises to 0.75 while alpha falls to 0.25,
    // and red is not multiplied by alpha.
    EXPECT_NEAR(half.redF(), 0.75, 0.01);
    EXPECT_NEAR(half.greenF(), 0, 0.01);
    EXPECT_NEAR(half.alphaF(), 0.25, 0.01);

    Step();
    EXPECT_VEC(WorldPosition(mover), QVector2D(300, -400));
    EXPECT_VEC(LocalPosition(local), QVector2D(-30, 50));
    EXPECT_FLOAT_EQ(scaled->scale(), 3);
    EXPECT_FLOAT_EQ(faded->opacity(), 0);
    EXPECT_EQ(rectangle->property("color").value<QColor>(), QColor(255, 0, 0, 0));
    // Finished tweens must leave the runner, or the count would grow with every animation.
    EXPECT_EQ(Loop().Tweens().Count(), 0);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItBegins)
{
    QQuickItem* box = Box(Root());
    int updates = 0;
    TweenHandle tween;
    InFrame([&] {
        tween = DoLocalMove(box, {100, 0}, 0.2f);
        tween->SetDelay(0.3f).OnUpdate([&] { ++updates; });
    });
    Step();
    // Moved while the tween waits. Its start must be this position, not the one the item had when
    // the tween was made.
    SetLocalPosition(box, {50, 0});
    Step();
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(updates, 0);
    EXPECT_VEC(LocalPosition(box), QVector2D(50, 0));

    Step(); // 0.3 s after it was made
    EXPECT_EQ(updates, 1);
    EXPECT_VEC(LocalPosition(box), QVector2D(50, 0));
    // Half of the 0.2 s run: 50 + 50 * 0.75 = 87.5. A start read too early would give another
    // number.
    Step();
    EXPECT_VEC(LocalPosition(box), QVector2D(87.5f, 0));
    EXPECT_TRUE(tween->IsPlaying());
    Step();
    EXPECT_VEC(LocalPosition(box), QVector2D(100, 0));
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth)
{
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values; // frame by frame, half a run apart
        bool completes;
    };
    // A run lasts two steps, so the third value falls exactly on the border between two runs.
    // Restart already shows the new run's 0 there and reaches 1 only at the very end, while Yoyo
    // shows 1 and turns back. An even number of Yoyo runs therefore ends at 0, an odd number at 1.
    // A count of -1 never completes.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {0, 0.5f, 0, 0.5f, 1, 1, 1}, true},
        {"yoyo twice ends where it began", 2, LoopType::Yoyo, {0, 0.5f, 1, 0.5f, 0, 0, 0}, true},
        {"yoyo three times", 3, LoopType::Yoyo, {0, 0.5f, 1, 0.5f, 0, 0.5f, 1}, true},
        {"restart forever", -1, LoopType::Restart, {0, 0.5f, 0, 0.5f, 0, 0.5f, 0}, false},
        {"yoyo forever", -1, LoopType::Yoyo, {0, 0.5f, 1, 0.5f, 0, 0.5f, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int completions = 0;
        TweenHandle tween;
        InFrame([&] {
            tween = DoValue(0, 1, 0.2f, [&](float v) { value = v; });
            tween->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        });
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            if (i > 0)
                Step();
            EXPECT_NEAR(value, c.values[i], 1e-5) << "frame " << i;
        }
        // A hundred more frames show that the endless cases still play and that the others
        // complete once, not again.
        for (int i = 0; i < 100; ++i)
            Step();
        EXPECT_EQ(tween->IsPlaying(), !c.completes);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        // The callbacks refer to locals of this pass, so an endless tween must be stopped before
        // they go out of scope.
        tween->Kill();
    }
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesOnRequest)
{
    struct Case {
        const char* name;
        int framesBeforeKill; // after the frame it is made in
        bool complete;
        float delay;
        int loops;
        float value;
        int completions;
    };
    // A plain kill leaves the last value; -1 means that none was ever given, as in the delay.
    // Completing jumps to where the tween would have ended, even out of its delay. For two Yoyo
    // runs that is the start value 0, not 1.
    const Case cases[] = {
        {"stopped half way", 1, false, 0, 1, 0.5f, 0},
        {"completed half way", 1, true, 0, 1, 1, 1},
        {"stopped in its delay", 1, false, 0.5f, 1, -1, 0},
        {"completed in its delay", 1, true, 0.5f, 1, 1, 1},
        {"a yoyo of two completed", 1, true, 0, 2, 0, 1},
        {"killed after it ended", 3, true, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int completions = 0;
        int updates = 0;
        TweenHandle tween;
        InFrame([&] {
            tween = DoValue(0, 1, 0.2f, [&](float v) { value = v; });
            tween->SetEase(Ease::Linear)
                .SetDelay(c.delay)
                .SetLoops(c.loops, LoopType::Yoyo)
                .OnUpdate([&] { ++updates; })
                .OnComplete([&] { ++completions; });
        });
        for (int i = 0; i < c.framesBeforeKill; ++i)
            Step();
        tween->Kill(c.complete);
        EXPECT_FALSE(tween->IsPlaying());
        EXPECT_NEAR(value, c.value, 1e-5);
        // Counted after the kill, since completing may itself cause an update; what matters is
        // that none follows.
        const int updatesAtKill = updates;
        // A second kill, even one asking for completion, must change nothing: the case stopped
        // half way stays at 0.5 with no completion.
        tween->Kill(true);
        for (int i = 0; i < 5; ++i)
            Step();
        EXPECT_NEAR(value, c.value, 1e-5);
        EXPECT_EQ(updates, updatesAtKill);
        EXPECT_EQ(completions, c.completions);
    }
    EXPECT_EQ(Loop().Tweens().Count(), 0);
}

TEST_F(TweenTest, TweenStopsWhenItsTargetIsDeleted)
{
    QQuickItem* deleted = Box(Root());
    QQuickItem* destroyed = Box(Root());
    QQuickItem* killedLate = Box(Root());
    auto owner = std::make_unique<QObject>();
    int calls = 0;
    int completions = 0;
    std::vector<TweenHandle> tweens;
    InFrame([&] {
        // Covers different ways to lose a target: a plain delete, destruction through the loop, a
        // delete followed by a kill, and an owner object passed to a value tween that has no item.
        // The handles stay usable after the targets are gone.
        tweens = {DoMove(deleted, {100, 100}, 0.4f), DoScale(destroyed, 2, 0.4f), DoFade(killedLate, 0, 0.4f),
            DoValue(
                0, 1, 0.4f, [&](float) { ++calls; }, owner.get())};
        for (const TweenHandle& tween : tweens)
            tween->OnComplete([&] { ++completions; });
    });
    Step();
    delete deleted;
    Loop().Destroy(destroyed);
    delete killedLate;
    owner.reset();
    const int callsBefore = calls;
    tweens[2]->Kill(true); // its target is gone: nothing is left to complete
    for (int i = 0; i < 5; ++i)
        Step();
    for (const TweenHandle& tween : tweens)
        EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(calls, callsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Loop().Tweens().Count(), 0);
}

// The handle is taken by value, so the suspended routine keeps its own copy. The int behind the
// pointer belongs to the caller and must still exist when the routine resumes.
Routine AwaitTween(TweenHandle tween, int* resumedAt)
{
    co_await tween;
    *resumedAt = FrameLoop::Instance().Clock().FrameCount();
}

Routine AwaitWaitFinish(TweenHandle tween, int* resumedAt)
{
    co_await WaitFinish(tween);
    *resumedAt = FrameLoop::Instance().Clock().FrameCount();
}

TEST_F(TweenTest, RoutineAwaitingATweenResumesInTheFrameAfterItStops)
{
    struct Case {
        const char* name;
        Routine (*await)(TweenHandle, int*);
        int killAfterFrame; // 0: let it complete (in frame 4)
        bool completeOnKill;
        int resumeFrame;
    };
    // Made in frame 1 over 0.3 s, the tween completes in frame 4 and the routine resumes in frame
    // 5. Killed after the step of frame 2, it lets the routine go in frame 3, whether or not the
    // kill completes it.
    const Case cases[] = {
        {"co_await, completed", AwaitTween, 0, false, 5},
        {"WaitFinish, completed", AwaitWaitFinish, 0, false, 5},
        {"co_await, killed", AwaitTween, 2, false, 3},
        {"WaitFinish, killed with completion", AwaitWaitFinish, 2, true, 3},
    };
    Waiter* waiter = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected frames are absolute numbers, so every case needs the count to start over.
        // The stage and the waiter are then made again for the reset loop.
        Loop().Reset();
        stage = CreateComponent<Stage>(Root());
        waiter = CreateComponent<Waiter>(Root());
        TweenHandle tween;
        int resumedAt = -1;
        InFrame([&] {
            tween = DoValue(0, 1, 0.3f, [](float) {});
            waiter->StartRoutine(c.await(tween, &resumedAt));
        });
        // Runs one frame beyond the latest expected resume, so a routine that wakes too late shows
        // a wrong number instead of staying at -1. A killAfterFrame of 0 never matches, as the
        // frames start at 2.
        for (int frame = 2; frame <= 6; ++frame) {
            Step();
            if (frame == c.killAfterFrame)
                tween->Kill(c.completeOnKill);
        }
        EXPECT_EQ(resumedAt, c.resumeFrame);
        EXPECT_EQ(Loop().Routines().Count(), 0);
    }

    // A tween that is already over, or none, lets it go on at once.
    const TweenHandle over = DoValue(0, 1, 1, [](float) {});
    over->Kill();
    int first = -1;
    int second = -1;
    // No frame is stepped between these calls and the checks, so both routines must run to their
    // end inside StartRoutine. A null handle is awaited like a tween that is over.
    waiter->StartRoutine(AwaitWaitFinish(over, &first));
    waiter->StartRoutine(AwaitTween(nullptr, &second));
    EXPECT_EQ(first, Frame());
    EXPECT_EQ(second, Frame());
}

} // namespace
