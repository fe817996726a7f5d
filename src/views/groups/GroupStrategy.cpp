/*
 * Opens and closes views by running ordered lists of steps on a builder; the strategies differ in
 * which steps they use, in what order, and in what they wait for first. The state they share is
 * the group view's builder list: the attach step appends to it, the detach step erases from it,
 * and the back-key search, the screen queue and the dialog backdrop read it. Setup has to come
 * first, since without a group view that list reads as empty and the attach step does nothing.
 */
#include "views/groups/GroupStrategy.h"

#include "platform/scene/Transform.h"
#include "views/core/BaseView.h"
#include "views/core/ViewBuilderHelpers.h"
#include "views/groups/BuilderTask.h"
#include "views/groups/GroupView.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace {

// Builders() returns a reference, so the empty case needs a vector that outlives the call.
const std::vector<ViewBuilderPtr> kNoBuilders;

} // namespace

void GroupStrategy::Setup(GroupView* view)
{
    groupView_ = view;
}

Routine GroupStrategy::AddView(ViewBuilderPtr)
{
    co_return;
}

Routine GroupStrategy::Remove(ViewBuilderPtr)
{
    co_return;
}

const std::vector<ViewBuilderPtr>& GroupStrategy::Builders() const
{
    return groupView_ ? groupView_->builders : kNoBuilders;
}

bool GroupStrategy::IsAnimating(const ViewBuilder& builder) const
{
    return std::find(animating_.begin(), animating_.end(), &builder) != animating_.end();
}

ViewBuilderPtr GroupStrategy::FindBackButtonHandler() const
{
    // Searched from the newest end: with A, B, C open and only A and B answering the back key, B
    // is returned.
    const auto& builders = Builders();
    for (auto it = builders.rbegin(); it != builders.rend(); ++it)
        if (BackButtonHandler(**it))
            return *it;
    return nullptr;
}

std::shared_ptr<ITask> GroupStrategy::MakeAddAnimatingTask()
{
    // Only the address is stored, without ownership, so the unmarking step has to run while the
    // builder is still alive.
    return BuilderTask::MakeSync([this](ViewBuilder& builder) {
        animating_.push_back(&builder);
        if (builder.view)
            builder.view->SetBlockRayCast(false);
    });
}

std::shared_ptr<ITask> GroupStrategy::MakeRemoveAnimatingTask()
{
    return BuilderTask::MakeSync([this](ViewBuilder& builder) {
        std::erase(animating_, &builder);
        if (builder.view && !IsAnimating(builder))
            builder.view->SetBlockRayCast(true);
    });
}

std::shared_ptr<ITask> GroupStrategy::MakeDefaultAddViewTask()
{
    return BuilderTask::MakeSync([this](ViewBuilder& builder) {
        if (!groupView_ || !builder.view)
            return;
        // This shared pointer keeps the builder alive while it is open; shared_from_this requires
        // that a shared_ptr already owns it.
        groupView_->builders.push_back(builder.shared_from_this());
        // The template's own placement is kept: it is authored relative to the group.
        builder.view->setParentItem(groupView_);
        // The parent item only places the view in the visual tree; the QObject parent makes the
        // group own it.
        builder.view->setParent(groupView_);
        SetAsLastSibling(builder.view);
    });
}

std::shared_ptr<ITask> GroupStrategy::MakeDefaultRemoveViewTask()
{
    return BuilderTask::MakeAsync([this](ViewBuilder& builder) -> Routine {
        if (groupView_)
            std::erase_if(groupView_->builders, [&](const ViewBuilderPtr& open) { return open.get() == &builder; });
        co_await NextFrame{};
    });
}

GroupStrategy::Steps GroupStrategy::DefaultAddViewTask(GroupStrategy& group, ViewBuilder& builder)
{
    // Loading comes first because the later steps act on the view, and input stays off until the
    // appear animation has ended.
    return {builder.loadViewTask,           group.MakeAddAnimatingTask(),     group.MakeDefaultAddViewTask(),
            BuilderTasks::MakeViewOnAddTask(), BuilderTasks::MakeAnimAppearTask(), group.MakeRemoveAnimatingTask()};
}

GroupStrategy::Steps GroupStrategy::DefaultRemoveTask(GroupStrategy& group, ViewBuilder& builder)
{
    // Unloading comes last because OnRemove and the unmarking step still use the view.
    return {BuilderTasks::MakeAnimDisappearTask(), group.MakeAddAnimatingTask(),
            group.MakeDefaultRemoveViewTask(),     BuilderTasks::MakeViewOnRemoveTask(),
            group.MakeRemoveAnimatingTask(),       builder.removeViewTask};
}

Routine NormalGroupStrategy::AddView(ViewBuilderPtr builder)
{
    // The steps hold the builder by reference; the by-value shared pointer in this coroutine keeps
    // it alive until they finish.
    Routine steps = RunTask(*builder, DefaultAddViewTask(*this, *builder));
    co_await steps;
}

Routine NormalGroupStrategy::Remove(ViewBuilderPtr builder)
{
    Routine steps = RunTask(*builder, DefaultRemoveTask(*this, *builder));
    co_await steps;
}

Routine ScreenGroup::AddView(ViewBuilderPtr builder)
{
    // Forgets screens that are attached, finished or freed, so the list does not grow with every
    // opening.
    std::erase_if(opening_, [this](const auto& screen) { return !IsPending(screen); });
    // The list is copied before this screen joins it, so a screen waits for earlier ones but not
    // for itself. With A loading, B waits for A, and C waits for both A and B.
    const WaitUntil earlierAttached([this, earlier = opening_] {
        return std::none_of(earlier.begin(), earlier.end(), [this](const auto& screen) { return IsPending(screen); });
    });
    opening_.push_back(builder);
    co_await earlierAttached;

    // A copy, because each removal erases from the live list while this loop is suspended.
    const std::vector<ViewBuilderPtr> open = Builders();
    for (const ViewBuilderPtr& old : open) {
        if (old->removing) {
            // Already closing: not closed twice, but still gone before the next screen loads.
            Routine gone = WaitForRemove(old);
            co_await gone;
            continue;
        }
        // Set before the removal starts, so another close of the same screen is ignored meanwhile.
        old->removing = true;
        Routine removal = Remove(old);
        co_await removal;
    }
    Routine steps = RunTask(*builder, DefaultAddViewTask(*this, *builder));
    co_await steps;
}

// A screen stops being pending once it is freed, its add routine ends or it is attached. The
// second case matters when a load fails: the screen never attaches, and those queued behind it
// would otherwise wait forever.
bool ScreenGroup::IsPending(const std::weak_ptr<ViewBuilder>& screen) const
{
    const ViewBuilderPtr builder = screen.lock();
    if (!builder || !builder->adding.IsRunning())
        return false;
    const auto& open = Builders();
    return std::find(open.begin(), open.end(), builder) == open.end();
}

Routine ScreenGroup::Remove(ViewBuilderPtr builder)
{
    Routine steps = RunTask(*builder, DefaultRemoveTask(*this, *builder));
    co_await steps;
}

void DialogGroupStrategy::Setup(GroupView* view)
{
    // The base class stores the group view first, since Builders() reads it.
    GroupStrategy::Setup(view);
    QString error;
    // If this fails, blackImage_ stays null and UpdateBackdrop returns early, so dialogs still
    // open, just without a backdrop.
    blackImage_ = Scene::Instantiate(blackImageTemplate, view, &error);
    if (!blackImage_) {
        Log::Error(u"The dialog backdrop {0} cannot be built: {1}", blackImageTemplate, error);
        return;
    }
    SetActive(blackImage_, false);
}

std::shared_ptr<ITask> DialogGroupStrategy::MakeUpdateBackdropTask()
{
    return BuilderTask::MakeSync([this](ViewBuilder&) { UpdateBackdrop(); });
}

void DialogGroupStrategy::UpdateBackdrop()
{
    if (!blackImage_)
        return;
    const auto& open = Builders();
    if (open.empty()) {
        SetActive(blackImage_, false);
        return;
    }
    SetActive(blackImage_, true);
    // Two raises put the backdrop directly under the top dialog: from A, backdrop, B, C the first
    // gives A, B, C, backdrop and the second A, B, backdrop, C.
    SetAsLastSibling(blackImage_);
    if (BaseView* top = open.back()->view)
        SetAsLastSibling(top);
}

Routine DialogGroupStrategy::AddView(ViewBuilderPtr builder)
{
    // The backdrop step follows the attach step so that this dialog is already the last builder,
    // and precedes the animation so that the backdrop is in place when the dialog appears.
    Steps steps{builder->loadViewTask,           MakeAddAnimatingTask(),
                MakeDefaultAddViewTask(),        BuilderTasks::MakeViewOnAddTask(),
                MakeUpdateBackdropTask(),        BuilderTasks::MakeAnimAppearTask(),
                MakeRemoveAnimatingTask()};
    Routine run = RunTask(*builder, std::move(steps));
    co_await run;
}

Routine DialogGroupStrategy::Remove(ViewBuilderPtr builder)
{
    // Marked before the disappear animation, unlike in DefaultRemoveTask, so input is already off
    // while the dialog leaves. The backdrop moves only after the detach step, under the next
    // dialog or out of sight.
    Steps steps{MakeAddAnimatingTask(),          BuilderTasks::MakeAnimDisappearTask(),
                MakeDefaultRemoveViewTask(),     MakeUpdateBackdropTask(),
                BuilderTasks::MakeViewOnRemoveTask(), MakeRemoveAnimatingTask(),
                builder->removeViewTask};
    Routine run = RunTask(*builder, std::move(steps));
    co_await run;
}
