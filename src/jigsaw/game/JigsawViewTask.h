#pragma once

#include "framework/tasks/TypedTask.h"

#include <memory>
#include <vector>

class JigsawView;
class ParallelTask;

// One step of a game pipeline, run on the play screen.
class JigsawViewTask : public BaseTask<JigsawView> {
public:
    static std::shared_ptr<JigsawViewTask> MakeSync(Sync syncFunc);
    static std::shared_ptr<JigsawViewTask> MakeAsync(Async asyncFunc);
    // A task that runs `tasks` side by side (in the given order).
    static std::shared_ptr<ParallelTask> MakeParallel(std::vector<std::shared_ptr<JigsawViewTask>> tasks = {});

protected:
    using BaseTask::BaseTask;
};

using JigsawViewTaskPtr = std::shared_ptr<JigsawViewTask>;
// A pipeline as RunTask takes it.
using JigsawViewTaskList = std::vector<std::shared_ptr<ITask>>;
