#include "catalogue/CatalogueAssets.h"

#include "catalogue/config/CategoriesConfig.h"
#include "catalogue/config/CategoriesData.h"
#include "platform/assets/AssetTypes.h"

void RegisterCatalogueAssets()
{
    AssetTypes::Register<CategoriesConfig>();
    AssetTypes::Register<CategoriesData>();
}
