#pragma once

// Registers the asset classes of every subsystem, so configuration files can name them.
void RegisterGameAssets();
