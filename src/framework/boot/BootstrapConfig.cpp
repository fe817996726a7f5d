/*
 * Turns the configured asset list into a task queue and awaits it.
 */
#include "framework/boot/BootstrapConfig.h"

#include "framework/boot/TaskQueue.h"
#include "platform/log/Log.h"

Routine BaseBootstrapConfig::StartUp()
{
    co_return;
}

Routine AppBootstrapConfig::StartUp()
{
    // Lives in the coroutine's frame, so it outlasts every suspension of the awaited Execute.
    TaskQueue queue;
    for (AssetTask* asset : assetTasks) {
        if (!asset) {
            Log::Error(AssetTask::kUnresolvedEntryLine, QStringLiteral("null"));
            continue;
        }
        queue.AddTask(asset->GetTask());
    }
    co_await queue.Execute();
}
