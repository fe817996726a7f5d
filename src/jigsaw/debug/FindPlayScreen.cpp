/*
 * Finds the play screen and logs a failure itself, so callers need only test for null.
 */
#include "jigsaw/debug/FindPlayScreen.h"

#include "jigsaw/view/JigsawView.h"
#include "platform/log/Log.h"
#include "views/core/Views.h"

JigsawView* FindPlayScreen()
{
    JigsawView* view = Views::FindView<JigsawView>();
    if (!view)
        Log::Error(u"Not found JigsawView");
    return view;
}
