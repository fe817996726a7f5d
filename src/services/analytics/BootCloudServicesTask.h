#pragma once

#include "framework/boot/AssetTask.h"
#include "platform/assets/AssetType.h"

// Makes sure the cloud SDK can run before anything is reported: starts the
// SDK's asynchronous check-and-fix of its dependencies and waits for its
// continuation on the main thread, which re-checks the status and turns
// collection on when every dependency is there. The boot goes on either way.
class BootCloudServicesTask : public AssetOf<BootCloudServicesTask, AssetTask>, public Boot::AsyncTask {
public:
    static constexpr AssetTypeName kTypeName{"Services", "BootCloudServicesTask"};

    // The status of the last check (a CloudSdk::DependencyStatus); -1 before it.
    int status = -1;
    // Set by the continuation, whatever the status.
    bool finished = false;

    Routine Execute() override;
};
