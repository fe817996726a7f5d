/*
 * Copies the two configured values into the shared frame loop and HTTP cache settings.
 */
#include "framework/boot/SetupTask.h"

#include "platform/loop/FrameLoop.h"
#include "platform/net/HttpCache.h"

void SetupTask::Execute()
{
    FrameLoop::Instance().SetTargetFrameRate(targetFrameRate);
    HttpCache::SetDisabled(isHTTPCachingDisabled);
}
