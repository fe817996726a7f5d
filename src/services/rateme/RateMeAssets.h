#pragma once

// Registers the rate-me records and boot task.
void RegisterRateMeAssets();
