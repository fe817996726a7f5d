/*
 * Exercises the ways views are moved, opened and closed by slide animations, by buttons and by a
 * boot task. Each test starts the action, steps frames by hand and compares the outcome with
 * positions, the journal of view callbacks, the log or the list of open views. What happens inside
 * the starting call itself matters as much as what later frames bring, so several checks come
 * before the first step.
 */
#include "ViewProbes.h"

#include "framework/boot/TaskQueue.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "support/Pointer.h"
#include "views/actions/ViewAnimations.h"
#include "views/boot/AddViewBootTask.h"
#include "views/core/Views.h"
#include "views/loading/ResourceLoader.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

using ViewActionsTest = ViewSystemTest;

// Follows each slide frame by frame: the view must move right in every frame until the animation
// time is up, stand exactly at its end then, and stay there when the routine finishes a frame
// later.
TEST_F(ViewActionsTest, SlidesJumpToTheirStartAndReachTheirEndInAnimTime)
{
    const struct {
        const char* name;
        Routine (*slide)(QQuickItem*);
        float start;
        float end;
    } cases[] = {{"MoveLeftToCenter", BaseViewAnimExtension::MoveLeftToCenter, -720, 0},
        {"MoveCenterToRight", BaseViewAnimExtension::MoveCenterToRight, 0, 720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = CreateComponent<ProbeView>(Root(), [](ProbeView& v) { v.setSize({720, 1280}); });
        // Away from both start positions, so the check after StartRoutine proves that the slide
        // itself made the jump, before any frame has run.
        SetLocalPositionX(view, 300);
        const float startedAt = Time();
        const RoutineHandle slide = view->StartRoutine(c.slide(view));
        EXPECT_FLOAT_EQ(LocalPosition(view).x(), c.start);

        float last = c.start;
        // The millisecond of slack keeps rounding in the summed frame times from asking for one
        // more moving frame when the view has already arrived.
        while (Time() - startedAt < BaseViewAnimExtension::ANIM_TIME - 0.001f) {
            EXPECT_TRUE(slide.IsRunning());
            Step();
            const float x = LocalPosition(view).x();
            EXPECT_GT(x, last) << "at " << Time() - startedAt << " s";
            last = x;
        }
        EXPECT_FLOAT_EQ(LocalPosition(view).x(), c.end) << "at " << Time() - startedAt << " s";
        Step();
        EXPECT_FALSE(slide.IsRunning());
        EXPECT_FLOAT_EQ(LocalPosition(view).x(), c.end);
        delete view;
    }
}

// Driven by real clicks on the buttons of the templates: the screen's button
// opens the dialog, the dialog's button closes it, but only once its
// appearing has ended.
TEST_F(ViewActionsTest, ButtonActionsOpenAndCloseViewsOnClick)
{
    const ViewBuilderPtr screen = Views::AddView(QStringLiteral("Probe.ActionScreen"));
    ASSERT_TRUE(StepUntilOpen(screen));
    Step();
    Pointer mouse(QuickWindow(), Root());

    mouse.Click({200, 150});
    const ViewBuilderPtr dialog = Views::Bridge()->FindBuilder(QStringLiteral("Probe.ActionDialog"));
    EXPECT_FALSE(dialog) << "still loading";
    EXPECT_TRUE(Loader()->FindRequest(QStringLiteral("Test/Probe/ActionDialog")));
    ASSERT_TRUE(
        StepUntil([] { return Views::Bridge()->FindBuilder(QStringLiteral("Probe.ActionDialog")) != nullptr; }));
    // Looked up again, since the earlier lookup was made during loading and found nothing.
    const ViewBuilderPtr opened = Views::Bridge()->FindBuilder(QStringLiteral("Probe.ActionDialog"));
    EXPECT_EQ(opened->addArgument, nullptr);

    // While it appears the dialog takes no input.
    Step();
    mouse.Click({200, 450});
    // Gives a click that was wrongly accepted time to reach the journal before the count is
    // checked.
    RunFrames(2);
    EXPECT_EQ(Journal().Count("ActionDialog:disappear"), 0);

    ASSERT_TRUE(StepUntilOpen(opened));
    Step();
    mouse.Click({200, 450});
    // No frame runs after the click: closing starts within the click event itself.
    EXPECT_EQ(Journal().Count("ActionDialog:disappear"), 1);
    EXPECT_EQ(opened->removeArgument, nullptr);
    ASSERT_TRUE(StepUntilRemoved(opened));
    EXPECT_FALSE(Views::Bridge()->FindBuilder(QStringLiteral("Probe.ActionDialog")));
    EXPECT_THAT(Views::Bridge()->GetBuilders(), ElementsAre(screen));
}

// The boot task asks for the view and finishes one frame later, whether the
// view has appeared by then or is still loading.
TEST_F(ViewActionsTest, AddViewBootTaskFinishesOneFrameAfterAskingForTheView)
{
    const struct {
        const char* viewName;
        bool preloaded;
        // The slow case has to stay first: it expects no builder in the asking frame, which needs
        // an empty list, and the views opened here are not closed between cases.
        bool appearedWhenDone;
    } cases[] = {{"Probe.SlowDialog", false, false}, {"Probe.Dialog", true, true}};
    auto* host = CreateComponent<RoutineHost>(Root());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewName);
        if (c.preloaded)
            Preload("Test/Probe/Dialog");
        AddViewBootTask task;
        task.viewName = QString::fromUtf8(c.viewName);
        TaskQueue queue;
        queue.AddTask(&task);

        LogCapture log;
        // Read before the routine starts, because the queue begins the task at once. Asked in
        // frame 40, the log must read start in frame 40 and finish in frame 41, with no other info
        // line.
        const int askedIn = Frame();
        const RoutineHandle boot = host->StartRoutine(queue.Execute());
        const ViewBuilderPtr asked
            = Views::Bridge()->GetBuilders().empty() ? nullptr : Views::Bridge()->GetBuilders().back();
        Step();
        EXPECT_FALSE(boot.IsRunning());
        EXPECT_THAT(log.Texts(LogLevel::Info),
            ElementsAre(QStringLiteral("Frame %1 - Start task AddViewBootTask").arg(askedIn),
                QStringLiteral("Frame %1 - Finish task AddViewBootTask").arg(askedIn + 1)));
        const std::string label = c.preloaded ? "DialogView" : "SlowDialog";
        EXPECT_EQ(Journal().Count(label + ":appeared") == 1, c.appearedWhenDone);
        EXPECT_EQ(asked != nullptr, c.appearedWhenDone) << "open in the asking frame only when loaded already";
        // The slow view is still loading when its task is done; waiting for it here keeps its
        // loading out of the next case.
        ASSERT_TRUE(StepUntil([&] { return Journal().Count(label + ":appeared") == 1; }));
    }
}

} // namespace
