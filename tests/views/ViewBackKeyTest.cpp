/*
 * Checks which view answers the Escape key and when a press is ignored. The tests stack probe
 * views, send key taps to the window, step frames and read the answers from the journal, which is
 * not cleared in between, so each expectation lists the answers since the test began.
 */
#include "ViewProbes.h"

#include "support/Pointer.h"
#include "views/core/Views.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A screen and a dialog that both answer the back key, and an overlay above
// them that does not.
class ViewBackKeyTest : public ViewSystemTest {
protected:
    void SetUp() override
    {
        ViewSystemTest::SetUp();
        screen = Open("Probe.Screen", "S");
        ASSERT_TRUE(StepUntilOpen(screen));
    }

    std::vector<std::string> Backs() const
    {
        std::vector<std::string> backs;
        for (const std::string& text : ViewJournal::Instance().Texts())
            if (text.ends_with(":back"))
                backs.push_back(text);
        return backs;
    }

    void PressBack() { TapKey(QuickWindow(), Qt::Key_Escape); }

    ViewBuilderPtr screen;
};

TEST_F(ViewBackKeyTest, OnlyTheTopmostHandlerAnswersAndPressesInTheNextHalfSecondAreIgnored)
{
    const ViewBuilderPtr lower = Open("Probe.Dialog", "D1");
    ASSERT_TRUE(StepUntilOpen(lower));
    const ViewBuilderPtr upper = Open("Probe.Dialog", "D2");
    ASSERT_TRUE(StepUntilOpen(upper));
    const ViewBuilderPtr overlay = Open("Probe.OverlayView", "O");
    ASSERT_TRUE(StepUntilOpen(overlay));

    PressBack();
    // The answer is expected in the frame after the key event, not during it.
    const int shownIn = Frame() + 1;
    Step();
    EXPECT_THAT(Backs(), ElementsAre("D2:back"));
    EXPECT_EQ(Journal().FrameOf("D2:back"), shownIn);

    RunFor(0.2f);
    PressBack();
    RunFor(0.25f);
    PressBack();
    RunFrames(3);
    EXPECT_THAT(Backs(), ElementsAre("D2:back")) << "presses within half a second are not seen";

    // This press comes over 0.65 s after the answered one but only about 0.2 s after the last
    // ignored one, so ignored presses must not prolong the pause.
    RunFor(0.2f);
    PressBack();
    Step();
    EXPECT_THAT(Backs(), ElementsAre("D2:back", "D2:back"));
}

TEST_F(ViewBackKeyTest, APressIsDroppedWhileTheTopHandlerIsStillAnimating)
{
    // Long animations, so that the presses below fall within the dialog's appearing and later its
    // disappearing.
    const ViewBuilderPtr dialog = Open("Probe.Dialog", "D", 20, 10);
    ASSERT_TRUE(StepUntil([&] { return dialog->view; }));
    RunFrames(2);
    PressBack();
    RunFrames(3);
    EXPECT_THAT(Backs(), IsEmpty()) << "not even the screen below answers";

    ASSERT_TRUE(StepUntilOpen(dialog));
    PressBack();
    Step();
    EXPECT_THAT(Backs(), ElementsAre("D:back"));

    // A dialog that is closing is still on top, and still animating.
    RunFor(0.6f);
    // The 0.6 s just run outlast the half-second pause, so only the closing animation can explain
    // an unanswered press.
    Views::Remove(dialog);
    RunFrames(2);
    PressBack();
    RunFrames(3);
    EXPECT_THAT(Backs(), ElementsAre("D:back"));

    // A dropped press starts no pause: once the dialog has gone the screen answers.
    ASSERT_TRUE(StepUntilRemoved(dialog));
    PressBack();
    Step();
    EXPECT_THAT(Backs(), ElementsAre("D:back", "S:back"));
}

} // namespace
