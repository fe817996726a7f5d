#pragma once

// Lists the rate-me command in the debug console: "Rate Me/Show Rate Me Dialog".
void RegisterRateMeDebugCommands();
