#pragma once

#include "framework/boot/BootTasks.h"
#include "platform/routine/Routine.h"

#include <vector>

// Runs boot tasks strictly one after another, logging the start and finish of
// each with the frame number. Holds the tasks, does not own them. Meant to be
// executed once.
class TaskQueue {
public:
    void AddTask(Boot::BaseTask* task);
    void AddTasks(const std::vector<Boot::BaseTask*>& tasks);

    // Synchronous tasks complete within the frame; only asynchronous ones let
    // frames pass. A task that fails ends the whole sequence.
    Routine Execute();

    const std::vector<Boot::BaseTask*>& Tasks() const { return tasks_; }

private:
    std::vector<Boot::BaseTask*> tasks_;
};
