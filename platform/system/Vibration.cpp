/*
 * Only writes a log line, so nothing waits on it.
 */
#include "platform/system/Vibration.h"

#include "platform/log/Log.h"

void Vibration::Vibrate()
{
    Log::Info(u"Vibrate");
}
