#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

// Stamps the running version and the time of this start in the rate-me record,
// at every start, so the prompt's day count runs from the latest one.
class RateMeTask : public AssetOf<RateMeTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "RateMeTask"};

    void Execute() override;
};
