/*
 * Registers the jigsaw debug command types with the debug console, each under the path its own
 * class declares. A new command needs a kPath and its own line in RegisterJigsawDebugCommands to
 * be listed.
 */
#include "jigsaw/debug/JigsawDebugCommands.h"

#include "jigsaw/debug/DeleteAllSaveDebugCommand.h"
#include "jigsaw/debug/EnableDevelopModeDebugCommand.h"
#include "jigsaw/debug/PuzzleCompletedDebugCommand.h"
#include "jigsaw/debug/ResultDebugCommand.h"
#include "jigsaw/debug/ShowConfettiDebugCommand.h"
#include "jigsaw/debug/ShowMainPictureDebugCommand.h"
#include "jigsaw/debug/ShowResultDebugCommand.h"
#include "platform/debug/DebugConsole.h"

namespace {

// T must have a static kPath, or the call does not compile.
template <class T>
void Register()
{
    DebugConsole::Register<T>(QString::fromUtf8(T::kPath));
}

} // namespace

void RegisterJigsawDebugCommands()
{
    Register<DeleteAllSaveDebugCommand>();
    Register<EnableDevelopModeDebugCommand>();
    Register<PuzzleCompletedDebugCommand>();
    Register<ResultDebugCommand>();
    Register<ShowConfettiDebugCommand>();
    Register<ShowMainPictureDebugCommand>();
    Register<ShowResultDebugCommand>();
}
