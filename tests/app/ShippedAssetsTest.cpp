#include "support/GameTest.h"

#include "framework/boot/CreateObjectTask.h"
#include "jigsaw/game/SetupJigsawViewTask.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/scene/TemplateLoad.h"
#include "views/config/ViewsConfig.h"
#include "views/core/BaseView.h"
#include "views/groups/GroupStrategy.h"

#include <QDir>
#include <QQmlError>

#include <memory>
#include <string>
#include <vector>

namespace {

const QString kConfigFolder = QStringLiteral(":/assets/config");

// Log or warning lines, one per line, so a failure reads them.
std::string Lines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

// A template the configuration names, and whether its root must be a view.
struct NamedTemplate {
    QString path;
    QString namedBy;
    bool view = false;
};

// Every template the shipped configuration names, by the asset that names it.
std::vector<NamedTemplate> TemplatesNamedBy(const AssetDatabase& assets)
{
    std::vector<NamedTemplate> named;
    for (const ViewsConfig* views : assets.FindAll<ViewsConfig>())
        for (const ViewConfig& view : views->viewConfigs)
            named.push_back({view.resourcePath, view.fullName, true});
    for (const CreateObjectTask* task : assets.FindAll<CreateObjectTask>())
        for (const QString& path : task->templates)
            named.push_back({path, task->Name()});
    for (const SetupJigsawViewTask* task : assets.FindAll<SetupJigsawViewTask>())
        named.push_back({task->pieceViewTemplate, task->Name()});
    for (const DialogGroupStrategy* strategy : assets.FindAll<DialogGroupStrategy>())
        named.push_back({strategy->blackImageTemplate, strategy->Name()});
    return named;
}

// The shipped configuration assets and templates, loaded as the game loads
// them: the assets by their registered types, the templates compiled by path
// in the background and then built, each under the parent it gets in the game.
class ShippedAssetsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        canvas_ = new QQuickItem(Root());
        canvas_->setObjectName(QStringLiteral("Canvas"));
        canvas_->setSize({720, 1280});
        persistent_ = new QQuickItem(Root());
        persistent_->setObjectName(QStringLiteral("Persistent"));
        QObject::connect(&Engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings)
                qmlWarnings_ << warning.toString();
        });
    }

    void TearDown() override
    {
        Assets::SetDatabase(nullptr);
        GameTest::TearDown();
    }

    QQuickItem* canvas_ = nullptr;
    QQuickItem* persistent_ = nullptr;
    QStringList qmlWarnings_;
};

TEST_F(ShippedAssetsTest, EveryConfigurationAssetReadsByItsRegisteredType)
{
    const LogCapture log;
    AssetDatabase assets;
    EXPECT_TRUE(assets.LoadFolder(kConfigFolder));
    // Each error line names the file that failed.
    EXPECT_EQ(Lines(log.Texts(LogLevel::Error)), "");
    EXPECT_EQ(assets.Count(), QDir(kConfigFolder).entryList({QStringLiteral("*.json")}, QDir::Files).size())
        << "every file is an asset";
}

TEST_F(ShippedAssetsTest, EveryTemplateTheConfigurationNamesCompilesAndBuilds)
{
    AssetDatabase assets;
    ASSERT_TRUE(assets.LoadFolder(kConfigFolder));
    Assets::SetDatabase(&assets);
    const std::vector<NamedTemplate> named = TemplatesNamedBy(assets);
    ASSERT_FALSE(named.empty());

    std::vector<std::shared_ptr<TemplateLoad>> loads;
    for (const NamedTemplate& entry : named)
        loads.push_back(TemplateLoad::Start(entry.path));
    Step();

    for (std::size_t i = 0; i < named.size(); ++i) {
        const NamedTemplate& entry = named[i];
        const std::string name = (entry.path + QStringLiteral(" (named by ") + entry.namedBy + u')').toStdString();
        const LogCapture log;
        qmlWarnings_.clear();
        ASSERT_TRUE(loads[i]->IsDone()) << name;
        EXPECT_TRUE(loads[i]->IsReady()) << name << ": " << loads[i]->Error().toStdString();
        QQuickItem* instance = loads[i]->Instantiate();
        EXPECT_TRUE(instance) << name;
        if (instance && entry.view) {
            EXPECT_TRUE(qobject_cast<BaseView*>(instance)) << name << " has no view at its root";
        }
        // Kept to the end: single live objects stay registered for the whole run.
        if (instance) {
            QQuickItem* parent = entry.path.startsWith(u"Persistent/") ? persistent_ : canvas_;
            instance->setParent(parent);
            instance->setParentItem(parent);
        }
        RunFrames(2); // woken and started, as a built object is in the game
        EXPECT_EQ(Lines(log.Texts(LogLevel::Error)), "") << name;
        EXPECT_EQ(Lines(qmlWarnings_), "") << name;
    }
}

} // namespace
