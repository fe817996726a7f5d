/*
 * Adds AssetsConfig to the asset types by a templated call.
 */
#include "requests/RequestsAssets.h"

#include "platform/assets/AssetTypes.h"
#include "requests/AssetsConfig.h"

void RegisterRequestsAssets()
{
    AssetTypes::Register<AssetsConfig>();
}
