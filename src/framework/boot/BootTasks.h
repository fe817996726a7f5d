#pragma once

#include "platform/routine/Routine.h"

// What a boot task queue runs. The marker sits in namespace Boot because the
// typed tasks of game pipelines own the name BaseTask<T>.
namespace Boot {

// Marker of everything a task queue can run.
class BaseTask {
public:
    virtual ~BaseTask() = default;
};

// Does all its work in one call.
class SyncTask : public virtual BaseTask {
public:
    virtual void Execute() = 0;
};

// Its work is the routine it returns.
class AsyncTask : public virtual BaseTask {
public:
    virtual Routine Execute() = 0;
};

} // namespace Boot
