/*
 * Goes from the play screen to its board and shows the picture there; a missing screen or board is
 * logged and ends the command.
 */
#include "jigsaw/debug/ShowMainPictureDebugCommand.h"

#include "jigsaw/debug/FindPlayScreen.h"
#include "jigsaw/view/JigsawView.h"
#include "jigsaw/zones/BoardZone.h"
#include "platform/log/Log.h"

void ShowMainPictureDebugCommand::Execute()
{
    JigsawView* view = FindPlayScreen();
    if (!view)
        return;
    BoardZone* board = view->GetBoardZone();
    if (!board) {
        Log::Error(u"The play screen has no board");
        return;
    }
    board->ShowMainPicture();
}
