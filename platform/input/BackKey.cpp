/*
 * Remembers the single frame in which a back key press shows: Take stores its number and WentDown
 * compares it with the loop's counter.
 */
#include "platform/input/BackKey.h"

#include "platform/loop/FrameLoop.h"

#include <QKeyEvent>

namespace {

// The frame in which the last press shows; none before the first press.
int pressFrame = -1;

int FrameCount()
{
    return FrameLoop::Instance().Clock().FrameCount();
}

} // namespace

bool BackKey::WentDown()
{
    return pressFrame >= 0 && FrameCount() == pressFrame;
}

bool BackKey::IsBackKeyEvent(const QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}

void BackKey::Take(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<const QKeyEvent*>(event)->isAutoRepeat())
        return;
    // A press at count 41 shows in frame 42 and is over by 43 without being cleared.
    pressFrame = FrameCount() + 1;
}

void BackKey::Reset()
{
    pressFrame = -1;
}
