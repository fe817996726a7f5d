/*
 * Opens and closes views and tracks which are open. Awake publishes the bridge, finds its two
 * assets and builds a strategy for each usable group. AddView resolves a name to a configuration
 * and group, fills a ViewBuilder and hands it to the group's routine; Remove finds that group
 * again through the builder's config. The builders held by the groups are the record that the
 * lookups and the back key read, and each builder's add and remove events are passed on to the
 * observers.
 */
#include "views/core/ViewBridge.h"

#include "platform/assets/Assets.h"
#include "platform/input/BackKey.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "views/config/ViewsConfig.h"
#include "views/core/BaseView.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/core/ViewObserver.h"
#include "views/core/Views.h"
#include "views/groups/GroupStrategy.h"
#include "views/groups/GroupView.h"
#include "views/loading/ResourceLoader.h"

#include <algorithm>

namespace {

// Presses in this many seconds after a handled one are not seen.
constexpr float kBackKeyPause = 0.5f;

} // namespace

ViewBridge::~ViewBridge()
{
    // Another bridge may have been published since; it must stay in place.
    if (Views::Bridge() == this)
        Views::SetBridge(nullptr);
}

void ViewBridge::Awake()
{
    Views::SetBridge(this);
    StartRoutine(RoutineBackKey());
    viewsConfig_ = Assets::Find<ViewsConfig>(config_);
    loader_ = Assets::Find<ResourceLoader>(asset_);
    if (!viewsConfig_ || !loader_) {
        Log::Error(u"ViewBridge finds no views configuration {0} or resource loader {1}", config_, asset_);
        // The bridge stays published but has no groups, so AddView ends in NeverOpened at its
        // configuration or group check, before it reaches loader_.
        return;
    }
    SetupGroups();
}

void ViewBridge::SetupGroups()
{
    std::vector<const ViewGroupConfig*> ordered;
    for (const ViewGroupConfig& group : viewsConfig_->groupConfig)
        ordered.push_back(&group);
    // The stable sort keeps configuration order among equals: sorting orders 10, 0, 10 come out as
    // second, first, third entry. groups_ is filled in this ascending order, and BackPressed
    // depends on it.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    QQuickItem* parent = Scene::FindObject(groupParent_);
    for (const ViewGroupConfig* group : ordered) {
        if (!group->strategy) {
            Log::Error(u"The view group {0} has no strategy", group->name);
            continue;
        }
        QString error;
        auto* groupView = qobject_cast<GroupView*>(Scene::Instantiate(groupViewTemplate_, parent, &error));
        if (!groupView) {
            Log::Error(u"The view group {0} cannot be built from {1}: {2}", group->name, groupViewTemplate_, error);
            continue;
        }
        groupView->Setup(group->name, group->sortingOrder);
        // Each group works on its own clone, so the name and view set below stay out of the
        // configured asset, which several groups may refer to.
        std::unique_ptr<GroupStrategy> strategy(static_cast<GroupStrategy*>(group->strategy->Clone().release()));
        strategy->SetName(group->name);
        strategy->Setup(groupView);
        groups_.push_back(std::move(strategy));
    }
}

GroupStrategy* ViewBridge::FindGroup(const QString& name) const
{
    for (const auto& group : groups_)
        if (group->Name() == name)
            return group.get();
    return nullptr;
}

ViewBuilderPtr ViewBridge::AddView(const QString& viewName, const ViewArgumentPtr& argument)
{
    const ViewConfig* config = viewsConfig_ ? viewsConfig_->FindViewConfig(viewName) : nullptr;
    if (!config) {
        Log::Error(u"The view {0} has no configuration", viewName);
        return NeverOpened(viewName, argument);
    }
    GroupStrategy* group = FindGroup(config->groupName);
    if (!group) {
        Log::Error(u"The view {0} names the missing group {1}", viewName, config->groupName);
        return NeverOpened(viewName, argument);
    }
    auto builder = std::make_shared<ViewBuilder>();
    builder->addArgument = argument;
    builder->fullName = viewName;
    builder->config = config;
    builder->loadViewTask = loader_->MakeLoadAssetTask();
    builder->removeViewTask = loader_->MakeRemoveAssetTask();
    // The actions below are stored in the builder, so capturing the shared pointer would make the
    // builder own itself and never be freed.
    ViewBuilder* self = builder.get();
    builder->EventAdd([this, self] { OnAddView(*self); });
    builder->EventRemove([this, self] { OnRemoveView(*self); });
    // The routine is kept so that RemoveOnceAttached can tell when an opening has ended without
    // attaching.
    builder->adding = StartRoutine(group->AddView(builder));
    return builder;
}

// A builder for a view that cannot open: it ends as if removed in the next
// frame, so whoever waits for its removal is not left waiting.
ViewBuilderPtr ViewBridge::NeverOpened(const QString& viewName, const ViewArgumentPtr& argument)
{
    auto builder = std::make_shared<ViewBuilder>();
    builder->fullName = viewName;
    builder->addArgument = argument;
    // The builder is a parameter, not a capture: the coroutine keeps its parameters across the
    // wait, while captures would go with the temporary lambda.
    StartRoutine([](ViewBuilderPtr removed) -> Routine {
        co_await NextFrame{};
        removed->Remove();
    }(builder));
    return builder;
}

ViewBuilderPtr ViewBridge::Remove(const ViewBuilderPtr& builder, const ViewArgumentPtr& argument)
{
    // Builders from NeverOpened carry no config and are left alone here, since they end by
    // themselves.
    if (!builder || !builder->config)
        return builder;
    GroupStrategy* group = FindGroup(builder->config->groupName);
    // Closing a view again during its removal starts nothing and keeps the first removeArgument.
    if (!group || builder->removing)
        return builder;
    builder->removing = true;
    builder->removeArgument = argument;
    StartRoutine(RemoveOnceAttached(group, builder));
    return builder;
}

// A view closed while it is still loading is removed once it has been
// attached (or its opening has failed): a removal that ran ahead of the
// attach step would leave the builder in its group for good.
Routine ViewBridge::RemoveOnceAttached(GroupStrategy* group, ViewBuilderPtr builder)
{
    const WaitUntil ready([group, builder] {
        const auto& open = group->Builders();
        return std::find(open.begin(), open.end(), builder) != open.end() || !builder->adding.IsRunning();
    });
    co_await ready;
    Routine removal = group->Remove(builder);
    co_await removal;
}

ViewBuilderPtr ViewBridge::FindBuilder(const BaseView* view) const
{
    // A null argument could otherwise match a builder whose own view is still null.
    if (!view)
        return nullptr;
    for (const auto& group : groups_)
        for (const ViewBuilderPtr& builder : group->Builders())
            if (builder->view == view)
                return builder;
    return nullptr;
}

ViewBuilderPtr ViewBridge::FindBuilder(const QString& fullName) const
{
    for (const auto& group : groups_)
        for (const ViewBuilderPtr& builder : group->Builders())
            if (builder->config && builder->config->fullName == fullName)
                return builder;
    return nullptr;
}

std::vector<ViewBuilderPtr> ViewBridge::GetBuilders() const
{
    // The result is a snapshot that shares ownership of the builders, so callers can open or close
    // views while walking it.
    std::vector<ViewBuilderPtr> all;
    for (const auto& group : groups_)
        all.insert(all.end(), group->Builders().begin(), group->Builders().end());
    return all;
}

void ViewBridge::AddObserver(ViewObserver* observer)
{
    // Adding an observer twice has no effect. The list does not own its observers, so each must be
    // removed before it is destroyed.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void ViewBridge::RemoveObserver(ViewObserver* observer)
{
    std::erase(observers_, observer);
}

void ViewBridge::OnAddView(ViewBuilder& builder)
{
    // Walks a copy, because a callback may add or remove observers and so invalidate the
    // iteration. One added meanwhile is first called for the next event.
    const std::vector<ViewObserver*> observers = observers_;
    for (ViewObserver* observer : observers)
        observer->OnAddView(builder);
}

void ViewBridge::OnRemoveView(ViewBuilder& builder)
{
    const std::vector<ViewObserver*> observers = observers_;
    for (ViewObserver* observer : observers)
        observer->OnRemoveView(builder);
}

Routine ViewBridge::RoutineBackKey()
{
    for (;;) {
        if (BackKey::WentDown()) {
            co_await BackPressed();
            // BackPressed can return without waiting, when no view answers or the one that does is
            // animating. This wait keeps the loop from testing the same press again in the same
            // frame.
            co_await NextFrame{};
        } else {
            co_await NextFrame{};
        }
    }
}

// The topmost view that answers the back key, in the highest group that has
// one, handles the press, unless it is still animating.

Routine ViewBridge::BackPressed()
{
    // Ascending order read backwards starts at the topmost group.
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        const ViewBuilderPtr builder = (*group)->FindBackButtonHandler();
        if (!builder)
            continue;
        // The press is used up here, not passed to a lower group, and no pause follows.
        if ((*group)->IsAnimating(*builder))
            co_return;
        if (IBackButtonHandler* handler = BackButtonHandler(*builder))
            handler->OnBackPressed();
        co_await WaitSeconds{kBackKeyPause};
        co_return;
    }
}
