#pragma once

// Registers the board configuration's asset classes (cut patterns, tint colours, tolerances, tray and drag timing).
void RegisterJigsawModelAssets();
