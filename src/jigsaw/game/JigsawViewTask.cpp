/*
 * Makes pipeline steps that hold either an action or a routine function, and gathers several of
 * them into one parallel step.
 */
#include "jigsaw/game/JigsawViewTask.h"

#include "jigsaw/game/ParallelTask.h"

std::shared_ptr<JigsawViewTask> JigsawViewTask::MakeSync(Sync syncFunc)
{
    // The routine function stays null, and ParallelTask tests each function before it calls it.
    return std::shared_ptr<JigsawViewTask>(new JigsawViewTask(std::move(syncFunc), nullptr));
}

std::shared_ptr<JigsawViewTask> JigsawViewTask::MakeAsync(Async asyncFunc)
{
    return std::shared_ptr<JigsawViewTask>(new JigsawViewTask(nullptr, std::move(asyncFunc)));
}

std::shared_ptr<ParallelTask> JigsawViewTask::MakeParallel(std::vector<std::shared_ptr<JigsawViewTask>> tasks)
{
    auto parallel = std::make_shared<ParallelTask>();
    for (auto& task : tasks)
        parallel->Add(std::move(task));
    return parallel;
}
