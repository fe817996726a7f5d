/*
 * Binds each console path to its command class: one allocates large pictures, the other creates a
 * component that keeps throwing.
 */
#include "services/analytics/AnalyticsDebugCommands.h"

#include "platform/debug/DebugConsole.h"
#include "services/analytics/CrashReportCrashDebugCommand.h"
#include "services/analytics/CrashReportExceptionDebugCommand.h"

void RegisterAnalyticsDebugCommands()
{
    DebugConsole::Register<CrashReportCrashDebugCommand>(QStringLiteral("Cloud/Crash"));
    DebugConsole::Register<CrashReportExceptionDebugCommand>(QStringLiteral("Cloud/Exception"));
}
