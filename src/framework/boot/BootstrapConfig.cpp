#include "framework/boot/BootstrapConfig.h"

#include "framework/boot/TaskQueue.h"

Routine BaseBootstrapConfig::StartUp()
{
    co_return;
}

Routine AppBootstrapConfig::StartUp()
{
    TaskQueue queue;
    for (AssetTask* asset : assetTasks)
        queue.AddTask(asset ? asset->GetTask() : nullptr);
    co_await queue.Execute();
}
