/*
 * Runs the lookup for its error log and drops the view.
 */
#include "jigsaw/debug/PuzzleCompletedDebugCommand.h"

#include "jigsaw/debug/FindPlayScreen.h"

void PuzzleCompletedDebugCommand::Execute()
{
    FindPlayScreen();
}
