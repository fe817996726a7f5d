#include "services/sound/SoundAssets.h"

#include "platform/assets/AssetTypes.h"
#include "requests/AssetLocation.h"
#include "services/remote/RemoteValueChecks.h"
#include "services/sound/BGMConfig.h"
#include "services/sound/SFXConfig.h"
#include "services/sound/SoundData.h"

namespace {

// A remote music list names its bundles by content URI: each must stay inside the content folders.
std::optional<QString> RemoteMusicRefusal(const BGMConfig& config)
{
    for (std::size_t i = 0; i < config.items.size(); ++i)
        if (const std::optional<QString> refusal = AssetLocation::Refusal(config.items[i].uri))
            return QStringLiteral("items[%1].uri: %2").arg(i).arg(*refusal);
    return std::nullopt;
}

} // namespace

void RegisterSoundAssets()
{
    AssetTypes::Register<SFXConfig>();
    AssetTypes::Register<BGMConfig>();
    AssetTypes::Register<SoundData>();
    RemoteValueChecks::Register<BGMConfig>(RemoteMusicRefusal);
}
