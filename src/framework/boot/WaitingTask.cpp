/*
 * Suspends between its log lines, which holds up an awaiting queue.
 */
#include "framework/boot/WaitingTask.h"

#include "platform/log/Log.h"

Routine WaitingTask::Execute()
{
    Log::Info(u"Task : {0}", message);
    co_await WaitSeconds{time};
    Log::Info(u"Task DONE");
}
