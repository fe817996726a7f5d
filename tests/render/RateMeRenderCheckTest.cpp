#include "render/RenderShot.h"
#include "services/RateMePrompt.h"

#include "services/rateme/RateMeDialog.h"

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>

// The rate-me question in a real window drawn by the GPU.
class RenderCheckRateMe : public OnTheDisplay<RateMePromptTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        ShowOnTheDisplay();
    }

    // Grabs the window and keeps the picture as `file` among the artifacts.
    QImage Shot(const char* file)
    {
        Step();
        const QImage shot = QuickWindow()->grabWindow();
        EXPECT_TRUE(SaveArtifact(shot, QString::fromUtf8(file)));
        return shot;
    }

    // Two buttons side by side on the panel, each drawn in its colour above its
    // label and inside its rounded corners.
    static void ExpectSideBySide(const QImage& shot, QQuickItem* panel, QQuickItem* left, QColor leftColour,
        QQuickItem* right, QColor rightColour)
    {
        ASSERT_TRUE(panel && left && right);
        const QRect first = OnShot(shot, left);
        const QRect second = OnShot(shot, right);
        ASSERT_FALSE(first.isEmpty() || second.isEmpty());
        EXPECT_LT(first.right(), second.left()) << "in order, left to right";
        EXPECT_EQ(first.center().y(), second.center().y()) << "on one row";
        EXPECT_TRUE(OnShot(shot, panel).contains(first.united(second))) << "on the panel";
        const int inset = first.height() / 4;
        const int above = first.top() + first.height() / 6;
        EXPECT_LT(Distance(shot.pixelColor(first.left() + inset, above), leftColour), 8);
        EXPECT_LT(Distance(shot.pixelColor(first.right() - inset, above), leftColour), 8);
        EXPECT_LT(Distance(shot.pixelColor(second.left() + inset, above), rightColour), 8);
        EXPECT_LT(Distance(shot.pixelColor(second.right() - inset, above), rightColour), 8);
    }

    static inline const QColor kRed{0xd6, 0x45, 0x50};
    static inline const QColor kBlue{0x3a, 0x86, 0xc8};
    static inline const QColor kGray{0x8d, 0x99, 0xae};
};

// The red "no" button sits left of the blue "yes" button, side by side on the panel.
TEST_F(RenderCheckRateMe, TheQuestionShowsTheRedButtonLeftOfTheBlueOne)
{
    StartPrompt();
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);
    const QImage shot = Shot("rate_me_question.png");
    ASSERT_FALSE(shot.isNull());

    ExpectSideBySide(shot, Named(question, QStringLiteral("Panel")), ButtonLabelled(question, Config().textNoGreat),
        kRed, ButtonLabelled(question, Config().textGreat), kBlue);
}

// After a "yes": the gray way out left of the blue store button.
TEST_F(RenderCheckRateMe, TheRateDialogShowsNotNowLeftOfRate)
{
    StartPrompt();
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);
    Tap(question, Config().textGreat);
    RateMeDialog* rate = Appeared<RateMeDialog>(RateMeDialog::kViewName);
    ASSERT_NE(rate, nullptr);
    const QImage shot = Shot("rate_me_rate.png");
    ASSERT_FALSE(shot.isNull());

    ExpectSideBySide(shot, Named(rate, QStringLiteral("Panel")), Named(rate, QStringLiteral("LaterButton")), kGray,
        Named(rate, QStringLiteral("RateButton")), kBlue);
}

// After a "not really": "no thanks" in red left of the blue button that writes the mail.
TEST_F(RenderCheckRateMe, TheFeedbackDialogShowsNoThanksLeftOfTheMailButton)
{
    StartPrompt();
    MessageDialog* question = AppearedMessage();
    ASSERT_NE(question, nullptr);
    Tap(question, Config().textNoGreat);
    ASSERT_TRUE(StepUntil([&] { return Views::FindView<MessageDialog>() != question; }));
    MessageDialog* feedback = AppearedMessage();
    ASSERT_NE(feedback, nullptr);
    const QImage shot = Shot("rate_me_feedback.png");
    ASSERT_FALSE(shot.isNull());

    ExpectSideBySide(shot, Named(feedback, QStringLiteral("Panel")), ButtonLabelled(feedback, Config().textNoThanks),
        kRed, ButtonLabelled(feedback, Config().textSendFeedback), kBlue);
}
