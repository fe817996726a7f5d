/*
 * Runs the stored tasks in insertion order inside one coroutine. Awaiting an asynchronous task
 * holds back the next one until it has finished, while a synchronous one runs inline.
 */
#include "framework/boot/TaskQueue.h"

#include "platform/log/Log.h"
#include "platform/loop/FrameLoop.h"
#include "platform/util/TypeName.h"

void TaskQueue::AddTask(Boot::BaseTask* task)
{
    tasks_.push_back(task);
}

void TaskQueue::AddTasks(const std::vector<Boot::BaseTask*>& tasks)
{
    tasks_.insert(tasks_.end(), tasks.begin(), tasks.end());
}

Routine TaskQueue::Execute()
{
    const FrameClock& clock = FrameLoop::Instance().Clock();
    for (Boot::BaseTask* task : tasks_) {
        // An entry that yielded no task (already logged when the queue was built) is skipped.
        if (!task)
            continue;
        // Dereferencing gives the runtime class, so the log names the concrete task and not
        // BaseTask.
        const QString name = ShortTypeName(typeid(*task));
        Log::Info(u"Frame {0} - Start task {1}", clock.FrameCount(), name);
        // The asynchronous kind is tested first, so a task of both kinds would run only as that.
        if (auto* async = dynamic_cast<Boot::AsyncTask*>(task))
            co_await async->Execute();
        else if (auto* sync = dynamic_cast<Boot::SyncTask*>(task))
            sync->Execute();
        Log::Info(u"Frame {0} - Finish task {1}", clock.FrameCount(), name);
    }
}
