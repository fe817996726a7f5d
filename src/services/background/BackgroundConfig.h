#pragma once

#include "database/records/AssetRecordData.h"
#include "services/background/BackgroundItem.h"

#include <QString>

#include <tuple>
#include <vector>

// The background pictures on offer, in the order the settings list shows them.
class BackgroundConfig : public AssetOf<BackgroundConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "BackgroundConfig"};
    static auto Fields() { return std::tuple{Field("items", &BackgroundConfig::items)}; }

    std::vector<BackgroundItem> items;

    int count() const { return int(items.size()); }
    // Nothing for an index outside the list.
    const BackgroundItem* GetAt(int index) const;
    // The first item whose uri is exactly `background`; nothing when none is.
    const BackgroundItem* Find(const QString& background) const;
    // Nothing when the list is empty, which a remote configuration can make it.
    const BackgroundItem* FirstConfig() const;
    // The player's choice, or the first item when the stored choice names
    // none of them (the stored value is left as it is).
    const BackgroundItem* ItemSelected() const;
};
