#include "support/GameTest.h"

#include "database/records/Database.h"
#include "framework/registry/CachingBridge.h"
#include "framework/registry/Ref.h"
#include "framework/runner/Runner.h"
#include "framework/runner/RunnerBridge.h"
#include "platform/component/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DataPaths.h"

#include <QThreadPool>

void GameTest::SetUp()
{
    dataFolder_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dataFolder_->isValid());
    DataPaths::SetDataFolder(dataFolder_->path());
    Loop().Reset();
    Ref::Map().clear();
    Database::Clear();
    engine_ = std::make_unique<QQmlEngine>();
    root_ = std::make_unique<QQuickItem>();
    root_->setSize({720, 1280});
    root_->setObjectName(QStringLiteral("Root"));
    Scene::Setup(engine_.get(), root_.get());
    SetWorldRoot(root_.get());
}

void GameTest::TearDown()
{
    QThreadPool::globalInstance()->waitForDone();
    Loop().Reset();
    root_.reset();
    engine_.reset();
    Ref::Map().clear();
    Database::Clear();
    SetWorldRoot(nullptr);
    Scene::Setup(nullptr, nullptr);
    DataPaths::SetDataFolder(QString());
    dataFolder_.reset();
}

RunnerBridge* GameTest::AddRunner()
{
    return CreateComponent<RunnerBridge>(Root());
}

CachingBridge* GameTest::AddCaching()
{
    return CreateComponent<CachingBridge>(Root());
}
