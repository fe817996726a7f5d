/*
 * Makes the config, data and task classes known to AssetTypes, one registration for each class.
 */
#include "services/rateme/RateMeAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/rateme/RateMeConfig.h"
#include "services/rateme/RateMeData.h"
#include "services/rateme/RateMeTask.h"

void RegisterRateMeAssets()
{
    AssetTypes::Register<RateMeConfig>();
    AssetTypes::Register<RateMeData>();
    AssetTypes::Register<RateMeTask>();
}
