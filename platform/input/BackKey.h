#pragma once

class QEvent;

// The back key: Escape on the desktop, the system back key on phones. The
// pointer input's window filter takes its key events and notes each press; the
// game reads it once per frame, like an engine's "key went down this frame".
class BackKey {
public:
    // True during exactly the first frame the loop runs after a press (frame
    // counter at the press + 1).
    static bool WentDown();

    // Whether `event` is a key event of the back key (press, repeat or release).
    static bool IsBackKeyEvent(const QEvent* event);
    // Takes a back key event seen by the window: a first press (not an
    // auto-repeat) shows in the next frame.
    static void Take(const QEvent* event);

    // Forgets any press (a fresh window, a test).
    static void Reset();
};
