#pragma once

#include "jigsaw/game/JigsawViewTask.h"
#include "platform/assets/AssetType.h"

#include <tuple>

// The model steps of the start pipelines: a fresh model for a new game, the
// saved model itself for a restored one.
class SetupJigsawModelTask : public AssetOf<SetupJigsawModelTask> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "SetupJigsawModelTask"};
    static auto Fields() { return std::tuple{}; }

    JigsawViewTaskPtr MakeNewGameTask() const;
    JigsawViewTaskPtr MakeRestoreTask() const;

    // The argument's puzzle with its pattern's name and size, seed 100, no time
    // played, and the argument's choice of rotation.
    static void NewGame(JigsawView& jigsawView);
    // The model of the puzzle's game in progress, shared, not copied, so the
    // timer's additions show in the save too.
    static void Restore(JigsawView& jigsawView);
};
