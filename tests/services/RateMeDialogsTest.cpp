/*
 * Plays the rate-me prompt in the booted game, from the first question to the feedback or rate
 * dialog and out again. The prompt is started on the runner, from buttons in a layout or from the
 * debug console, and then answered with taps or the Escape key. Results are read from the open
 * views, the links caught by the fixture and the record on disk, where the version is stored once
 * the question has been answered. Dialogs follow one another over several frames, so tests wait
 * for the next one before touching it.
 */
#include "services/RateMePrompt.h"

#include "platform/debug/DebugConsole.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "services/rateme/RateMeDebugCommands.h"
#include "services/rateme/RateMeDialog.h"

#include <string>
#include <vector>

namespace {

// Used to find, list and run the command, so it has to match the registered path exactly.
const QString kConsolePath = QStringLiteral("Rate Me/Show Rate Me Dialog");

using RateMeDialogsTest = RateMePromptTest;

TEST_F(RateMeDialogsTest, TheQuestionOffersNotReallyThenYesAndTheBackKeyLeavesItOpen)
{
    // Shared with the routine on the runner, which sets `ended` only after the whole prompt has
    // finished.
    const std::shared_ptr<PromptEnd> end = StartPrompt();
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);

    EXPECT_EQ(Text(question, "Title"), Config().titleEnjoying);
    EXPECT_EQ(Text(question, "Message"), Config().messageEnjoying);
    EXPECT_EQ(
        Buttons(question), (Config().textNoGreat + "/RedPool | " + Config().textGreat + "/BluePool").toStdString());
    EXPECT_FALSE(Named(question, QStringLiteral("CloseButton"))->isVisible());
    EXPECT_EQ(CutShort(question), "");

    PressBack();
    // Long enough for a dialog that had started to close to be gone.
    RunFor(1.0f);
    EXPECT_EQ(Views::FindView<MessageDialog>(), question);
    EXPECT_EQ(OpenCount(MessageDialog::kViewName), 1);
    EXPECT_FALSE(end->ended);
    // Not yet appeared: only an answer counts.
    EXPECT_EQ(RecordOnDisk()["lastAppearVersion"].toString(), QString());
}

// What the player does in the feedback dialog, after answering "not really".
struct FeedbackCase {
    // Also becomes the end of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // A pointer to the member, not the text itself: the cases are built before any test has loaded
    // the configuration, so the label is read from it inside the test.
    QString RateMeConfig::*button;
    // The links expected in order; empty when the choice must open none.
    std::vector<std::string> links;
};

// GoogleTest finds this by its name and argument type and uses it to print the case in messages,
// instead of dumping the bytes of the struct.
void PrintTo(const FeedbackCase& feedback, std::ostream* out)
{
    *out << feedback.name;
}

class RateMeFeedbackTest : public RateMePromptTest, public testing::WithParamInterface<FeedbackCase> {};

TEST_P(RateMeFeedbackTest, NotReallyLeadsToTheFeedbackDialogAndThePromptEndsWhenItHasGone)
{
    Config().emailFeedback = QStringLiteral("help@example.com");
    // The spaces and the ampersand must be encoded: a bare "&" would end the subject and begin
    // another field of the link.
    Config().subjectEmailFeedback = QStringLiteral("A & B");
    Config().bodyEmailFeedback = QStringLiteral("x");
    // Starts from true, so that false further down can only come from the answer.
    Data().SetEnjoying(true);
    const std::shared_ptr<PromptEnd> end = StartPrompt();
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);

    Tap(question, Config().textNoGreat);
    // Also satisfied in the moment when no message dialog is open, so the next line still has to
    // wait for the feedback dialog. The old pointer is only compared here, as its view may be
    // gone.
    ASSERT_TRUE(StepUntil([&] { return Views::FindView<MessageDialog>() != question; }));
    MessageDialog* feedback = AppearedMessage();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(Text(feedback, "Title"), Config().titleFeedback);
    EXPECT_EQ(Text(feedback, "Message"), Config().messageFeedback);
    EXPECT_EQ(Buttons(feedback),
        (Config().textNoThanks + "/RedPool | " + Config().textSendFeedback + "/BluePool").toStdString());
    EXPECT_FALSE(Named(feedback, QStringLiteral("CloseButton"))->isVisible());
    EXPECT_EQ(CutShort(feedback), "");
    EXPECT_FALSE(Data().enjoying);
    // Stored once the question went, while the second dialog is still open.
    EXPECT_EQ(RecordOnDisk()["lastAppearVersion"].toString(), QStringLiteral("1.2.0"));
    EXPECT_FALSE(RecordOnDisk()["enjoying"].toBool());

    PressBack();
    RunFor(1.0f);
    EXPECT_EQ(Views::FindView<MessageDialog>(), feedback);
    EXPECT_FALSE(end->ended);

    Tap(feedback, Config().*GetParam().button);
    RunFor(0.1f);
    EXPECT_FALSE(end->ended) << "still sliding out";
    EXPECT_TRUE(links.empty()) << "the link opens once the dialog has gone";
    ASSERT_TRUE(StepUntil([&] { return end->ended; }));
    // Nothing was open when the routine went on, so whatever follows the prompt does not start
    // beneath a dialog.
    EXPECT_EQ(end->openViews, "");
    EXPECT_EQ(links, GetParam().links);
}

// "A & B" turns into "A%20%26%20B" in the expected link; declining expects no link at all.
INSTANTIATE_TEST_SUITE_P(Choices, RateMeFeedbackTest,
    testing::Values(FeedbackCase{"SendFeedback", &RateMeConfig::textSendFeedback,
                        {"mailto:help@example.com?subject=A%20%26%20B&body=x"}},
        FeedbackCase{"NoThanks", &RateMeConfig::textNoThanks, {}}),
    [](const testing::TestParamInfo<FeedbackCase>& info) { return std::string(info.param.name); });

// How the player leaves the rate dialog, after answering "yes".
struct RateExit {
    enum class Way { Rate, NotNow, BackKey };
    const char* name;
    Way way;
    // What the link handler answers, standing for whether the system could open the store page.
    bool storeOpens;
    // Counts links handed over, whether or not they opened: a refused one is still 1.
    std::size_t links;
    bool rated;
};

void PrintTo(const RateExit& exit, std::ostream* out)
{
    *out << exit.name;
}

class RateMeRateExitTest : public RateMePromptTest, public testing::WithParamInterface<RateExit> {};

TEST_P(RateMeRateExitTest, YesLeadsToTheRateDialogAndThePromptEndsWhenItHasGone)
{
    const std::shared_ptr<PromptEnd> end = StartPrompt();
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);

    Tap(question, Config().textGreat);
    RateMeDialog* rate = Appeared<RateMeDialog>(RateMeDialog::kViewName);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(CutShort(rate), "");
    EXPECT_EQ(OpenCount(MessageDialog::kViewName), 0);
    EXPECT_TRUE(Data().enjoying);
    EXPECT_EQ(RecordOnDisk()["lastAppearVersion"].toString(), QStringLiteral("1.2.0"));
    EXPECT_TRUE(RecordOnDisk()["enjoying"].toBool());
    EXPECT_FALSE(end->ended);

    // Replaces the handler from SetUp while the dialog is open, before the tap that may use it.
    // Links caught so far are kept.
    CatchLinks(GetParam().storeOpens);
    switch (GetParam().way) {
    case RateExit::Way::Rate: Tap(Named(rate, QStringLiteral("RateButton"))); break;
    case RateExit::Way::NotNow: Tap(Named(rate, QStringLiteral("LaterButton"))); break;
    case RateExit::Way::BackKey: PressBack(); break;
    }
    RunFor(0.1f);
    EXPECT_FALSE(end->ended) << "still sliding out";
    ASSERT_TRUE(StepUntil([&] { return end->ended; }));
    EXPECT_EQ(end->openViews, "");

    // ASSERT, so that a wrong count stops the test before the first link is looked at.
    ASSERT_EQ(links.size(), GetParam().links);
    if (!links.empty()) {
        EXPECT_EQ(links.front(), Config().urlAndroid.toStdString());
    }
    // Handing over the link is not enough: with a store that refuses, one link is caught and
    // `rated` stays false.
    EXPECT_EQ(Data().rated, GetParam().rated);
}

// The two Rate cases differ only in the handler's answer, which separates tapping the button from
// having rated.
INSTANTIATE_TEST_SUITE_P(Ways, RateMeRateExitTest,
    testing::Values(RateExit{"RateAndTheStoreOpens", RateExit::Way::Rate, true, 1, true},
        RateExit{"RateButTheStoreRefuses", RateExit::Way::Rate, false, 1, false},
        RateExit{"NotNow", RateExit::Way::NotNow, true, 0, false},
        RateExit{"BackKey", RateExit::Way::BackKey, true, 0, false}),
    [](const testing::TestParamInfo<RateExit>& info) { return std::string(info.param.name); });

TEST_F(RateMeDialogsTest, TheRateDialogSlidesInFromTheLeftAndOutToTheRight)
{
    // Opens the rate dialog by itself, without the question before it.
    const ViewBuilderPtr builder = RateMe::RateMeDialog();
    // The builder is returned before its view exists, so the view has to be waited for.
    ASSERT_TRUE(StepUntil([&] { return builder->view; }));
    Step();
    // One step into the slide the view is still more than 100 units left of its resting place at
    // 0.
    EXPECT_LT(LocalPosition(builder->view).x(), -100.0f);
    ASSERT_TRUE(StepUntil([&] { return !builder->adding.IsRunning(); }));
    EXPECT_FLOAT_EQ(LocalPosition(builder->view).x(), 0.0f);

    // A guarded pointer, because the view is deleted at the end of the slide-out; it turns null
    // instead of dangling if that comes too early.
    QPointer<BaseView> view = builder->view;
    view->CloseDefault();
    RunFor(0.15f);
    ASSERT_TRUE(view);
    EXPECT_GT(LocalPosition(view).x(), 100.0f);
}

// A layout's buttons that carry the actions, as the settings screen will.
class RateMeActionsTest : public RateMePromptTest {
protected:
    void SetUp() override
    {
        RateMePromptTest::SetUp();
        QString error;
        buttons_ = Scene::Instantiate(QStringLiteral("Test/RateMe/Buttons"), Root(), &error);
        // A fatal failure in SetUp keeps the test body from running, so tests may rely on
        // `buttons_` being there.
        ASSERT_NE(buttons_, nullptr) << error.toStdString();
        Step();
        // Not due: the buttons ask anyway.
        ASSERT_FALSE(RateMe::ShouldAppear());
    }

    QQuickItem* ActionButton(const char* name) const { return Named(buttons_, QString::fromUtf8(name)); }

private:
    QQuickItem* buttons_ = nullptr;
};

TEST_F(RateMeActionsTest, TheRateButtonAsksTheQuestionOnceForADoubleTapAndRunsThePrompt)
{
    Tap(ActionButton("RateButton"));
    // Lets the first tap take effect, so the second arrives as a tap of its own while the prompt
    // is already starting.
    Step();
    Tap(ActionButton("RateButton"));
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);
    // Gives a second question time to turn up before the open ones are counted.
    RunFor(0.5f);
    EXPECT_EQ(OpenCount(MessageDialog::kViewName), 1);
    EXPECT_EQ(Text(question, "Title"), Config().titleEnjoying);

    Tap(question, Config().textGreat);
    ASSERT_NE(Appeared<RateMeDialog>(RateMeDialog::kViewName), nullptr);
    // Asking through the button counts as the prompt having appeared, just as when it comes up by
    // itself.
    EXPECT_EQ(RecordOnDisk()["lastAppearVersion"].toString(), QStringLiteral("1.2.0"));
}

TEST_F(RateMeActionsTest, TheFeedbackButtonOpensTheFeedbackDialogAloneWithoutCountingAsThePrompt)
{
    Tap(ActionButton("FeedbackButton"));
    MessageDialog* feedback = AppearedMessage();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(Text(feedback, "Title"), Config().titleFeedback);

    Tap(feedback, Config().textSendFeedback);
    ASSERT_TRUE(StepUntil([] { return OpenCount(MessageDialog::kViewName) == 0; }));
    // Leaves time for the link, and for any further dialog, which the checks below would then
    // notice.
    RunFor(0.5f);
    ASSERT_EQ(links.size(), 1u);
    // Compared only up to "subject=", as this test keeps the shipped subject and body, whose text
    // may change.
    const std::string mail = "mailto:" + Config().emailFeedback.toStdString() + "?subject=";
    EXPECT_EQ(links.front().substr(0, mail.size()), mail);
    EXPECT_EQ(OpenCount(MessageDialog::kViewName), 0);
    // Still empty: feedback given directly must not use up the prompt for this version.
    EXPECT_EQ(RecordOnDisk()["lastAppearVersion"].toString(), QString());
}

class RateMeConsoleTest : public RateMePromptTest {
protected:
    void SetUp() override
    {
        RateMePromptTest::SetUp();
        // Registered once for the whole run; a second registration only warns.
        if (!DebugConsole::Find(kConsolePath))
            RegisterRateMeDebugCommands();
        DebugConsole::SetAvailable(true);
    }

    void TearDown() override
    {
        // Closes the console before the game under it is torn down. The command stays registered,
        // which is why SetUp looks for it first.
        DebugConsole::Reset();
        RateMePromptTest::TearDown();
    }
};

TEST_F(RateMeConsoleTest, TheConsoleCommandAsksTheQuestionEvenWhenItIsNotDue)
{
    EXPECT_TRUE(DebugConsole::Paths().contains(kConsolePath));
    // Makes sure the command is what brings the question up, not a prompt that was due anyway.
    ASSERT_FALSE(RateMe::ShouldAppear());

    ASSERT_TRUE(DebugConsole::Run(kConsolePath));
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(Text(question, "Title"), Config().titleEnjoying);

    // It runs on the runner: closing the console does not end it.
    DebugConsole::Reset();
    // Answered after the console was reset, so the feedback dialog and the stored version show
    // that the routine kept running.
    Tap(question, Config().textNoGreat);
    ASSERT_TRUE(StepUntil([&] { return Views::FindView<MessageDialog>() != question; }));
    MessageDialog* feedback = AppearedMessage();
    ASSERT_NE(feedback, nullptr);
    EXPECT_EQ(Text(feedback, "Title"), Config().titleFeedback);
    EXPECT_EQ(RecordOnDisk()["lastAppearVersion"].toString(), QStringLiteral("1.2.0"));
}

} // namespace
