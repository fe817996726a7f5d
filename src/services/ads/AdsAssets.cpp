/*
 * Adds MediationConfig to the asset types by a templated call.
 */
#include "services/ads/AdsAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/ads/MediationConfig.h"

void RegisterAdsAssets()
{
    AssetTypes::Register<MediationConfig>();
}
