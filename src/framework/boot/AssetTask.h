#pragma once

#include "framework/boot/BootTasks.h"
#include "platform/assets/Asset.h"

// A boot step that is a configuration asset. Each concrete one also derives
// from Boot::SyncTask or Boot::AsyncTask.
class AssetTask : public Asset {
public:
    // Written for each entry of a boot list that yields no task, {0} being its
    // name: when the list is read (a name of no asset task, or "null"), when the
    // queue is built (an empty entry, or an asset task that is neither kind).
    static constexpr char16_t kUnresolvedEntryLine[] = u"The asset {0} is not the base task ";

    // The asset itself as a task; nothing (and an error line) if it is not one.
    Boot::BaseTask* GetTask();
};
