#include "app/GameApp.h"

#include "app/GameAssets.h"
#include "app/PlayOption.h"
#include "catalogue/photos/MyPictures.h"
#include "framework/boot/Bootstrap.h"
#include "framework/runner/Runner.h"
#include "jigsaw/autoplay/AutoPlaySession.h"
#include "jigsaw/autoplay/ConsentTap.h"
#include "jigsaw/autoplay/ScreenTour.h"
#include "jigsaw/boot/BootstrapTask.h"
#include "jigsaw/debug/JigsawDebugCommands.h"
#include "jigsaw/view/JigsawArgument.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/assets/Assets.h"
#include "platform/debug/DebugConsole.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/HostWindow.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DataPaths.h"
#include "requests/AssetsConfig.h"
#include "services/analytics/AnalyticsDebugCommands.h"
#include "services/rateme/RateMeDebugCommands.h"
#include "services/remote/RemoteConfigFetchConfig.h"
#include "views/core/Views.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

const QString kBootConfigName = QStringLiteral("BootConfig");
const QString kConfigFolder = QStringLiteral(":/assets/config");
// Game seconds for the record written on leaving a scripted game to reach the disk and the log.
constexpr float kQuitAfterAutoPlaySeconds = 2.0f;
// Exit code of a scripted game whose player gave up on the puzzle.
constexpr int kAutoPlayGaveUpExitCode = 3;
// The main window's first size and colour, as Main.qml has them.
constexpr QSize kWindowSize(405, 720);
const QColor kWindowColour(0x20, 0x20, 0x28);

// Timed or not, a scripted run that cannot go on ends as a failure.
void GaveUp()
{
    Log::Error(u"The scripted player gave up; the game quits with exit code {0}", kAutoPlayGaveUpExitCode);
    QCoreApplication::exit(kAutoPlayGaveUpExitCode);
}

} // namespace

GameApp::GameApp(const CommandLine& options)
    : options_(options)
{}

void GameApp::PrepareDataFolder() const
{
    if (!options_.dataDir.isEmpty())
        DataPaths::SetDataFolder(QDir(options_.dataDir).absolutePath());
    const QString folder = DataPaths::DataFolder();
    if (!QDir().mkpath(folder))
        Log::Error(u"The data folder {0} cannot be created; the game runs on without saving", folder);
}

void GameApp::SaveScreenshot(QQuickWindow* window) const
{
    if (options_.screenshot.isEmpty())
        return;
    if (!window->grabWindow().save(options_.screenshot))
        Log::Error(u"The screenshot {0} cannot be saved", options_.screenshot);
}

void GameApp::OpenPlayScreen() const
{
    QString error;
    const std::shared_ptr<JigsawArgument> argument = MakePlayArgument(options_.play, options_.pattern, &error);
    if (!argument) {
        Log::Error(u"--play: {0}", error);
        QCoreApplication::exit(2);
        return;
    }
    if (argument->restore) {
        Log::Info(u"--play {0}: the saved game", argument->puzzle);
    } else {
        argument->rotate = options_.rotate;
        Log::Info(u"--play {0}: a new game of {1}{2}", argument->puzzle, argument->pattern,
            argument->rotate ? QStringLiteral(" with turned pieces") : QString());
    }
    Views::AddView<JigsawView>(argument);
}

void GameApp::AddPicture() const
{
    const QString file = QFileInfo(options_.addPicture).absoluteFilePath();
    const MyPictures::Added added = MyPictures::Add(file);
    if (!added.Ok()) {
        Log::Error(u"--add-picture {0}: {1}", file, added.refusal);
        QCoreApplication::exit(2);
        return;
    }
    Log::Info(u"--add-picture {0}: added as {1}", file, added.puzzleId);
}

GameApp::~GameApp() = default;

void GameApp::StartAutoPlay(QQuickWindow* window)
{
    // Without --quit-after a scripted game is a one-off: the picture of the
    // solved board, then the app quits soon after the player has left the game.
    const bool untimed = options_.quitAfter <= 0;
    auto onSolved = [this, window, untimed] {
        if (untimed)
            SaveScreenshot(window);
    };
    auto onLeft = [untimed] {
        if (untimed)
            Runner::MainThread(
                [] { QCoreApplication::quit(); }, FrameLoop::Instance().Clock().Time() + kQuitAfterAutoPlaySeconds);
    };
    const auto mode = AutoPlayer::ParseMode(options_.autoplay);
    autoplay_ = std::make_unique<AutoPlaySession>(mode.value_or(AutoPlayer::Mode::Place), onSolved, onLeft, GaveUp);
}

void GameApp::StartTour(QQuickWindow* window)
{
    auto onDone = [untimed = options_.quitAfter <= 0] {
        if (untimed)
            Runner::MainThread(
                [] { QCoreApplication::quit(); }, FrameLoop::Instance().Clock().Time() + kQuitAfterAutoPlaySeconds);
    };
    const auto mode = AutoPlayer::ParseMode(options_.autoplay);
    tour_ = std::make_unique<ScreenTour>(
        window, mode.value_or(AutoPlayer::Mode::Place), options_.tourCategory, options_.tourSolve, onDone, GaveUp);
}

bool GameApp::Start()
{
    // On X11 the GL driver loads before a GL window can map: a plain window
    // maps first and the scene's window is embedded in it once it exists.
    if (!options_.headless && QGuiApplication::platformName() == u"xcb")
        host_ = std::make_unique<HostWindow>(kWindowColour, kWindowSize);
    PrepareDataFolder();
    if (!options_.contentUrl.isEmpty())
        AssetsConfig::OverrideRemoteUrl(options_.contentUrl);
    if (!options_.remoteConfigUrl.isEmpty())
        RemoteConfigFetchConfig::OverrideUrl(options_.remoteConfigUrl);
    RegisterGameAssets();
    RegisterAnalyticsDebugCommands();
    RegisterRateMeDebugCommands();
    RegisterJigsawDebugCommands();
    assets_.LoadFolder(kConfigFolder);
    Assets::SetDatabase(&assets_);
    auto* config = assets_.Find<BaseBootstrapConfig>(kBootConfigName);
    if (!config) {
        Log::Error(u"No boot configuration {0}", kBootConfigName);
        return false;
    }

    if (host_)
        engine_.setInitialProperties({{QStringLiteral("visible"), false}});
    engine_.load(Scene::TemplateUrl(QStringLiteral("Main")));
    auto* window
        = engine_.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine_.rootObjects().first());
    if (!window) {
        Log::Error(u"The main window cannot be created");
        return false;
    }
    if (host_)
        host_->Embed(window);
    Scene::Setup(&engine_, window->contentItem());
    input_.Attach(window);
    if (options_.debug)
        DebugConsole::SetAvailable(true);
    SetWorldRoot(Scene::FindObject(QStringLiteral("Canvas")));

    if (!options_.addPicture.isEmpty())
        BootstrapTask::RunFirst([this] { AddPicture(); });
    // --play runs in the first-run step, once the records it reads are loaded;
    // that step still marks the first run done.
    if (!options_.play.isEmpty())
        BootstrapTask::OpenInstead([this] { OpenPlayScreen(); });
    auto* boot = CreateComponent<Bootstrap>(Scene::FindObject(QStringLiteral("Persistent")));
    boot->setObjectName(QStringLiteral("Bootstrap"));
    boot->config = config;

    const auto pace = options_.unthrottled ? FrameDriver::Pace::Unthrottled : FrameDriver::Pace::RealTime;
    driver_ = std::make_unique<FrameDriver>(pace, options_.quitAfter, [this, window] { SaveScreenshot(window); });
    driver_->Start();
    // A scripted run from a fresh data folder meets the consent screen first, either way.
    if (!options_.autoplay.isEmpty())
        consentTap_ = std::make_unique<ConsentTap>(window);
    if (!options_.autoplay.isEmpty() && options_.play.isEmpty())
        StartTour(window);
    else if (!options_.autoplay.isEmpty())
        StartAutoPlay(window);
    return true;
}
