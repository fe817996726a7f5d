#pragma once

#include "jigsaw/autoplay/AutoPlayer.h"
#include "platform/routine/Routine.h"

#include <functional>

// The app's demo mode: puts a scripted player on every play screen that opens
// and tells its owner when that game has been solved and when the player has
// left it. It watches on the frame clock, so it keeps step with the game at
// any pace.
class AutoPlaySession {
public:
    using Action = std::function<void()>;

    // `onSolved` runs once the completion has brought the whole picture back, `onLeft`
    // once the player has left the finished game (its record written); either may be empty.
    AutoPlaySession(AutoPlayer::Mode mode, Action onSolved, Action onLeft);
    ~AutoPlaySession();

private:
    Routine Watch();

    AutoPlayer::Mode mode_;
    Action onSolved_;
    Action onLeft_;
    RoutineHandle watch_;
};
