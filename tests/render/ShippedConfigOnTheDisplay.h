#pragma once

#include "render/RenderShot.h"
#include "support/GameTest.h"

#include "database/records/Database.h"
#include "database/records/DatabaseSource.h"
#include "database/records/ScriptableSource.h"
#include "jigsaw/view/JigsawView.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/scene/Scene.h"

#include <memory>

// A real window drawn by the GPU with the shipped configuration in force: its
// assets, its master records, a runner and the texture caching, for checks that
// build a play screen without the view system.
class ShippedConfigOnTheDisplay : public OnTheDisplay<GameTest> {
protected:
    void SetUp() override
    {
        OnTheDisplay::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(assets_.LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(&assets_);
        auto* master = assets_.Find<ScriptableSource>(QStringLiteral("MasterData"));
        ASSERT_TRUE(master);
        Database::AddSource(std::make_shared<DatabaseSource>(master->Generate(), DatabaseSource::LOW_PRIORITY));
        AddRunner();
        AddCaching();
    }

    void TearDown() override
    {
        Assets::SetDatabase(nullptr);
        OnTheDisplay::TearDown();
    }

    // The shipped play screen, built without the view system and shown as its
    // start fade leaves it, for a game of the first flower picture cut by
    // `pattern` (`number` pieces a side); nothing, and a failure, when it cannot be built.
    JigsawView* NewFlowerPlayScreen(const QString& pattern, int number)
    {
        QString error;
        auto* view = qobject_cast<JigsawView*>(Scene::Instantiate(QStringLiteral("Views/JigsawView"), Root(), &error));
        EXPECT_TRUE(view) << error.toStdString();
        if (!view)
            return nullptr;
        view->setOpacity(1);
        view->Model->puzzle = QStringLiteral("Categories_flowers_01");
        view->Model->pattern = pattern;
        view->Model->number = number;
        return view;
    }

    AssetDatabase assets_;
};
