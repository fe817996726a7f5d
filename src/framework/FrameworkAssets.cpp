/*
 * Makes the concrete boot classes known to the asset type registry; their bases, AssetTask and
 * BaseBootstrapConfig, are not registered here.
 */
#include "framework/FrameworkAssets.h"

#include "framework/boot/BootstrapConfig.h"
#include "framework/boot/CreateObjectTask.h"
#include "framework/boot/SetupTask.h"
#include "framework/boot/WaitingTask.h"
#include "platform/assets/AssetTypes.h"

void RegisterFrameworkAssets()
{
    AssetTypes::Register<AppBootstrapConfig>();
    AssetTypes::Register<SetupTask>();
    AssetTypes::Register<CreateObjectTask>();
    AssetTypes::Register<WaitingTask>();
}
