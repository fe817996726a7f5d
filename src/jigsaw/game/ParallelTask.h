#pragma once

#include "jigsaw/game/JigsawViewTask.h"

#include <vector>

// Runs its tasks side by side: each task's action, then its routine started on
// the play screen, one task after another in one step; it ends once every
// started routine has ended. The routines belong to the play screen, so
// stopping the parallel task leaves them running.
class ParallelTask : public JigsawViewTask {
public:
    ParallelTask();
    ParallelTask(const ParallelTask&) = delete;
    ParallelTask& operator=(const ParallelTask&) = delete;

    std::vector<JigsawViewTaskPtr> tasks;

    // Appends `task`; returns this task so that calls chain.
    ParallelTask& Add(JigsawViewTaskPtr task);
    Routine Execute(JigsawView& jigsawView);
};
