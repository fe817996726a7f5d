/*
 * Flips the switch before the screen lookup, so it changes even without a screen.
 */
#include "jigsaw/debug/EnableDevelopModeDebugCommand.h"

#include "jigsaw/config/DevelopMode.h"
#include "jigsaw/debug/FindPlayScreen.h"

void EnableDevelopModeDebugCommand::Execute()
{
    DevelopMode::SetEnable(!DevelopMode::Enable());
    FindPlayScreen();
}
