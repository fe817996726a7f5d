#include "jigsaw/debug/ShowConfettiDebugCommand.h"

#include "jigsaw/debug/FindPlayScreen.h"
#include "jigsaw/effects/VisualEffectTask.h"
#include "jigsaw/view/JigsawView.h"

void ShowConfettiDebugCommand::setAnim(const QString& anim)
{
    if (anim_ == anim)
        return;
    anim_ = anim;
    emit animChanged();
}

void ShowConfettiDebugCommand::Execute()
{
    // A missing play screen or child is logged and ends the command.
    if (JigsawView* view = FindPlayScreen())
        VisualEffectTask::AttachResourceLoad(view, anim_);
}
