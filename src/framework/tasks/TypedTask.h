#pragma once

#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/util/TypeName.h"

#include <functional>
#include <memory>
#include <vector>

// Marker of every typed task.
class ITask {
public:
    virtual ~ITask() = default;
};

// One step of a multi-step operation on an owner of type T: an action, a
// routine, or both (the action runs first). Made through a subclass's factories.
template <class T>
class BaseTask : public ITask {
public:
    using Sync = std::function<void(T&)>;
    using Async = std::function<Routine(T&)>;

    const Sync& SyncFunc() const { return syncFunc_; }
    const Async& AsyncFunc() const { return asyncFunc_; }

protected:
    BaseTask(Sync syncFunc, Async asyncFunc)
        : syncFunc_(std::move(syncFunc))
        , asyncFunc_(std::move(asyncFunc))
    {}

private:
    Sync syncFunc_;
    Async asyncFunc_;
};

// Runs the tasks of `sequence` against `owner` in order. Synchronous steps run
// back to back in one frame; a routine step is started at once and the run
// resumes in the frame it ends. An element that is not a task of T is logged
// and skipped; a failing step ends the run.
template <class T>
Routine RunTask(T& owner, std::vector<std::shared_ptr<ITask>> sequence)
{
    for (const std::shared_ptr<ITask>& element : sequence) {
        auto* task = dynamic_cast<BaseTask<T>*>(element.get());
        if (!task) {
            Log::Error(u"The Object {0} isn't task of {1}", ShortTypeName(typeid(*element)), ShortTypeName<T>());
            continue;
        }
        if (task->SyncFunc())
            task->SyncFunc()(owner);
        if (task->AsyncFunc()) {
            Routine step = task->AsyncFunc()(owner);
            co_await step;
        }
    }
}
