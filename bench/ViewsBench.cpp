/*
 * Times a full open and close of a dialog through the view system, with reuse of its resource on
 * or off. Each run writes three small JSON configs to a temporary folder, loads them as the asset
 * database and creates a bridge on the canvas. The benchmark then steps frames by hand until the
 * dialog has appeared, asks for its removal and steps on until the removal callback fires.
 */
#include "BenchCanvas.h"
#include "app/GameAssets.h"
#include "framework/registry/Ref.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Assets.h"
#include "platform/component/Component.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLoad.h"
#include "platform/scene/Transform.h"
#include "views/core/BaseView.h"
#include "views/core/ViewBridge.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/Views.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The real dialog and its group, with reuse switched on or off.
void WriteConfig(const QString& folder, bool reuse)
{
    // Only resourceCache differs between the two runs. The names have to agree: the view's
    // groupName is the group's name, and the group's strategy is named like DialogGroup.json
    // below.
    const QByteArray views
        = QByteArray(R"({"$type":"ViewsConfig","viewConfigs":[)"
                     R"({"fullName":"Meridian.SettingsDialog","resourcePath":"Views/SettingsDialog",)"
                     R"("groupName":"Dialog","resourceCache":)")
        + (reuse ? "true" : "false")
        + R"(}],"groupConfig":[{"name":"Dialog","sortingOrder":20,"strategy":"DialogGroup"}]})";
    const std::pair<const char*, QByteArray> files[] = {
        {"Views.json", views},
        {"DialogGroup.json", R"({"$type":"DialogGroupStrategy","blackImageTemplate":"Views/DialogBackdrop"})"},
        {"ResourceLoader.json", R"({"$type":"ResourceLoader"})"},
    };
    for (const auto& [name, text] : files) {
        QFile file(folder + u'/' + QString::fromUtf8(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
}

struct ViewScene : BenchCanvas {
    explicit ViewScene(bool reuse)
    {
        RegisterGameAssets();
        // The files must exist before LoadFolder reads the folder on the next line.
        WriteConfig(folder.path(), reuse);
        assets.LoadFolder(folder.path());
        Assets::SetDatabase(&assets);
        FrameLoop::Instance().Reset();
        Ref::Map().clear();
        // The bridge's groupParent property below refers to the canvas by this name.
        canvas->setObjectName(QStringLiteral("Canvas"));
        CreateComponent<ViewBridge>(canvas, [](ViewBridge& bridge) {
            bridge.setProperty("config", QStringLiteral("Views"));
            bridge.setProperty("asset", QStringLiteral("ResourceLoader"));
            bridge.setProperty("groupViewTemplate", QStringLiteral("Views/GroupView"));
            bridge.setProperty("groupParent", QStringLiteral("Canvas"));
        });
    }
    ~ViewScene()
    {
        FrameLoop::Instance().Reset();
        // The database is a member, so the global pointer to it is dropped here, before the member
        // is destroyed.
        Assets::SetDatabase(nullptr);
    }

    // One frame of the app: pending events (template loads, which compile on
    // Qt's loader thread and are waited for), then the loop.
    static void Frame()
    {
        QCoreApplication::processEvents();
        // Waiting for templates happens inside one frame, so slow compiling lengthens the measured
        // time but does not raise the frame count.
        while (TemplateLoad::AnyLoading()) {
            QThread::msleep(1);
            QCoreApplication::processEvents();
        }
        FrameLoop::Instance().Step(1.0f / 60.0f);
    }

    QTemporaryDir folder;
    AssetDatabase assets;
};

// Opens the dialog, waits until it has appeared, closes it, waits until it
// has been removed; reports frames and CPU time per open/close cycle.
void OpenAndCloseDialog(benchmark::State& state)
{
    ViewScene scene(state.range(0) != 0);
    long long frames = 0;
    for (auto _ : state) {
        bool removed = false;
        const ViewBuilderPtr builder = Views::AddView(QStringLiteral("Meridian.SettingsDialog"));
        // The callback writes to a local by reference, which holds because the iteration does not
        // end until the flag is set.
        builder->EventRemove([&removed] { removed = true; });
        auto group = [] { return Views::Bridge()->Groups().front().get(); };
        // The order matters: the view pointer is tested before it is looked up, and the group is
        // asked last, so front() is reached only once the view exists and has a builder.
        while (!builder->view || !Views::FindBuilder(builder->view) || group()->IsAnimating(*builder)) {
            ViewScene::Frame();
            ++frames;
        }
        Views::Remove(builder);
        while (!removed) {
            ViewScene::Frame();
            ++frames;
        }
    }
    // For example, 12,000 frames over 1,000 iterations report 12 frames per cycle.
    state.counters["frames_per_cycle"] = double(frames) / double(state.iterations());
}
// The fixed iteration count gives both variants the same number of cycles, so the cost of the
// first opening is spread equally.
BENCHMARK(OpenAndCloseDialog)->ArgName("reuse")->Arg(1)->Arg(0)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
