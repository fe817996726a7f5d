#pragma once

#include "framework/tasks/TypedTask.h"
#include "views/core/ViewBuilder.h"

#include <memory>

// A step of opening or closing a view, run on its builder.
class BuilderTask : public BaseTask<ViewBuilder> {
public:
    static std::shared_ptr<ITask> MakeAsync(Async asyncFunc);
    static std::shared_ptr<ITask> MakeSync(Sync syncFunc);

private:
    using BaseTask::BaseTask;
};

// The steps every group shares: tell the view, let it appear and disappear.
namespace BuilderTasks {

// view.OnAdd(addArgument), then the builder's add callbacks.
std::shared_ptr<ITask> MakeViewOnAddTask();
std::shared_ptr<ITask> MakeAnimAppearTask();
std::shared_ptr<ITask> MakeAnimDisappearTask();
// view.OnRemove(removeArgument), then the builder's remove callbacks.
std::shared_ptr<ITask> MakeViewOnRemoveTask();

} // namespace BuilderTasks
