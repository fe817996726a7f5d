/*
 * Supplies a builder's view and takes it back afterwards. An opening first tries a view set aside
 * for the same path, if the configuration allows reuse, and otherwise waits for the template and
 * clones it. Closing either sets the view aside or destroys it, by the same configuration flag.
 */
#include "views/loading/ResourceLoader.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/scene/Transform.h"
#include "views/core/BaseView.h"
#include "views/groups/BuilderTask.h"

#include <stdexcept>

std::shared_ptr<TemplateLoad> ResourceLoader::Request(const QString& resourcePath)
{
    // Finished loads stay in the table too, so later openings clone from the same load.
    if (auto load = FindRequest(resourcePath))
        return load;
    auto load = TemplateLoad::Start(resourcePath);
    requests_.insert(resourcePath, load);
    return load;
}

std::shared_ptr<TemplateLoad> ResourceLoader::FindRequest(const QString& resourcePath) const
{
    return requests_.value(resourcePath);
}

BaseView* ResourceLoader::GetFromCached(const QString& resourcePath)
{
    auto it = assetsCached_.find(resourcePath);
    // A view destroyed while set aside leaves a null pointer, which is dropped: a queue of null, B
    // yields B and ends up empty.
    while (it != assetsCached_.end() && !it->empty()) {
        QPointer<BaseView> view = it->front();
        it->pop_front();
        if (view) {
            SetActive(view, true);
            return view;
        }
    }
    return nullptr;
}

void ResourceLoader::CacheAsset(const QString& resourcePath, BaseView* view)
{
    SetActive(view, false);
    assetsCached_[resourcePath].emplace_back(view);
}

std::shared_ptr<ITask> ResourceLoader::MakeLoadAssetTask()
{
    return BuilderTask::MakeAsync([this](ViewBuilder& builder) { return LoadAssetTask(builder); });
}

std::shared_ptr<ITask> ResourceLoader::MakeRemoveAssetTask()
{
    return BuilderTask::MakeSync([this](ViewBuilder& builder) { RemoveAssetTask(builder); });
}

// The builder is used again after the wait, so the caller must keep it alive until this routine
// ends.
Routine ResourceLoader::LoadAssetTask(ViewBuilder& builder)
{
    const ViewConfig& config = *builder.config;
    if (config.resourceCache) {
        if (BaseView* reused = GetFromCached(config.resourcePath)) {
            builder.view = reused;
            co_return;
        }
    }
    const std::shared_ptr<TemplateLoad> load = Request(config.resourcePath);
    const WaitUntil loaded([load] { return load->IsDone(); });
    co_await loaded;
    QQuickItem* clone = load->Instantiate();
    // The cast gives null both for a missing clone and for a root of another type, so both reach
    // the throw below. Only the second leaves an item to delete.
    builder.view = qobject_cast<BaseView*>(clone);
    if (clone && !builder.view) {
        Log::Error(u"The template {0} of {1} has no view at its root", config.resourcePath, config.fullName);
        delete clone;
    }
    // A failed load ends the opening here: nothing is attached, and neither
    // observers nor callers are told of a view that never opened.
    if (!builder.view) {
        const QString reason = Log::Format(
            u"The view {0} cannot open: its template {1} yields no view", {config.fullName, config.resourcePath});
        throw std::runtime_error(reason.toStdString());
    }
}

void ResourceLoader::RemoveAssetTask(ViewBuilder& builder)
{
    // The view may already have been destroyed, which leaves nothing to keep or free.
    if (!builder.view)
        return;
    if (builder.config->resourceCache)
        CacheAsset(builder.config->resourcePath, builder.view);
    else
        FrameLoop::Instance().Destroy(builder.view);
}
