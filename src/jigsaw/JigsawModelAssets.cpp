/*
 * Hands nine config classes to the asset type registry, each named only by its template argument,
 * with no state kept here.
 */
#include "jigsaw/JigsawModelAssets.h"

#include "jigsaw/config/ColorMaskConfig.h"
#include "jigsaw/config/DetectNearConfig.h"
#include "jigsaw/config/DraggableConfig.h"
#include "jigsaw/config/MaterialConfig.h"
#include "jigsaw/config/PatternConfig.h"
#include "jigsaw/config/PatternsConfig.h"
#include "jigsaw/config/PieceTurnConfig.h"
#include "jigsaw/config/SortedZoneConfig.h"
#include "jigsaw/config/ZoomConfig.h"
#include "platform/assets/AssetTypes.h"

void RegisterJigsawModelAssets()
{
    AssetTypes::Register<MaterialConfig>();
    AssetTypes::Register<PatternConfig>();
    AssetTypes::Register<PatternsConfig>();
    AssetTypes::Register<ColorMaskConfig>();
    // The scripted player looks up this class and PieceTurnConfig through Database, and falls back
    // to default-constructed values when none is found.
    AssetTypes::Register<DetectNearConfig>();
    AssetTypes::Register<SortedZoneConfig>();
    AssetTypes::Register<DraggableConfig>();
    AssetTypes::Register<ZoomConfig>();
    AssetTypes::Register<PieceTurnConfig>();
}
