#pragma once

// Registers the game flow's asset classes: the start and result pipelines and their steps, the
// effects, the save writer and the first-run boot task.
void RegisterJigsawGameAssets();
