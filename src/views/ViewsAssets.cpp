/*
 * Registers with AssetTypes the asset classes the view system works with, among them the
 * ViewsConfig and ResourceLoader that ViewBridge finds in Awake and the group strategies it
 * clones.
 */
#include "views/ViewsAssets.h"

#include "platform/assets/AssetTypes.h"
#include "views/boot/AddViewBootTask.h"
#include "views/config/ViewsConfig.h"
#include "views/groups/GroupStrategy.h"
#include "views/loading/ResourceLoader.h"
#include "views/observers/DragThresholdAdjustConfig.h"

void RegisterViewsAssets()
{
    AssetTypes::Register<ViewsConfig>();
    AssetTypes::Register<NormalGroupStrategy>();
    AssetTypes::Register<ScreenGroup>();
    AssetTypes::Register<DialogGroupStrategy>();
    AssetTypes::Register<ResourceLoader>();
    AssetTypes::Register<AddViewBootTask>();
    AssetTypes::Register<DragThresholdAdjustConfig>();
}
