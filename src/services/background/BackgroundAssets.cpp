#include "services/background/BackgroundAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/background/BackgroundConfig.h"
#include "services/background/BackgroundData.h"

void RegisterBackgroundAssets()
{
    AssetTypes::Register<BackgroundConfig>();
    AssetTypes::Register<BackgroundData>();
}
