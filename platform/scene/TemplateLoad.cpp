/*
 * Compiles a template in the background and builds instances from it once it is ready. Start
 * records the frame and registers the load weakly, so the list does not keep abandoned loads
 * alive. Callers wait for IsDone, then check IsReady, as a failed load is done too.
 */
#include "platform/scene/TemplateLoad.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Scene.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <vector>

namespace {

std::vector<std::weak_ptr<TemplateLoad>>& Started()
{
    static std::vector<std::weak_ptr<TemplateLoad>> loads;
    return loads;
}

} // namespace

bool TemplateLoad::AnyLoading()
{
    auto& loads = Started();
    // Finished and abandoned loads are removed during the question itself, so what remains is
    // still compiling.
    std::erase_if(loads, [](const std::weak_ptr<TemplateLoad>& load) {
        const auto live = load.lock();
        return !live || !live->Compiling();
    });
    return !loads.empty();
}

std::shared_ptr<TemplateLoad> TemplateLoad::Start(const QString& resourcePath)
{
    auto load = std::make_shared<TemplateLoad>();
    load->resourcePath_ = resourcePath;
    load->startFrame_ = FrameLoop::Instance().Clock().FrameCount();
    if (QQmlEngine* engine = Scene::Engine())
        load->component_ = std::make_unique<QQmlComponent>(engine, Scene::TemplateUrl(resourcePath),
                                                           QQmlComponent::Asynchronous);
    Started().push_back(load);
    return load;
}

bool TemplateLoad::Compiling() const
{
    return component_ && component_->isLoading();
}

bool TemplateLoad::IsDone() const
{
    // A load started in frame 10 is done in frame 11 at the earliest. Without an engine there is
    // nothing to compile, so it is also done then, and Error names the reason.
    return !Compiling() && FrameLoop::Instance().Clock().FrameCount() > startFrame_;
}

bool TemplateLoad::IsReady() const
{
    return component_ && component_->isReady();
}

QString TemplateLoad::Error() const
{
    return component_ ? component_->errorString() : QStringLiteral("no QML engine");
}

QQuickItem* TemplateLoad::Instantiate() const
{
    if (!IsReady()) {
        Log::Error(u"The template {0} cannot be built: {1}", resourcePath_, Error());
        return nullptr;
    }
    QObject* object = component_->create();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        // A root that is a plain QObject is deleted here, since no caller would receive it.
        delete object;
        Log::Error(u"The template {0} has no scene item at its root", resourcePath_);
    }
    return item;
}
