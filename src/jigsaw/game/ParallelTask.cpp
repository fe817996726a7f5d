#include "jigsaw/game/ParallelTask.h"

#include "jigsaw/view/JigsawView.h"

namespace {
// Runs the task's routine holding the task, so that a routine made by a
// capturing function outlives the list that held the task.
Routine RunHolding(JigsawViewTaskPtr task, JigsawView& jigsawView)
{
    Routine routine = task->AsyncFunc()(jigsawView);
    co_await routine;
}
} // namespace

ParallelTask::ParallelTask()
    // The task lives as long as the lists that hold it, and they outlive every run of it.
    : JigsawViewTask(nullptr, [this](JigsawView& jigsawView) { return Execute(jigsawView); })
{}

ParallelTask& ParallelTask::Add(JigsawViewTaskPtr task)
{
    tasks.push_back(std::move(task));
    return *this;
}

Routine ParallelTask::Execute(JigsawView& jigsawView)
{
    std::vector<RoutineHandle> started;
    for (const JigsawViewTaskPtr& task : tasks) {
        if (task->SyncFunc())
            task->SyncFunc()(jigsawView);
        if (task->AsyncFunc())
            started.push_back(jigsawView.StartRoutine(RunHolding(task, jigsawView)));
    }
    for (const RoutineHandle& routine : started) {
        const WaitUntil ended([routine] { return !routine.IsRunning(); });
        co_await ended;
    }
}
