/*
 * Registers the cloud services, debug console and remote config classes with AssetTypes, one call
 * per class, so another class needs its own line here.
 */
#include "services/ServicesAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/DebugConsoleTask.h"
#include "services/analytics/BootCloudServicesTask.h"
#include "services/remote/RemoteConfigFetchConfig.h"
#include "services/remote/RemoteConfigTask.h"

void RegisterServicesAssets()
{
    AssetTypes::Register<BootCloudServicesTask>();
    AssetTypes::Register<DebugConsoleTask>();
    AssetTypes::Register<RemoteConfigFetchConfig>();
    AssetTypes::Register<RemoteConfigTask>();
}
