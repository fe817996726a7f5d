#pragma once

#include "catalogue/config/CategoryData.h"
#include "database/records/AssetRecordData.h"

#include <tuple>
#include <vector>

// A user record listing categories. Nothing reads it: whether a category is
// downloaded is decided from the picture files on the device. It is kept so
// player data that carries it still loads.
class CategoriesData : public AssetOf<CategoriesData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Games", "CategoriesData"};
    static auto Fields() { return std::tuple{Field("items", &CategoriesData::items)}; }

    std::vector<CategoryData> items;
};
