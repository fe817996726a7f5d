#pragma once

#include "database/records/AssetRecordData.h"
#include "services/ads/AdSdkConfig.h"
#include "services/ads/MediationPlacement.h"

#include <QString>

#include <tuple>
#include <vector>

// Where interstitials may appear and how often, and the ad network's ad units.
class MediationConfig : public AssetOf<MediationConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "MediationConfig"};
    static auto Fields()
    {
        return std::tuple{
            Field("placements", &MediationConfig::placements), Field("adSdkConfig", &MediationConfig::adSdkConfig)};
    }

    std::vector<MediationPlacement> placements;
    AdSdkConfig adSdkConfig;

    // The first placement named exactly `name`; nothing when none is.
    const MediationPlacement* FindPlacement(const QString& name) const;
    // The record in force; nothing (and a warning) when the database has none.
    static MediationConfig* Current();
};
