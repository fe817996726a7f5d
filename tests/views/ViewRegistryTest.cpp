/*
 * Exercises the life of a view as its caller sees it: opening, lookup, observers, closing and the
 * wait for removal. The tests open probe views under short tags and then check the journal, where
 * "A:add" is the line of the view opened with tag A. A builder stands for one opening from the
 * AddView call on, while its view is there only once the template has loaded. Callbacks are
 * therefore mostly added to the builder, and frames are stepped by hand between a call and the
 * check of its effect.
 */
#include "ViewProbes.h"

#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"
#include "views/groups/GroupStrategy.h"
#include "views/groups/GroupView.h"
#include "views/loading/ResourceLoader.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using ViewRegistryTest = ViewSystemTest;

// The configuration lists Dialog 20, Screen 10, Normal 0 and Overlay 20, so sorting has to bring
// Normal to the front and keep Dialog ahead of Overlay.
TEST_F(ViewRegistryTest, GroupsAreBuiltOncePerConfiguredGroupInAscendingSortingOrder)
{
    const auto& groups = Bridge()->Groups();
    std::vector<std::string> names;
    for (const auto& group : groups) {
        names.push_back(group->Name().toStdString());
        ASSERT_TRUE(group->View());
        EXPECT_EQ(group->View()->objectName(), group->Name());
        EXPECT_EQ(group->View()->parentItem(), Root());
    }
    // Equal orders keep their configured order: Overlay came after Dialog.
    EXPECT_THAT(names, ElementsAre("Normal", "Screen", "Dialog", "Overlay"));
    EXPECT_EQ(groups[0]->View()->z(), 0);
    EXPECT_EQ(groups[1]->View()->z(), 10);
    EXPECT_EQ(groups[2]->View()->z(), 20);
    EXPECT_TRUE(dynamic_cast<NormalGroupStrategy*>(groups[0].get()));
    EXPECT_TRUE(dynamic_cast<ScreenGroup*>(groups[1].get()));
    EXPECT_TRUE(dynamic_cast<DialogGroupStrategy*>(groups[2].get()));
    // Each group works on its own copy: the shared asset stays as it was loaded.
    auto* asset = Assets::Find<NormalGroupStrategy>(QStringLiteral("ProbeNormalGroup"));
    // Normal and Overlay are both configured with this asset, so working on it directly would
    // leave two groups sharing one name and one view. It still has the name of its file, while the
    // group's copy is called Normal.
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->View());
    EXPECT_EQ(asset->Name(), QStringLiteral("ProbeNormalGroup"));
}

// The builder comes back before anything is loaded; the view is attached,
// told OnAdd and announced (observers first) in the frame its load ends.
TEST_F(ViewRegistryTest, AddViewReturnsAnEmptyBuilderAndOpensInTheFrameLoadingEnds)
{
    JournalObserver observer("observer");
    Views::AddObserver(&observer);
    // Two appear frames separate "appear" from "appeared", so the lines of the opening frame can
    // be checked on their own.
    const auto argument = Arg("A", 2);
    const int askedIn = Frame();

    const ViewBuilderPtr builder = Views::AddView(QStringLiteral("Probe.Dialog"), argument);
    ASSERT_TRUE(builder);
    EXPECT_EQ(builder->fullName, QStringLiteral("Probe.Dialog"));
    EXPECT_EQ(builder->addArgument, argument);
    ASSERT_TRUE(builder->config);
    EXPECT_EQ(builder->config->resourcePath, QStringLiteral("Test/Probe/Dialog"));
    EXPECT_FALSE(builder->view) << "the template loads in the background";
    // The load is still running, so callbacks added after AddView are in time; a null one must be
    // accepted without effect.
    builder->EventAdd([this] { Journal().Note("caller:add"); });
    builder->EventAdd(nullptr);

    // Nothing finds a view that is still loading.
    EXPECT_FALSE(Views::FindBuilder(QStringLiteral("Probe.Dialog")));
    EXPECT_FALSE(Views::FindView<ProbeDialog>());
    EXPECT_THAT(Bridge()->GetBuilders(), IsEmpty());

    ASSERT_TRUE(StepUntil([&] { return builder->view; }));
    const int loadedIn = Frame();
    EXPECT_GT(loadedIn, askedIn);
    EXPECT_THAT(Journal().Texts(),
        ElementsAre("DialogView:created", "A:add", "observer:add Probe.Dialog", "caller:add", "A:appear"));
    for (const auto& line : Journal().Lines())
        EXPECT_EQ(line.frame, loadedIn) << line.text;

    ProbeView* view = Probe(builder);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->lastAddArgument, argument);
    EXPECT_EQ(view->parentOnAdd, GroupViewOf("Dialog"));
    EXPECT_TRUE(view->foundOnAdd) << "attached before OnAdd";
    EXPECT_EQ(Views::FindBuilder(view), builder);
    EXPECT_EQ(Views::FindBuilder(QStringLiteral("Probe.Dialog")), builder);
    EXPECT_EQ(Views::FindView<ProbeDialog>(), view);
    EXPECT_THAT(Bridge()->GetBuilders(), ElementsAre(builder));

    ASSERT_TRUE(StepUntilOpen(builder));
    // "A:appear" is noted in the loading frame and two awaited frames follow, hence the 2 given to
    // Arg above.
    EXPECT_EQ(Journal().FrameOf("A:appeared"), loadedIn + 2);
    EXPECT_EQ(Journal().Count("caller:add"), 1) << "add callbacks run once per opening";
    Views::RemoveObserver(&observer);
}

TEST_F(ViewRegistryTest, EveryAddViewOpensAnotherInstanceAndFindViewReturnsTheOldest)
{
    const ViewBuilderPtr first = Open("Probe.Dialog", "A");
    ASSERT_TRUE(StepUntilOpen(first));
    const ViewBuilderPtr second = Open("Probe.Dialog", "B");
    ASSERT_TRUE(StepUntilOpen(second));

    ASSERT_NE(first->view, second->view);
    EXPECT_THAT(Group("Dialog")->Builders(), ElementsAre(first, second));
    EXPECT_GT(SiblingIndex(second->view), SiblingIndex(first->view)) << "the new one is drawn on top";
    EXPECT_EQ(Views::FindView<ProbeDialog>(), first->view);
    EXPECT_EQ(Views::FindBuilder(QStringLiteral("Probe.Dialog")), first);
    // Both openings share one name, so while the first is open the second is reached through its
    // view, not by name.
    EXPECT_EQ(Views::FindBuilder(second->view), second);

    // Closing by class takes the oldest.
    EXPECT_EQ(Views::Remove<ProbeDialog>(), first);
    ASSERT_TRUE(StepUntilRemoved(first));
    EXPECT_EQ(Views::FindView<ProbeDialog>(), second->view);
}

TEST_F(ViewRegistryTest, RemoveTakesAtLeastAFrameAndTellsTheViewThenObserversThenCallers)
{
    JournalObserver observer("observer");
    Views::AddObserver(&observer);
    const ViewBuilderPtr builder = Open("Probe.Dialog", "A");
    ASSERT_TRUE(StepUntilOpen(builder));
    QPointer<ProbeView> view = Probe(builder);
    Journal().Clear();

    // OnRemove doesn't take a tag from its argument, so the lines below stay under "A" and don't
    // move to "closing".
    const auto argument = Arg("closing");
    const int closedIn = Frame();
    EXPECT_EQ(Views::Remove(builder, argument), builder);
    // Registered after the call, and still in time.
    builder->EventRemove([this] { Journal().Note("caller:removed"); });
    EXPECT_EQ(builder->removeArgument, argument);
    // With no disappear frames the animation runs to its end inside Remove, but OnRemove still
    // waits for the next frame.
    EXPECT_THAT(Journal().Texts(), ElementsAre("A:disappear", "A:disappeared"));
    // Detached at once (its disappear took no frame), but not yet told.
    EXPECT_FALSE(Views::FindBuilder(view));
    EXPECT_TRUE(view);

    Step();
    EXPECT_THAT(Journal().Texts(),
        ElementsAre("A:disappear", "A:disappeared", "A:remove", "observer:remove Probe.Dialog", "caller:removed",
            "A:destroyed"));
    EXPECT_EQ(Journal().FrameOf("A:remove"), closedIn + 1);
    EXPECT_FALSE(view) << "a view without reuse is destroyed when unloaded";
    Views::RemoveObserver(&observer);
}

TEST_F(ViewRegistryTest, RemovingTwiceOrWithoutABuilderChangesNothing)
{
    // Three disappear frames keep the view closing for a while, so the second and third Remove
    // calls meet it halfway.
    const ViewBuilderPtr builder = Open("Probe.Dialog", "A", 0, 3);
    ASSERT_TRUE(StepUntilOpen(builder));
    int removed = 0;
    builder->EventRemove([&] { ++removed; });

    EXPECT_EQ(Views::Remove(builder), builder);
    Step();
    EXPECT_EQ(Views::Remove(builder), builder) << "while it is closing";
    EXPECT_EQ(Views::Remove(builder->view.data()), builder);
    RunFrames(10);
    EXPECT_EQ(Views::Remove(builder), builder) << "after it has gone";
    RunFrames(5);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Journal().Count("A:disappear"), 1);
    EXPECT_EQ(Journal().Count("A:remove"), 1);

    // A view that was never opened, and no builder at all.
    auto* loose = CreateComponent<ProbeView>(Root());
    // This view was made directly and not through AddView, so there is no builder for it to be
    // found by.
    EXPECT_FALSE(Views::Remove(loose));
    EXPECT_FALSE(Views::Remove(ViewBuilderPtr()));
    EXPECT_FALSE(loose->Close(nullptr));
    RunFrames(3);
    EXPECT_EQ(loose->removes, 0);
}

// Closed before its template had loaded: it opens and closes in turn, and
// nothing of it stays behind in its group (no builder, no backdrop).
TEST_F(ViewRegistryTest, AViewClosedWhileStillLoadingLeavesNothingBehind)
{
    int removed = 0;
    const ViewBuilderPtr builder = Open("Probe.Dialog", "A");
    builder->EventRemove([&] { ++removed; });
    // No frame has run since Open, so the view doesn't exist yet and only the builder can carry
    // the request to close.
    Views::Remove(builder);
    RunFrames(5);

    EXPECT_THAT(Journal().Texts(),
        ElementsAre("DialogView:created", "A:add", "A:appear", "A:appeared", "A:disappear", "A:disappeared", "A:remove",
            "A:destroyed"));
    EXPECT_EQ(removed, 1);
    EXPECT_THAT(Bridge()->GetBuilders(), IsEmpty());
    EXPECT_FALSE(ActiveSelf(dynamic_cast<DialogGroupStrategy*>(Group("Dialog"))->BlackImage()));

    // The same view opens normally afterwards and is found.
    const ViewBuilderPtr again = Open("Probe.Dialog", "B");
    ASSERT_TRUE(StepUntilOpen(again));
    EXPECT_EQ(Views::FindView<ProbeDialog>(), again->view);
}

TEST_F(ViewRegistryTest, RemoveByClassOfAViewThatIsNotOpenLogsAndDoesNothing)
{
    // Another view is open, so the test also shows that a failed removal by class doesn't close
    // the wrong one.
    const ViewBuilderPtr screen = Open("Probe.Screen", "S");
    ASSERT_TRUE(StepUntilOpen(screen));
    LogCapture log;
    EXPECT_FALSE(Views::Remove<ProbeDialog>());
    // The message is compared word for word, so a change to its text has to be made here too.
    EXPECT_THAT(log.Texts(LogLevel::Error),
        ElementsAre(QStringLiteral("Couldn't not remove Probe.Dialog, because it not present")));
    RunFrames(3);
    EXPECT_THAT(Bridge()->GetBuilders(), ElementsAre(screen));
    EXPECT_EQ(Journal().Count("S:remove"), 0);
}

// Such a view never opens, nothing crashes, and whoever waits for its removal
// hears of it in the next frame.
TEST_F(ViewRegistryTest, AViewWithoutConfigurationOrGroupNeverOpensAndEndsAsRemoved)
{
    // Probe.Unknown isn't in the configuration at all; Probe.Lost is, but names a group that isn't
    // there.
    for (const char* name : {"Probe.Unknown", "Probe.Lost"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        const int askedIn = Frame();
        const ViewBuilderPtr builder = Open(name, "X");
        ASSERT_TRUE(builder);
        EXPECT_EQ(builder->fullName, QString::fromUtf8(name));
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1);
        EXPECT_TRUE(log.Texts(LogLevel::Error).front().contains(QString::fromUtf8(name)));
        std::vector<int> removedIn;
        int added = 0;
        builder->EventAdd([&] { ++added; });
        builder->EventRemove([&] { removedIn.push_back(Frame()); });

        EXPECT_EQ(Views::Remove(builder), builder);
        RunFrames(5);
        // A single entry means the end was reported once, although Remove was called as well;
        // askedIn + 1 is the frame after the one Open was called in.
        EXPECT_THAT(removedIn, ElementsAre(askedIn + 1));
        EXPECT_EQ(added, 0);
        EXPECT_FALSE(builder->view);
        EXPECT_FALSE(Views::FindBuilder(QString::fromUtf8(name)));
        EXPECT_THAT(Bridge()->GetBuilders(), IsEmpty());
        // Probe.Lost uses the template whose clones write this line, so zero shows that no view
        // was built for it.
        EXPECT_EQ(Journal().Count("PlainView:created"), 0);
    }
}

TEST_F(ViewRegistryTest, AnObserverChangingTheObserversWhileNotifiedDisturbsNoOther)
{
    JournalObserver first("first");
    JournalObserver second("second");
    JournalObserver late("late");
    // Takes itself off and adds another while the observers are being told, a case where walking
    // the live list could skip second or reach late too early.
    first.react = [&](bool added) {
        if (!added)
            return;
        Views::RemoveObserver(&first);
        Views::AddObserver(&late);
    };
    Views::AddObserver(&first);
    Views::AddObserver(&second);
    // A second registration of the same observer must not count: the checks below expect one line
    // per event.
    Views::AddObserver(&second);

    const ViewBuilderPtr a = Open("Probe.Dialog", "A");
    ASSERT_TRUE(StepUntilOpen(a));
    EXPECT_THAT(Journal().Of("first"), ElementsAre("first:add Probe.Dialog"));
    EXPECT_THAT(Journal().Of("second"), ElementsAre("second:add Probe.Dialog")) << "notified once, after first left";
    EXPECT_THAT(Journal().Of("late"), IsEmpty()) << "joined during this notification";

    Views::Remove(a);
    ASSERT_TRUE(StepUntilRemoved(a));
    EXPECT_THAT(Journal().Of("first"), ElementsAre("first:add Probe.Dialog"));
    EXPECT_THAT(Journal().Of("second"), ElementsAre("second:add Probe.Dialog", "second:remove Probe.Dialog"));
    EXPECT_THAT(Journal().Of("late"), ElementsAre("late:remove Probe.Dialog"));
    // first took itself off during the add, so only these two are left; they are locals of this
    // test and must be off the list before it ends.
    Views::RemoveObserver(&second);
    Views::RemoveObserver(&late);
}

TEST_F(ViewRegistryTest, WaitForRemoveEndsOnceTheViewHasBeenRemoved)
{
    auto* host = CreateComponent<RoutineHost>(Root());
    int openEnded = -1;
    int neverEnded = -1;
    // The parameters are copied into the coroutine, but the captured this stays in the lambda
    // object, so wait has to outlive both routines. Each routine writes the frame it ended in to a
    // local of the test.
    const auto wait = [this](ViewBuilderPtr builder, int* ended) -> Routine {
        Routine removed = WaitForRemove(std::move(builder));
        co_await removed;
        *ended = Frame();
    };
    const ViewBuilderPtr open = Open("Probe.Dialog", "A", 0, 4);
    host->StartRoutine(wait(open, &openEnded));
    const ViewBuilderPtr never = Open("Probe.Unknown", "X");
    host->StartRoutine(wait(never, &neverEnded));
    ASSERT_TRUE(StepUntilOpen(open));
    RunFrames(10);
    // Still -1 after the view has opened and ten more frames have passed, so opening alone doesn't
    // end the wait.
    EXPECT_EQ(openEnded, -1);
    EXPECT_NE(neverEnded, -1) << "a view that cannot open still ends as removed";

    Views::Remove(open);
    ASSERT_TRUE(StepUntil([&] { return openEnded != -1; }));
    const int removedIn = Journal().FrameOf("A:remove");
    ASSERT_NE(removedIn, -1);
    // The waiting routine may go on in the frame of the removal or in the next one, so both are
    // accepted.
    EXPECT_GE(openEnded, removedIn);
    EXPECT_LE(openEnded, removedIn + 1);
}

TEST_F(ViewRegistryTest, CloseThenAddViewOpensTheNextViewOnlyAfterTheFirstWasRemoved)
{
    const ViewBuilderPtr dialog = Open("Probe.Dialog", "A", 0, 3);
    ASSERT_TRUE(StepUntilOpen(dialog));
    // Starts as true, so the test fails if the callback never runs to clear it.
    bool nextRequestedEarly = true;
    dialog->EventRemove(
        [&] { nextRequestedEarly = Loader()->FindRequest(QStringLiteral("Test/Probe/MainScreen")) != nullptr; });
    const auto argument = Arg("S");

    CloseThenAddView<ProbeScreen>(dialog->view, argument);
    // The dialog needs these three frames for its disappear animation alone, so the screen must
    // not be open yet.
    RunFrames(3);
    EXPECT_FALSE(Views::FindBuilder(QStringLiteral("Probe.Screen")));
    ASSERT_TRUE(StepUntil([] { return Views::FindView<ProbeScreen>(); }));

    EXPECT_FALSE(nextRequestedEarly);
    // The journal is in writing order, so comparing indexes orders the two lines even when they
    // fall in one frame.
    EXPECT_LT(Journal().IndexOf("A:remove"), Journal().IndexOf("MainScreen:created"));
    EXPECT_EQ(Views::FindView<ProbeScreen>()->lastAddArgument, argument);

    // CloseThenCall runs its action after the view's own removal.
    const ViewBuilderPtr next = Views::FindBuilder(QStringLiteral("Probe.Screen"));
    ASSERT_TRUE(StepUntilOpen(next));
    CloseThenCall(next->view, [this] { Journal().Note("then:called"); });
    ASSERT_TRUE(StepUntil([this] { return Journal().Count("then:called") == 1; }));
    EXPECT_LT(Journal().IndexOf("S:remove"), Journal().IndexOf("then:called"));
}

TEST_F(ViewRegistryTest, BuilderHelpersNameAndFindTheBackKeyHandler)
{
    // No step is taken between these opens and the checks after them, so neither template has
    // loaded and the builder has no view to ask.
    const ViewBuilderPtr dialog = Open("Probe.Dialog", "A");
    EXPECT_FALSE(BackButtonHandler(*dialog)) << "no view yet";
    const ViewBuilderPtr plain = Open("Probe.View", "P");
    EXPECT_FALSE(BackButtonHandler(*dialog)) << "no view yet";
    ASSERT_TRUE(StepUntilOpen(dialog));
    ASSERT_TRUE(StepUntilOpen(plain));

    // The cast goes sideways from the view to the second base class of ProbeDialog, which a plain
    // ProbeView lacks; that is why the other builder gives null.
    EXPECT_EQ(BackButtonHandler(*dialog), dynamic_cast<IBackButtonHandler*>(dialog->view.data()));
    EXPECT_FALSE(BackButtonHandler(*plain));
    // "Probe.Dialog" is cut to the part after the dot; a name without a dot stays whole.
    EXPECT_EQ(ShortName(*dialog), QStringLiteral("Dialog"));
    ViewBuilder unqualified;
    unqualified.fullName = QStringLiteral("Lonely");
    EXPECT_EQ(ShortName(unqualified), QStringLiteral("Lonely"));

    // The view's own helpers reach its builder.
    EXPECT_EQ(dialog->view->Builder(), dialog);
    int removed = 0;
    dialog->view->EventRemove([&] { ++removed; });
    dialog->view->CloseDefault();
    ASSERT_TRUE(StepUntilRemoved(dialog));
    EXPECT_EQ(removed, 1);
}

} // namespace
