#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"
#include "platform/routine/Routine.h"

#include <tuple>
#include <vector>

// The configuration of the boot component: what runs at start.
class BaseBootstrapConfig : public Asset {
public:
    // Does nothing and ends at once.
    virtual Routine StartUp();
};

// Runs its boot tasks in list order.
class AppBootstrapConfig : public AssetOf<AppBootstrapConfig, BaseBootstrapConfig> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "AppBootstrapConfig"};
    static auto Fields() { return std::tuple{Field("assetTasks", &AppBootstrapConfig::assetTasks)}; }

    std::vector<AssetTask*> assetTasks;

    Routine StartUp() override;
};
