/*
 * Registers the sound records as asset types and gives the track list, whose items carry a bundle
 * uri, a check that can refuse a fetched copy.
 */
#include "services/sound/SoundAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/remote/ItemUriRefusal.h"
#include "services/remote/RemoteValueChecks.h"
#include "services/sound/BGMConfig.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/SoundData.h"

void RegisterSoundAssets()
{
    AssetTypes::Register<SFXConfig>();
    AssetTypes::Register<BGMConfig>();
    AssetTypes::Register<SoundData>();
    // A remote music list names its bundles by content URI.
    RemoteValueChecks::Register<BGMConfig>([](const BGMConfig& config) { return ItemUriRefusal(config.items); });
}
