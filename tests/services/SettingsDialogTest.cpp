#include "services/RateMePrompt.h"

#include "jigsaw/records/JigsawData.h"
#include "services/settings/MeridianHeaderView.h"
#include "services/settings/SettingsDialog.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The shipped settings dialog opened over the shipped records with real taps;
// links are caught, nothing starts a browser.
class SettingsDialogTest : public RateMePromptTest {
protected:
    SettingsDialog* OpenSettings()
    {
        Views::AddView<SettingsDialog>();
        return Appeared<SettingsDialog>(SettingsDialog::kViewName);
    }

    // Closes with the back key and waits until the dialog has slid out and gone.
    void CloseSettings()
    {
        PressBack();
        WaitUntilGone();
    }

    void WaitUntilGone()
    {
        EXPECT_TRUE(StepUntil([] { return OpenCount(SettingsDialog::kViewName) == 0; }));
        RunFor(0.5f);
    }

    static bool SwitchOn(QQuickItem* dialog, const char* name)
    {
        QQuickItem* toggle = Named(dialog, QString::fromUtf8(name));
        EXPECT_NE(toggle, nullptr) << name;
        return toggle && toggle->property("isOn").toBool();
    }

    // The game record as the file has it now.
    QJsonObject GameRecordOnDisk() const
    {
        return QJsonDocument::fromJson(ReadAll(DataFolder() + QStringLiteral("/Data/Jigsaw_JigsawData.json"))).object();
    }

    static JigsawData& Game() { return *Database::Find<JigsawData>(); }
};

// The dialog is reused: what a switch showed at the last opening must not
// survive a change of the record made elsewhere (the in-game menu) in between.
TEST_F(SettingsDialogTest, TheSwitchesShowTheRecordAtEveryOpeningOfTheReusedDialog)
{
    Game().vibrate = true;
    Game().previewPicture = false;
    SettingsDialog* first = OpenSettings();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(SwitchOn(first, "VibrateToggle"));
    EXPECT_FALSE(SwitchOn(first, "PreviewToggle"));
    EXPECT_TRUE(Game().vibrate) << "showing the record changes nothing";
    EXPECT_FALSE(Game().previewPicture);
    CloseSettings();

    Game().vibrate = false;
    Game().previewPicture = true;
    SettingsDialog* second = OpenSettings();
    ASSERT_EQ(second, first) << "the same dialog, reused";
    EXPECT_FALSE(SwitchOn(second, "VibrateToggle"));
    EXPECT_TRUE(SwitchOn(second, "PreviewToggle"));
    EXPECT_FALSE(Game().vibrate);
    EXPECT_TRUE(Game().previewPicture);
}

// A tap changes the record at once; the file has it only once the dialog has
// gone, by the back key or by Close.
TEST_F(SettingsDialogTest, TappedSwitchesChangeTheRecordAndTheFileIsWrittenWhenTheDialogCloses)
{
    for (const char* way : {"back key", "CloseButton"}) {
        SCOPED_TRACE(way);
        const bool vibrate = Game().vibrate;
        const bool preview = Game().previewPicture;
        SettingsDialog* dialog = OpenSettings();
        ASSERT_NE(dialog, nullptr);
        Tap(Named(dialog, QStringLiteral("VibrateToggle")));
        Tap(Named(dialog, QStringLiteral("PreviewToggle")));
        Step();
        EXPECT_EQ(Game().vibrate, !vibrate);
        EXPECT_EQ(Game().previewPicture, !preview);
        EXPECT_NE(GameRecordOnDisk()["vibrate"].toBool(true), !vibrate) << "not written while the dialog is open";

        if (QString::fromUtf8(way) == u"back key") {
            CloseSettings();
        } else {
            Tap(Named(dialog, QStringLiteral("CloseButton")));
            WaitUntilGone();
        }
        EXPECT_EQ(GameRecordOnDisk()["vibrate"].toBool(vibrate), !vibrate);
        EXPECT_EQ(GameRecordOnDisk()["previewPicture"].toBool(preview), !preview);
    }
}

// Each button of the dialog, and what a tap on it opens: a view of its own or a link.
struct SettingsButtonCase {
    const char* name;
    const char* button;
    const char* view; // the view it opens, or nothing for a link
    const char* title; // the message dialog's title, for the two that open one
    const char* link;
};

std::ostream& operator<<(std::ostream& out, const SettingsButtonCase& c)
{
    return out << c.name;
}

class SettingsButtonTest : public SettingsDialogTest, public testing::WithParamInterface<SettingsButtonCase> {};

TEST_P(SettingsButtonTest, ADoubleTapOpensItsDialogOrLinkOnce)
{
    const SettingsButtonCase& c = GetParam();
    SettingsDialog* dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    QQuickItem* button = Named(dialog, QString::fromUtf8(c.button));
    ASSERT_NE(button, nullptr);
    EXPECT_GE(std::min(button->width(), button->height()), 96.0) << "a finger's target";

    Tap(button);
    Step();
    Tap(button);
    RunFor(1.0f);

    if (c.view) {
        EXPECT_EQ(OpenCount(c.view), 1);
        EXPECT_TRUE(links.empty());
        if (c.title) {
            MessageDialog* message = AppearedMessage();
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(Text(message, "Title").toStdString(),
                QString::fromUtf8(c.title) == u"enjoying" ? Config().titleEnjoying.toStdString()
                                                          : Config().titleFeedback.toStdString());
        }
    } else {
        EXPECT_EQ(links, std::vector<std::string>{c.link});
        EXPECT_EQ(OpenCount(SettingsDialog::kViewName), 1) << "a link leaves the dialog open";
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, SettingsButtonTest,
    testing::Values(SettingsButtonCase{"Sound", "SoundButton", "Meridian.SoundSettingDialog", nullptr, nullptr},
        SettingsButtonCase{"Background", "BackgroundButton", "Meridian.BackgroundSettingDialog", nullptr, nullptr},
        SettingsButtonCase{"Rate", "RateButton", "Meridian.MessageDialog", "enjoying", nullptr},
        SettingsButtonCase{"Feedback", "FeedbackButton", "Meridian.MessageDialog", "feedback", nullptr},
        SettingsButtonCase{"Privacy", "PrivacyButton", nullptr, nullptr, "https://www.example.com/jigsaw/privacy"},
        SettingsButtonCase{"Terms", "TermsButton", nullptr, nullptr, "https://www.example.com/jigsaw/terms"}),
    [](const testing::TestParamInfo<SettingsButtonCase>& info) { return std::string(info.param.name); });

// Every control of the dialog takes a finger, at the size it has on a small phone.
TEST_F(SettingsDialogTest, EveryControlIsAFingersTargetAndTheVersionShows)
{
    AppVersion::SetText(QStringLiteral("3.4.5"));
    SettingsDialog* dialog = OpenSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, "VersionLabel"), QStringLiteral("3.4.5"));
    for (const char* name : {"VibrateToggle", "PreviewToggle", "SoundButton", "BackgroundButton", "RateButton",
             "FeedbackButton", "PrivacyButton", "TermsButton", "CloseButton"}) {
        QQuickItem* control = Named(dialog, QString::fromUtf8(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_GE(std::min(control->width(), control->height()), 96.0) << name;
        const QRectF onCanvas = control->mapRectToItem(Root(), control->boundingRect());
        EXPECT_TRUE(QRectF(0, 0, 720, 1280).contains(onCanvas)) << name << " lies off the screen";
    }
    EXPECT_EQ(CutShort(dialog), "");
}

// The settings-side title bar is a view of its own, opened by its name, and
// the title of each settings-side dialog; the play screen's header is another class.
TEST_F(SettingsDialogTest, TheSettingsSideDialogsShareTheirOwnTitleBarView)
{
    Views::AddView(QString::fromUtf8(Meridian::HeaderView::kViewName));
    EXPECT_NE(Appeared<Meridian::HeaderView>(Meridian::HeaderView::kViewName), nullptr);

    for (const auto& [name, title] :
        {std::pair{"Meridian.SettingsDialog", "Settings"}, std::pair{"Meridian.SoundSettingDialog", "Sound"},
            std::pair{"Meridian.BackgroundSettingDialog", "Background"}}) {
        Views::AddView(QString::fromUtf8(name));
        BaseView* dialog = Appeared<BaseView>(name);
        ASSERT_NE(dialog, nullptr) << name;
        const QList<Meridian::HeaderView*> headers = dialog->findChildren<Meridian::HeaderView*>();
        ASSERT_EQ(headers.size(), 1) << name;
        EXPECT_EQ(headers.front()->property("text").toString(), QString::fromUtf8(title)) << name;
    }
}

} // namespace
