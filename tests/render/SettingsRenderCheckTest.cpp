#include "render/RenderShot.h"
#include "support/ContentServer.h"
#include "support/GameProcess.h"
#include "support/ShippedGame.h"

#include "database/records/Database.h"
#include "jigsaw/records/JigsawData.h"
#include "platform/system/AppVersion.h"
#include "services/settings/SettingsDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

// Colours of the shared style.
const QColor kPanel(QStringLiteral("#f4f1ea"));
const QColor kAccent(QStringLiteral("#ef8354"));
const QColor kGray(QStringLiteral("#8d99ae"));
const QColor kScreenShade(QStringLiteral("#732b2d42"));

} // namespace

// The shipped settings over the home screen, tapped open, in a real window drawn by the GPU.
class RenderCheckSettings : public OnTheDisplay<ShippedGameTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        LoadRecords();
        ShowOnTheDisplay();
    }

    void TearDown() override
    {
        AppVersion::ResetText();
        OnTheDisplay::TearDown();
    }

    static bool Settled(const QString& name)
    {
        const ViewBuilderPtr builder = Views::FindBuilder(name);
        return builder && builder->view && !builder->adding.IsRunning();
    }

    QImage Grab()
    {
        Step();
        return QuickWindow()->grabWindow();
    }
};

TEST_F(RenderCheckSettings, TheVersionTheSwitchesAndEveryButtonAreDrawnOnThePanel)
{
    AppVersion::SetText(QStringLiteral("8.8.8"));
    auto* game = Database::Find<JigsawData>();
    ASSERT_TRUE(game);
    game->vibrate = true;
    game->previewPicture = false;
    const QString home = QStringLiteral("Games.CategoriesView");
    Views::AddView(home);
    ASSERT_TRUE(StepUntil([&home] { return Settled(home); }));
    RunFor(0.5f);
    finger->Click(CentreOf(Views::FindBuilder(home)->view, "SettingsButton"));
    ASSERT_TRUE(StepUntil([] { return Settled(QString::fromUtf8(SettingsDialog::kViewName)); }));
    RunFor(0.2f);
    const QImage shot = Grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(SaveArtifact(shot, QStringLiteral("settings.png")));

    SettingsDialog* dialog = Views::FindView<SettingsDialog>();
    ASSERT_TRUE(dialog);
    const auto named = [dialog](const char* name) { return dialog->findChild<QQuickItem*>(QString::fromUtf8(name)); };
    auto* panel = named("Panel");
    ASSERT_TRUE(panel);
    const QRect panelArea = OnShot(shot, panel);
    EXPECT_TRUE(shot.rect().contains(panelArea)) << "the panel fits the screen";

    // The version in gray on the panel.
    auto* version = named("VersionLabel");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->property("text").toString(), QStringLiteral("8.8.8"));
    const QRect versionArea = OnShot(shot, version);
    EXPECT_GT(ShareOf(shot, versionArea, kPanel), 0.5);
    EXPECT_GT(ShareOf(shot, versionArea, kGray, 40), 0.05) << "no version drawn";

    // Each switch's track (120 x 64 units, 8 from the row's right end) shows the
    // colour of its state on the side its knob has left.
    for (const auto& [name, on] : {std::pair{"VibrateToggle", true}, std::pair{"PreviewToggle", false}}) {
        auto* row = named(name);
        ASSERT_TRUE(row) << name;
        const qreal trackLeft = row->width() - 8 - 120;
        const QRectF bare(on ? trackLeft + 12 : trackLeft + 72, row->height() / 2 - 12, 36, 24);
        const QRectF scene = row->mapRectToScene(bare);
        const QRect area
            = QRectF(scene.topLeft() * shot.devicePixelRatio(), scene.size() * shot.devicePixelRatio()).toRect();
        EXPECT_GT(ShareOf(shot, area, on ? kAccent : kGray), 0.9) << name;
    }

    for (const char* name : {"SoundButton", "BackgroundButton", "RateButton", "FeedbackButton", "PrivacyButton",
             "TermsButton", "CloseButton"}) {
        auto* button = named(name);
        ASSERT_TRUE(button) << name;
        const QRect area = OnShot(shot, button);
        EXPECT_TRUE(panelArea.contains(area)) << name;
        EXPECT_GT(ShareOf(shot, area, kAccent), 0.6) << name;
        EXPECT_GT(ShareOf(shot, area, Qt::white, 60), 0.01) << name << " has no label";
    }
}

// The real game on this display: a tour in a fresh data folder chooses the
// background after the first, then a plain start draws the home screen over it.
class RenderCheckSettingsTour : public OnTheDisplay<testing::Test> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(dataDir.isValid());
        ASSERT_TRUE(server.Start());
    }

    GameRun Run(const QStringList& arguments) const
    {
        const GameRun run = RunGameProcess(dataDir.path(),
            QStringList{QStringLiteral("--unthrottled"), QStringLiteral("--content-url"), server.BaseUrl()} + arguments,
            120000);
        ExpectCleanExit(run);
        return run;
    }

    // What a point of the home screen (in units of the 720 x 1280 canvas) shows
    // where the picture `name` lies under the screen's shade: the square picture
    // as tall as the screen, centred, at the size the game loads it.
    static QColor Expected(const QString& name, QPointF units)
    {
        const QImage picture = QImage(QCoreApplication::applicationDirPath() + QStringLiteral("/content/Backgrounds/")
            + name + QStringLiteral(".jpg"))
                                   .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_FALSE(picture.isNull()) << name.toStdString();
        if (picture.isNull())
            return {};
        const int x = std::clamp(int((units.x() + 280) / 1280 * 256), 0, 255);
        const int y = std::clamp(int(units.y() / 1280 * 256), 0, 255);
        return Blend(kScreenShade, picture.pixelColor(x, y));
    }

    QTemporaryDir dataDir;
    ContentServer server{
        QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../../content-server"))};
};

TEST_F(RenderCheckSettingsTour, TheBackgroundChosenOnTheTourShowsBehindTheHomeScreenAfterARestart)
{
    const GameRun tour = Run({QStringLiteral("--headless"), QStringLiteral("--autoplay")});
    ASSERT_TRUE(tour.Has(QStringLiteral("Tour chooses BackgroundItem number 2 of those shown")))
        << tour.Log().toStdString();

    QDir().mkpath(ArtifactFolder());
    const QString file = QDir(ArtifactFolder()).filePath(QStringLiteral("settings_background_after_restart.png"));
    QFile::remove(file);
    Run({QStringLiteral("--quit-after"), QStringLiteral("3"), QStringLiteral("--screenshot"), file});
    const QImage shot(file);
    ASSERT_FALSE(shot.isNull());
    const double scale = shot.width() / 720.0;

    // Where no entry covers the home screen: the margins beside the entries.
    for (const QPointF at : {QPointF(5, 400), QPointF(715, 700), QPointF(5, 1200)}) {
        const QColor drawn = shot.pixelColor(QPointF(at * scale).toPoint());
        const QColor meadow = Expected(QStringLiteral("meadow"), at);
        const QColor sea = Expected(QStringLiteral("sea"), at);
        EXPECT_LT(Distance(drawn, meadow), 24) << at.x() << "," << at.y() << ": drawn " << drawn.name().toStdString()
                                               << ", meadow " << meadow.name().toStdString();
        EXPECT_LT(Distance(drawn, meadow), Distance(drawn, sea)) << "the first picture still shows";
    }
}
