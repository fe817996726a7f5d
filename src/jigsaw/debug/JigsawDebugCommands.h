#pragma once

// Lists the game's debug commands in the debug console, under "Jigsaw/".
void RegisterJigsawDebugCommands();
