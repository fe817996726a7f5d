#pragma once

// Registers the background records.
void RegisterBackgroundAssets();
