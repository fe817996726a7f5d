#pragma once

// Registers the sound service's configuration asset types.
void RegisterSoundAssets();
