#include "app/GameApp.h"

#include "app/GameAssets.h"
#include "framework/boot/Bootstrap.h"
#include "platform/debug/DebugConsole.h"
#include "services/analytics/AnalyticsDebugCommands.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DataPaths.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

const QString kBootConfigName = QStringLiteral("BootConfig");
const QString kConfigFolder = QStringLiteral(":/assets/config");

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

bool GameApp::Start()
{
    PrepareDataFolder();
    RegisterGameAssets();
    RegisterAnalyticsDebugCommands();
    assets_.LoadFolder(kConfigFolder);
    Assets::SetDatabase(&assets_);
    auto* config = assets_.Find<BaseBootstrapConfig>(kBootConfigName);
    if (!config) {
        Log::Error(u"No boot configuration {0}", kBootConfigName);
        return false;
    }

    engine_.load(Scene::TemplateUrl(QStringLiteral("Main")));
    auto* window
        = engine_.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine_.rootObjects().first());
    if (!window) {
        Log::Error(u"The main window cannot be created");
        return false;
    }
    Scene::Setup(&engine_, window->contentItem());
    input_.Attach(window);
    if (options_.debug)
        DebugConsole::SetAvailable(true);
    SetWorldRoot(Scene::FindObject(QStringLiteral("Canvas")));

    auto* boot = CreateComponent<Bootstrap>(Scene::FindObject(QStringLiteral("Persistent")));
    boot->setObjectName(QStringLiteral("Bootstrap"));
    boot->config = config;

    driver_ = std::make_unique<FrameDriver>(window, options_.quitAfter, [this, window] { SaveScreenshot(window); });
    driver_->Start();
    return true;
}
