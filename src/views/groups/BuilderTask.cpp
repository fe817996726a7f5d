/*
 * Wraps the shared steps of opening and closing as tasks that receive the builder when they run,
 * not when they are made. That is why each one checks the view at that moment: it may not have
 * existed earlier, or may be gone by now.
 */
#include "views/groups/BuilderTask.h"

#include "views/core/BaseView.h"

std::shared_ptr<ITask> BuilderTask::MakeAsync(Async asyncFunc)
{
    return std::shared_ptr<ITask>(new BuilderTask(nullptr, std::move(asyncFunc)));
}

std::shared_ptr<ITask> BuilderTask::MakeSync(Sync syncFunc)
{
    return std::shared_ptr<ITask>(new BuilderTask(std::move(syncFunc), nullptr));
}

namespace BuilderTasks {

namespace {

// Stands in for an animation when there is no view, so the step still has a routine to await.
Routine Nothing()
{
    co_return;
}

} // namespace

std::shared_ptr<ITask> MakeViewOnAddTask()
{
    return BuilderTask::MakeSync([](ViewBuilder& builder) {
        if (builder.view)
            builder.view->OnAdd(builder.addArgument);
        builder.Add();
    });
}

std::shared_ptr<ITask> MakeAnimAppearTask()
{
    return BuilderTask::MakeAsync(
        [](ViewBuilder& builder) { return builder.view ? builder.view->AnimAppear() : Nothing(); });
}

std::shared_ptr<ITask> MakeAnimDisappearTask()
{
    return BuilderTask::MakeAsync(
        [](ViewBuilder& builder) { return builder.view ? builder.view->AnimDisappear() : Nothing(); });
}

std::shared_ptr<ITask> MakeViewOnRemoveTask()
{
    return BuilderTask::MakeSync([](ViewBuilder& builder) {
        // Only the view's own hook depends on the view; the callbacks run regardless, so a routine
        // in WaitForRemove is released even if the view was destroyed.
        if (builder.view)
            builder.view->OnRemove(builder.removeArgument);
        builder.Remove();
    });
}

} // namespace BuilderTasks
