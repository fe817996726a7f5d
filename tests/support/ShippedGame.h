#pragma once

#include "support/GameTest.h"
#include "support/Pointer.h"

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/input/PointerInput.h"
#include "views/core/ViewBuilder.h"
#include "views/core/Views.h"

#include <QQuickItem>

#include <functional>
#include <memory>

// The open view named `fullName` ("Jigsaw.JigsawView") once it has loaded, as a T.
template <class T>
T* FindOpenView(const QString& fullName)
{
    const ViewBuilderPtr builder = Views::FindBuilder(fullName);
    return builder ? qobject_cast<T*>(builder->view.data()) : nullptr;
}

// The shipped configuration booted in the test process as the app boots it, up
// to the step that chooses the first screen: the persistent objects built under
// "Persistent", the view groups on a 720 x 1280 "Canvas", and the records
// loaded from this test's data folder by the shipped boot steps. A finger
// touches the window's pointer input.
class ShippedGameTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        assets = std::make_unique<AssetDatabase>();
        ASSERT_TRUE(assets->LoadFolder(QStringLiteral(":/assets/config")));
        Assets::SetDatabase(assets.get());
        input.Attach(QuickWindow());
        finger = std::make_unique<Pointer>(QuickWindow(), Root(), Pointer::Device::Touch);
        auto* canvas = new QQuickItem(Root());
        canvas->setObjectName(QStringLiteral("Canvas"));
        canvas->setSize({720, 1280});
        auto* persistent = new QQuickItem(Root());
        persistent->setObjectName(QStringLiteral("Persistent"));
        RunBootTask(QStringLiteral("CreatePersistentObjects"));
        ASSERT_TRUE(Views::Bridge());
    }

    void TearDown() override
    {
        Loop().Reset();
        finger.reset();
        input.Detach();
        GameTest::TearDown();
        Assets::SetDatabase(nullptr);
        assets.reset();
    }

    // Runs one synchronous boot step of the shipped configuration by its asset name.
    void RunBootTask(const QString& name)
    {
        auto* asset = assets->Find<AssetTask>(name);
        ASSERT_TRUE(asset) << name.toStdString();
        auto* task = dynamic_cast<Boot::SyncTask*>(asset->GetTask());
        ASSERT_TRUE(task) << name.toStdString();
        task->Execute();
    }

    // The record steps of the shipped boot: master records, user records, the game record.
    void LoadRecords()
    {
        RunBootTask(QStringLiteral("LoadMasterData"));
        RunBootTask(QStringLiteral("LoadUserData"));
        RunBootTask(QStringLiteral("LoadJigsawData"));
    }

    bool StepUntil(const std::function<bool()>& done, int maxFrames = 240)
    {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Step();
        return done();
    }

    // The centre of a named item inside `view`, in Root() coordinates.
    QPointF CentreOf(QQuickItem* view, const char* name) const
    {
        auto* item = view->findChild<QQuickItem*>(QString::fromUtf8(name));
        EXPECT_TRUE(item) << name;
        return item ? item->mapToItem(Root(), QPointF(item->width() / 2, item->height() / 2)) : QPointF();
    }

    std::unique_ptr<AssetDatabase> assets;
    PointerInput input;
    std::unique_ptr<Pointer> finger;
};
