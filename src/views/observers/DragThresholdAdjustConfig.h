#pragma once

#include "database/records/AssetRecordData.h"

#include <QString>

#include <tuple>
#include <vector>

// A view that needs its own drag threshold while it is open.
struct DragThresholdViewConfig {
    QString viewName;
    int dragThreshold = 0; // pixels at 160 dots per inch

    static auto Fields()
    {
        return std::tuple{Field("viewName", &DragThresholdViewConfig::viewName),
                          Field("dragThreshold", &DragThresholdViewConfig::dragThreshold)};
    }
};

// The pointer drag threshold, in pixels at 160 dots per inch, by default and per view.
class DragThresholdAdjustConfig : public AssetOf<DragThresholdAdjustConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "DragThresholdAdjustConfig"};
    static auto Fields()
    {
        return std::tuple{Field("defaultThreshold", &DragThresholdAdjustConfig::defaultThreshold),
                          Field("viewConfigs", &DragThresholdAdjustConfig::viewConfigs)};
    }

    int defaultThreshold = 0;
    std::vector<DragThresholdViewConfig> viewConfigs;

    bool ContainConfig(const QString& viewName) const;
    // The first entry's threshold for that view; the default when it has none.
    int GetThreshold(const QString& viewName) const;
    int GetDefaultThreshold() const { return defaultThreshold; }
};
