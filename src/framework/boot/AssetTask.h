#pragma once

#include "framework/boot/BootTasks.h"
#include "platform/assets/Asset.h"

// A boot step that is a configuration asset. Each concrete one also derives
// from Boot::SyncTask or Boot::AsyncTask.
class AssetTask : public Asset {
public:
    // The asset itself as a task; nothing (and an error line) if it is not one.
    Boot::BaseTask* GetTask();
};
