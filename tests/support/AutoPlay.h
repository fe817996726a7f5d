#pragma once

#include "jigsaw/autoplay/AutoPlayer.h"

#include <functional>

class JigsawView;

// The game's scripted player in a test fixture: the same component the app's
// --autoplay puts on the play screen, playing through the fixture's stepped
// clock with real pointer events. It stops at the last piece (the completion
// screens are the app's, not the fixture's).
struct AutoPlay {
    static AutoPlayer* Start(JigsawView* view, AutoPlayer::Mode mode, int maxDrops = 0)
    {
        AutoPlayer* player = AutoPlayer::Attach(view, mode);
        player->leaveResult = false;
        player->maxDrops = maxDrops;
        return player;
    }

    // Steps frames (`step` is the fixture's Step) until the player is done;
    // `watch` runs after every frame. False when it is still playing after `maxFrames`.
    static bool RunToEnd(AutoPlayer* player, const std::function<void()>& step, int maxFrames = 20000,
        const std::function<void()>& watch = nullptr)
    {
        for (int frame = 0; frame < maxFrames && !player->IsDone(); ++frame) {
            step();
            if (watch)
                watch();
        }
        return player->IsDone();
    }
};
