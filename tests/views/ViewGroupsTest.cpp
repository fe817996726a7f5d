#include "ViewProbes.h"

#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "views/core/Views.h"
#include "views/groups/GroupStrategy.h"
#include "views/groups/GroupView.h"
#include "views/loading/ResourceLoader.h"

#include <gmock/gmock.h>

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

using ViewGroupsTest = ViewSystemTest;

TEST_F(ViewGroupsTest, DialogBackdropLiesDirectlyUnderTheTopmostDialog)
{
    auto* dialogs = GroupViewOf("Dialog");
    auto* group = dynamic_cast<DialogGroupStrategy*>(Group("Dialog"));
    ASSERT_TRUE(group);
    QQuickItem* backdrop = group->BlackImage();
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->parentItem(), dialogs);
    EXPECT_FALSE(ActiveSelf(backdrop)) << "hidden while no dialog is open";

    const ViewBuilderPtr a = Open("Probe.Dialog", "A");
    ASSERT_TRUE(StepUntilOpen(a));
    EXPECT_TRUE(ActiveSelf(backdrop));
    EXPECT_EQ(dialogs->childItems(), (QList<QQuickItem*>{backdrop, a->view}));

    const ViewBuilderPtr b = Open("Probe.Dialog", "B");
    ASSERT_TRUE(StepUntilOpen(b));
    EXPECT_EQ(dialogs->childItems(), (QList<QQuickItem*>{a->view, backdrop, b->view}));

    Views::Remove(b);
    ASSERT_TRUE(StepUntilRemoved(b));
    EXPECT_TRUE(ActiveSelf(backdrop));
    EXPECT_EQ(dialogs->childItems(), (QList<QQuickItem*>{backdrop, a->view}));

    Views::Remove(a);
    ASSERT_TRUE(StepUntilRemoved(a));
    EXPECT_FALSE(ActiveSelf(backdrop));
    EXPECT_EQ(dialogs->childItems(), (QList<QQuickItem*>{backdrop}));
}

// Input is off from the mark step to the unmark step: in a dialog group that
// window covers the disappear animation, elsewhere it follows it.
TEST_F(ViewGroupsTest, PointerInputIsOffWhileAppearingAndDuringADialogsDisappearOnly)
{
    const struct {
        const char* name;
        bool inputWhileDisappearing;
    } cases[] = {{"Probe.Dialog", false}, {"Probe.Screen", true}, {"Probe.View", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewBuilderPtr builder = Open(c.name, "V", 3, 3);
        ASSERT_TRUE(StepUntil([&] { return builder->view; }));
        QPointer<ProbeView> view = Probe(builder);
        EXPECT_FALSE(view->inputOnAdd);
        ASSERT_TRUE(StepUntilOpen(builder));
        EXPECT_THAT(view->inputWhileAppearing, ElementsAre(false, false, false, false));
        EXPECT_TRUE(BlocksRaycasts(view)) << "on again once it has appeared";

        // Read before the view is unloaded (destroyed) right after its callbacks.
        std::vector<bool> whileDisappearing;
        bool onRemove = true;
        builder->EventRemove([&] {
            whileDisappearing = view->inputWhileDisappearing;
            onRemove = view->inputOnRemove;
        });
        Views::Remove(builder);
        ASSERT_TRUE(StepUntilRemoved(builder));
        EXPECT_THAT(whileDisappearing, SizeIs(4));
        EXPECT_THAT(whileDisappearing, Each(c.inputWhileDisappearing));
        EXPECT_FALSE(onRemove) << "off while it is detached";
    }
}

struct ReplaceCase {
    const char* name;
    // Whether the caller closes the old screen itself just before opening the next.
    bool closedFirst;
};

class ScreenReplaceTest : public ViewSystemTest, public testing::WithParamInterface<ReplaceCase> {};

// One screen at a time: the open one has disappeared, been told, announced and
// unloaded before the next one's template is even asked for.
TEST_P(ScreenReplaceTest, TheOldScreenIsGoneCompletelyBeforeTheNextStartsLoading)
{
    const ViewBuilderPtr first = Open("Probe.Screen", "S", 0, 3);
    ASSERT_TRUE(StepUntilOpen(first));
    const QString nextPath = QStringLiteral("Test/Probe/NextScreen");
    bool nextRequestedEarly = true;
    first->EventRemove([&] {
        Journal().Note("S-callback:removed");
        nextRequestedEarly = Loader()->FindRequest(nextPath) != nullptr;
    });
    Journal().Clear();

    if (GetParam().closedFirst)
        Views::Remove(first);
    const ViewBuilderPtr next = Open("Probe.NextScreen", "T");
    ASSERT_TRUE(StepUntilOpen(next));

    EXPECT_FALSE(nextRequestedEarly);
    EXPECT_FALSE(first->view);
    EXPECT_THAT(Journal().Texts(),
        ElementsAre("S:disappear", "S:disappeared", "S:remove", "S-callback:removed", "S:destroyed",
            "NextScreen:created", "T:add", "T:appear", "T:appeared"));
    EXPECT_EQ(Journal().Count("S:remove"), 1);
    EXPECT_THAT(Group("Screen")->Builders(), ElementsAre(next));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenReplaceTest,
    testing::Values(ReplaceCase{"Open", false}, ReplaceCase{"ClosedByTheCaller", true}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

// A double tap during a transition asks for a second screen before the first
// is attached. Still one screen at a time: the first opens, then goes
// completely, then the second comes, and only the second stays.
struct PendingCase {
    const char* name;
    bool secondReady; // the second screen's template is loaded already, so it could attach at once
};

class ScreenPendingTest : public ViewSystemTest, public testing::WithParamInterface<PendingCase> {};

TEST_P(ScreenPendingTest, ASecondScreenAskedForBeforeTheFirstIsAttachedReplacesIt)
{
    const PendingCase& c = GetParam();
    if (c.secondReady)
        Preload("Test/Probe/NextScreen");
    Journal().Clear();
    const ViewBuilderPtr first = Open("Probe.Screen", "A");
    ASSERT_THAT(Group("Screen")->Builders(), SizeIs(0));
    const ViewBuilderPtr second = Open("Probe.NextScreen", "B");
    ASSERT_TRUE(StepUntilOpen(second));
    RunFrames(3);

    EXPECT_THAT(Group("Screen")->Builders(), ElementsAre(second));
    EXPECT_FALSE(first->view);
    EXPECT_THAT(Journal().Of("A"),
        ElementsAre("A:add", "A:appear", "A:appeared", "A:disappear", "A:disappeared", "A:remove", "A:destroyed"));
    EXPECT_LT(Journal().IndexOf("A:remove"), Journal().IndexOf("B:add"));
    EXPECT_EQ(GroupViewOf("Screen")->childItems(), QList<QQuickItem*>{second->view});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPendingTest,
    testing::Values(PendingCase{"BothLoading", false}, PendingCase{"SecondTemplateReady", true}),
    [](const testing::TestParamInfo<PendingCase>& info) { return std::string(info.param.name); });

// Both start in one frame; the one whose template is ready attaches first and
// lies below the one that still had to load.
TEST_F(ViewGroupsTest, TwoViewsOpenedInOneFrameStackInTheOrderTheirLoadsFinish)
{
    Preload("Test/Probe/OtherPlain");
    const int openedIn = Frame();
    const ViewBuilderPtr loading = Open("Probe.View", "A");
    const ViewBuilderPtr ready = Open("Probe.OtherView", "B");
    ASSERT_TRUE(StepUntilOpen(loading));
    ASSERT_TRUE(StepUntilOpen(ready));

    EXPECT_EQ(Journal().FrameOf("B:add"), openedIn);
    EXPECT_GT(Journal().FrameOf("A:add"), openedIn);
    EXPECT_THAT(Group("Normal")->Builders(), ElementsAre(ready, loading));
    EXPECT_EQ(GroupViewOf("Normal")->childItems(), (QList<QQuickItem*>{ready->view, loading->view}));

    // Closing one removes only that one.
    Views::Remove(ready);
    ASSERT_TRUE(StepUntilRemoved(ready));
    EXPECT_THAT(Group("Normal")->Builders(), ElementsAre(loading));
    EXPECT_EQ(Journal().Count("A:remove"), 0);
}

// Views of different groups draw in group order whatever order they opened in.
TEST_F(ViewGroupsTest, EachViewOpensInItsConfiguredGroup)
{
    const ViewBuilderPtr dialog = Open("Probe.Dialog", "D");
    const ViewBuilderPtr screen = Open("Probe.Screen", "S");
    const ViewBuilderPtr overlay = Open("Probe.OverlayView", "O");
    ASSERT_TRUE(StepUntilOpen(dialog));
    ASSERT_TRUE(StepUntilOpen(screen));
    ASSERT_TRUE(StepUntilOpen(overlay));

    EXPECT_EQ(dialog->view->parentItem(), GroupViewOf("Dialog"));
    EXPECT_EQ(screen->view->parentItem(), GroupViewOf("Screen"));
    EXPECT_EQ(overlay->view->parentItem(), GroupViewOf("Overlay"));
    EXPECT_THAT(Bridge()->GetBuilders(), ElementsAre(screen, dialog, overlay));
    EXPECT_LT(GroupViewOf("Screen")->z(), GroupViewOf("Dialog")->z());
}

} // namespace
