#pragma once

#include "jigsaw/model/JigsawModel.h"
#include "jigsaw/records/PieceSave.h"
#include "platform/json/Positions.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

// A game in progress as its own file holds it: where every piece is. Every
// piece appears once, on the board, in the tray, or in a free-area group.
struct PuzzleSave {
    // The play screen's own model object (shared, not copied); none when a file lacks it.
    std::shared_ptr<JigsawModel> model;
    std::vector<Vector2Int> sortZone; // tray pieces, in tray order
    std::vector<Vector2Int> boardZone; // board pieces, in the board's list order
    std::vector<PieceSave> freeZone; // one entry per group root in the free area, in its list order
    // A rotating game's quarter turns clockwise (0 to 3) of every piece in grid
    // order; empty, and not written, for a game without rotation.
    std::vector<std::int32_t> turns;

    static auto Fields()
    {
        return std::tuple{Field("model", &PuzzleSave::model), Field("sortZone", &PuzzleSave::sortZone),
            Field("boardZone", &PuzzleSave::boardZone), Field("freeZone", &PuzzleSave::freeZone),
            Field("turns", &PuzzleSave::turns, Written::WhenSet)};
    }
};
