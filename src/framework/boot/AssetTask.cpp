/*
 * Cross-casts an asset to its task side, as AssetTask itself is no BaseTask.
 */
#include "framework/boot/AssetTask.h"

#include "platform/log/Log.h"

Boot::BaseTask* AssetTask::GetTask()
{
    if (auto* task = dynamic_cast<Boot::BaseTask*>(this))
        return task;
    Log::Error(kUnresolvedEntryLine, Name());
    return nullptr;
}
