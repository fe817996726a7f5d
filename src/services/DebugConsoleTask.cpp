#include "services/DebugConsoleTask.h"

#include "platform/debug/DebugConsole.h"

void DebugConsoleTask::Execute()
{
    // Only ever on: a console opened from the command line stays available when
    // the configuration leaves it off.
    if (enabled)
        DebugConsole::SetAvailable(true);
}
