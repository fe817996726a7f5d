/*
 * Registers the show command with the debug console under its menu path.
 */
#include "services/rateme/RateMeDebugCommands.h"

#include "platform/debug/DebugConsole.h"
#include "services/rateme/ShowRateMeDebugCommand.h"

void RegisterRateMeDebugCommands()
{
    DebugConsole::Register<ShowRateMeDebugCommand>(QStringLiteral("Rate Me/Show Rate Me Dialog"));
}
