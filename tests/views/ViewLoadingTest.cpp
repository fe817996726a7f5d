/*
 * Checks where a view's object comes from: a template that is still loading, that template once
 * loaded, or a view set aside by an earlier closing. The tests open and close views through Views,
 * step frames by hand, and compare builders, the loader's requests and the journal that the probe
 * views write. Whether a builder has its view right after Open, before a step, is what tells a
 * clone or a reuse from a load still running. Probe.View is configured without reuse and
 * Probe.CachedDialog with it.
 */
#include "ViewProbes.h"

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "views/core/Views.h"
#include "views/groups/GroupView.h"
#include "views/loading/ResourceLoader.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

using ViewLoadingTest = ViewSystemTest;

// Without reuse every opening clones and every closing destroys; the
// template itself is loaded once, so later openings take no frame.
TEST_F(ViewLoadingTest, ATemplateIsLoadedOnceAndEachOpeningClonesIt)
{
    const QString path = QStringLiteral("Test/Probe/Plain");
    EXPECT_FALSE(Loader()->FindRequest(path));
    const ViewBuilderPtr first = Open("Probe.View", "A");
    // The request is registered during AddView itself, so it can be looked up before a frame has
    // run.
    const std::shared_ptr<TemplateLoad> load = Loader()->FindRequest(path);
    ASSERT_TRUE(load);
    EXPECT_FALSE(Loader()->FindRequest(QStringLiteral("test/probe/plain"))) << "paths match exactly";
    ASSERT_TRUE(StepUntilOpen(first));
    QPointer<BaseView> firstView = first->view;
    Views::Remove(first);
    ASSERT_TRUE(StepUntilRemoved(first));
    EXPECT_FALSE(firstView) << "destroyed when closed";

    // No step lies between this Open and the checks below, so a view that is already there can't
    // have waited for a load.
    const int openedIn = Frame();
    const ViewBuilderPtr second = Open("Probe.View", "B");
    ASSERT_TRUE(second->view) << "the loaded template is cloned at once";
    EXPECT_EQ(Journal().FrameOf("B:add"), openedIn);
    EXPECT_EQ(Loader()->FindRequest(path), load);
    EXPECT_EQ(Loader()->Request(path), load);
    EXPECT_EQ(Journal().Count("PlainView:created"), 2);
}

// Both opens happen in the same frame, before the load has ended, so the two builders wait on one
// load and are served in the order they asked.
TEST_F(ViewLoadingTest, TwoOpeningsBeforeTheTemplateLoadedShareTheLoadAndCloneTwice)
{
    const ViewBuilderPtr a = Open("Probe.View", "A");
    const std::shared_ptr<TemplateLoad> load = Loader()->FindRequest(QStringLiteral("Test/Probe/Plain"));
    const ViewBuilderPtr b = Open("Probe.View", "B");
    EXPECT_EQ(Loader()->FindRequest(QStringLiteral("Test/Probe/Plain")), load);
    EXPECT_FALSE(a->view);
    EXPECT_FALSE(b->view);

    ASSERT_TRUE(StepUntil([&] { return a->view && b->view; }));
    EXPECT_NE(a->view, b->view);
    EXPECT_EQ(Journal().FrameOf("A:add"), Journal().FrameOf("B:add"));
    EXPECT_EQ(Journal().Count("PlainView:created"), 2);
    EXPECT_THAT(Group("Normal")->Builders(), ElementsAre(a, b));
}

TEST_F(ViewLoadingTest, AReusableViewComesBackActiveWithoutAFrameForLoading)
{
    const ViewBuilderPtr first = Open("Probe.CachedDialog", "A");
    ASSERT_TRUE(StepUntilOpen(first));
    // A QPointer turns null when its object is destroyed, so it can show after the closing whether
    // the view was kept.
    QPointer<ProbeView> view = Probe(first);
    Views::Remove(first);
    ASSERT_TRUE(StepUntilRemoved(first));
    RunFrames(2);

    ASSERT_TRUE(view) << "kept for the next opening";
    EXPECT_FALSE(ActiveSelf(view));
    EXPECT_EQ(view->parentItem(), GroupViewOf("Dialog")) << "set aside where it was last shown";
    EXPECT_FALSE(Views::FindBuilder(view.data()));
    EXPECT_FALSE(Views::Remove(view.data())) << "a view set aside has no builder";

    const int openedIn = Frame();
    const auto argument = Arg("B");
    const ViewBuilderPtr second = Views::AddView(QStringLiteral("Probe.CachedDialog"), argument);
    EXPECT_EQ(second->view, view) << "the same object, taken before AddView returned";
    EXPECT_TRUE(ActiveSelf(view));
    // The counter belongs to the object and runs on across openings, so 2 means that A's opening
    // and B's both reached this one.
    EXPECT_EQ(view->adds, 2);
    EXPECT_EQ(view->lastAddArgument, argument);
    EXPECT_EQ(Journal().FrameOf("B:add"), openedIn);
    EXPECT_EQ(Journal().Count("CachedDialog:created"), 1);
    EXPECT_EQ(Views::FindBuilder(view.data()), second);
}

TEST_F(ViewLoadingTest, ViewsSetAsideComeBackInTheOrderTheyWereClosed)
{
    const ViewBuilderPtr a = Open("Probe.CachedDialog", "A");
    ASSERT_TRUE(StepUntilOpen(a));
    const ViewBuilderPtr b = Open("Probe.CachedDialog", "B");
    ASSERT_TRUE(StepUntilOpen(b));
    BaseView* viewA = a->view;
    BaseView* viewB = b->view;
    ASSERT_NE(viewA, viewB);

    // Closed in the reverse of the order they opened in.
    Views::Remove(b);
    ASSERT_TRUE(StepUntilRemoved(b));
    Views::Remove(a);
    ASSERT_TRUE(StepUntilRemoved(a));
    Step();

    // Closing B and then A left viewB first in line and viewA second, so C gets viewB, D gets
    // viewA and E finds none.
    const ViewBuilderPtr c = Open("Probe.CachedDialog", "C");
    const ViewBuilderPtr d = Open("Probe.CachedDialog", "D");
    const ViewBuilderPtr e = Open("Probe.CachedDialog", "E");
    EXPECT_EQ(c->view, viewB);
    EXPECT_EQ(d->view, viewA);
    // None left: a new clone of the template loaded long ago.
    ASSERT_TRUE(e->view);
    EXPECT_NE(e->view, viewA);
    EXPECT_NE(e->view, viewB);
    EXPECT_EQ(Journal().Count("CachedDialog:created"), 3);
}

// The failed load ends the opening: nothing is attached, and neither the
// caller's callbacks nor the observers hear of a view that never opened.
TEST_F(ViewLoadingTest, ATemplateThatYieldsNoViewOpensNothing)
{
    JournalObserver observer("observer");
    Views::AddObserver(&observer);
    for (const char* name : {"Probe.Broken", "Probe.NotAView"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        const ViewBuilderPtr builder = Open(name, "X");
        int added = 0;
        builder->EventAdd([&] { ++added; });
        RunFrames(5);
        EXPECT_FALSE(builder->view);
        EXPECT_EQ(added, 0);
        // The journal isn't cleared between the two names, so an observer line from either one
        // would show here.
        EXPECT_THAT(Journal().Of("observer"), testing::IsEmpty());
        EXPECT_THAT(Bridge()->GetBuilders(), testing::IsEmpty());
        EXPECT_FALSE(Group("Dialog")->IsAnimating(*builder));
        EXPECT_FALSE(log.Texts(LogLevel::Error).isEmpty());
    }
    Views::RemoveObserver(&observer);
}

} // namespace
