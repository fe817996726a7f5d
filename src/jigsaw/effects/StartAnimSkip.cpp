/*
 * Arm saves the screen's own touch setting before changing it and Disarm puts it back, so a second
 * Arm without a Disarm would lose that setting.
 */
#include "jigsaw/effects/StartAnimSkip.h"

#include "platform/scene/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "views/core/BaseView.h"

void StartAnimSkip::Arm(BaseView& screen)
{
    requested_ = false;
    screenBlocked_ = BlocksRaycasts(&screen);
    screen.SetBlockRayCast(true);
    SetActive(this, true);
}

void StartAnimSkip::Disarm(BaseView& screen)
{
    SetActive(this, false);
    screen.SetBlockRayCast(screenBlocked_);
}

void StartAnimSkip::OnPointerDown(PointerEvent&)
{
    requested_ = true;
}
