#pragma once

// Registers the game record and its storage as asset classes.
void RegisterJigsawRecordAssets();
