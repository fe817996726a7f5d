#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

#include <tuple>

// Makes the debug console available to testers when the boot configuration
// says so (`enabled`). It never takes the console away: with `enabled` off it
// leaves it as it is, so the --debug option still works.
class DebugConsoleTask : public AssetOf<DebugConsoleTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Services", "DebugConsoleTask"};
    static auto Fields() { return std::tuple{Field("enabled", &DebugConsoleTask::enabled)}; }

    bool enabled = false;

    void Execute() override;
};
