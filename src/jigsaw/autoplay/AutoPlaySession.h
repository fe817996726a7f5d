#pragma once

#include "jigsaw/autoplay/AutoPlayer.h"
#include "platform/routine/Routine.h"

#include <functional>

// The app's demo mode: puts a scripted player on every play screen that opens
// and tells its owner when that game has been solved, when the player has
// left it, and when the player has given up on it. It watches on the frame clock, so it keeps step with the game at
// any pace.
class AutoPlaySession {
public:
    using Action = std::function<void()>;

    // `onSolved` runs once the completion has brought the whole picture back, `onLeft`
    // once the player has left the finished game (its record written), `onGaveUp` once
    // the player has stopped with the puzzle unsolved or found no way past an
    // ad over the bar; any may be empty.
    AutoPlaySession(AutoPlayer::Mode mode, Action onSolved, Action onLeft, Action onGaveUp);
    ~AutoPlaySession();

private:
    Routine Watch();

    AutoPlayer::Mode mode_;
    Action onSolved_;
    Action onLeft_;
    Action onGaveUp_;
    RoutineHandle watch_;
};
