/*
 * Makes the background record types known to the asset registry and attaches a check to the
 * background list, which hands the list's items to ItemUriRefusal and returns its answer.
 */
#include "services/background/BackgroundAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/background/BackgroundConfig.h"
#include "services/background/BackgroundData.h"
#include "services/remote/ItemUriRefusal.h"
#include "services/remote/RemoteValueChecks.h"

void RegisterBackgroundAssets()
{
    AssetTypes::Register<BackgroundConfig>();
    AssetTypes::Register<BackgroundData>();
    // A remote background list names its pictures by content URI.
    RemoteValueChecks::Register<BackgroundConfig>(
        [](const BackgroundConfig& config) { return ItemUriRefusal(config.items); });
}
