#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "platform/assets/AssetType.h"
#include "platform/routine/Routine.h"

#include <memory>
#include <tuple>

class JigsawView;
struct PuzzleSave;

// Writes down where every piece of a game lies (board, tray order, free groups
// and their places) and puts the pieces back from such a save. Stateless; the
// restore's move time is the tray's smoothlyTime, read each time.
class JigsawSnapShot : public AssetOf<JigsawSnapShot> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "JigsawSnapShot"};
    static auto Fields() { return std::tuple{}; }

    // The three zones as they are now, holding the play screen's own model.
    static std::shared_ptr<PuzzleSave> MakeSave(const JigsawView& jigsawView);
    // Keeps the save as the puzzle's game in progress and writes its file at once.
    void SnapShot(JigsawView& jigsawView) const;
    // The restore step of the saved-game pipeline.
    JigsawViewTaskPtr MakeRestoreTask() const;
    // Puts every piece where the puzzle's save has it; runs after the pieces
    // exist and the start animation has left them in the piece group.
    Routine RestoreAsync(JigsawView& jigsawView) const;
};
