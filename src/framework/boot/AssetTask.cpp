#include "framework/boot/AssetTask.h"

#include "platform/log/Log.h"

Boot::BaseTask* AssetTask::GetTask()
{
    if (auto* task = dynamic_cast<Boot::BaseTask*>(this))
        return task;
    Log::Error(u"The asset {0} is not the base task ", Name());
    return nullptr;
}
