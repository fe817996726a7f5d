#pragma once

// Lists the crash-report test commands in the debug console, under the cloud
// SDK's group: "Cloud/Crash" and "Cloud/Exception".
void RegisterAnalyticsDebugCommands();
