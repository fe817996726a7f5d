/*
 * Hands each asset class of the game flow to AssetTypes by type alone, making no instance.
 * PictureFailedDialog has fields too but gets no entry, because it is plain data and not an
 * AssetOf class.
 */
#include "jigsaw/game/JigsawGameAssets.h"

#include "jigsaw/boot/BootstrapTask.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/game/AnalyticsTask.h"
#include "jigsaw/game/ResultGameTask.h"
#include "jigsaw/game/SetupJigsawModelTask.h"
#include "jigsaw/game/SetupJigsawViewTask.h"
#include "jigsaw/game/StartGameTask.h"
#include "jigsaw/save/JigsawSnapShot.h"
#include "platform/assets/AssetTypes.h"

void RegisterJigsawGameAssets()
{
    AssetTypes::Register<AnalyticsTask>();
    AssetTypes::Register<SetupJigsawModelTask>();
    AssetTypes::Register<SetupJigsawViewTask>();
    AssetTypes::Register<StartGameTask>();
    AssetTypes::Register<ResultGameTask>();
    AssetTypes::Register<VisualEffectTask>();
    AssetTypes::Register<JigsawSnapShot>();
    AssetTypes::Register<BootstrapTask>();
}
