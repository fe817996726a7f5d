/*
 * Fetches the ad settings record and searches its placements from the front. FindPlacement returns
 * a pointer into the vector, so changing `placements` can leave it dangling.
 */
#include "services/ads/MediationConfig.h"

#include "database/records/Database.h"
#include "platform/log/Log.h"

const MediationPlacement* MediationConfig::FindPlacement(const QString& name) const
{
    for (const MediationPlacement& placement : placements) {
        if (placement.placement == name)
            return &placement;
    }
    return nullptr;
}

MediationConfig* MediationConfig::Current()
{
    auto* config = Database::Find<MediationConfig>();
    if (!config)
        Log::Warning(u"MediationConfig not found: no ads");
    return config;
}
