#pragma once

// Registers the framework's asset classes (boot configuration and boot tasks).
void RegisterFrameworkAssets();
