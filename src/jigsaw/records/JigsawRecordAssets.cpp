/*
 * Makes the game record, its storage, and the tutorial and tray filter data known to AssetTypes,
 * with one registration per class.
 */
#include "jigsaw/records/JigsawRecordAssets.h"

#include "jigsaw/records/JigsawData.h"
#include "jigsaw/records/JigsawUserDataStorage.h"
#include "jigsaw/records/TrayFilterData.h"
#include "jigsaw/records/TutorialData.h"
#include "platform/assets/AssetTypes.h"

void RegisterJigsawRecordAssets()
{
    AssetTypes::Register<JigsawData>();
    AssetTypes::Register<JigsawUserDataStorage>();
    AssetTypes::Register<TutorialData>();
    AssetTypes::Register<TrayFilterData>();
}
