#pragma once

#include "platform/routine/Routine.h"

class QQuickItem;

// The slide pair most dialogs appear and disappear with.
namespace BaseViewAnimExtension {

// The reference screen width, in the units of the view's parent.
constexpr float WIDTH_HD = 720.0f;
// Seconds of one slide.
constexpr float ANIM_TIME = 0.3f;

// From one screen width to the left into the centre.
Routine MoveLeftToCenter(QQuickItem* view);
// From the centre out one screen width to the right.
Routine MoveCenterToRight(QQuickItem* view);
// Sets the local x to `startX`, then slides it to `endX` over ANIM_TIME (default ease).
Routine MoveTo(QQuickItem* view, float startX, float endX);

} // namespace BaseViewAnimExtension
