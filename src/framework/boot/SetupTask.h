/*
 * A synchronous boot task that carries two settings as asset fields, so a queue applies them
 * before its next task starts.
 */
#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

#include <tuple>

// Sets the frame rate and the HTTP client's cache switch.
class SetupTask : public AssetOf<SetupTask, AssetTask>, public Boot::SyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Libraries", "SetupTask"};
    static auto Fields()
    {
        return std::tuple{Field("targetFrameRate", &SetupTask::targetFrameRate),
            Field("isHTTPCachingDisabled", &SetupTask::isHTTPCachingDisabled)};
    }

    int targetFrameRate = 60;
    // The sense is inverted: true, the default, turns caching off.
    bool isHTTPCachingDisabled = true;

    void Execute() override;
};
