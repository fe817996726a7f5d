#include "services/sound/SoundAssets.h"

#include "platform/assets/AssetTypes.h"
#include "services/sound/BGMConfig.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/SoundData.h"

void RegisterSoundAssets()
{
    AssetTypes::Register<SFXConfig>();
    AssetTypes::Register<BGMConfig>();
    AssetTypes::Register<SoundData>();
}
