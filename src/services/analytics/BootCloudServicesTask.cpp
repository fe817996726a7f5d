#include "services/analytics/BootCloudServicesTask.h"

#include "platform/cloud/CloudSdk.h"
#include "platform/log/Log.h"

Routine BootCloudServicesTask::Execute()
{
    finished = false;
    // The task asset outlives the boot, so the continuation may hold it.
    CloudSdk::Instance().CheckAndFixDependenciesAsync([this](int) {
        // The status the worker saw may be stale by now: ask again here.
        status = CloudSdk::Instance().CheckDependencies();
        if (status == CloudSdk::Available)
            CloudSdk::Instance().SetCollectionEnabled(true);
        else
            Log::Warning(
                u"Cloud services are not available (status {0}); analytics collection stays as it was", status);
        finished = true;
    });
    const WaitUntil checked([this] { return finished; });
    co_await checked;
}
