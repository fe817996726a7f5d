#include "services/ServicesAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/DebugConsoleTask.h"
#include "services/analytics/BootCloudServicesTask.h"

void RegisterServicesAssets()
{
    AssetTypes::Register<BootCloudServicesTask>();
    AssetTypes::Register<DebugConsoleTask>();
}
