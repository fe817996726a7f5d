#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <cstdint>
#include <tuple>

// One game: which picture, which cut, whether its pieces turn, and how long it
// has been played. The save file stores it unchanged, so the field order and
// names are part of that file.
struct JigsawModel {
    QString puzzle; // catalogue id of the picture
    QString pattern; // key of the cut pattern (a PatternConfig's asset name)
    std::int32_t number = 0; // pieces per side, copied from the pattern at game start
    std::int32_t seed = 0; // 100 for every new game; kept in the save, read by nothing
    float timeSec = 0.0f; // seconds played so far
    // Pieces leave the tray turned and a tap turns them; written only when set,
    // so a game without it keeps the file form it always had.
    bool rotate = false;

    static auto Fields()
    {
        return std::tuple{Field("puzzle", &JigsawModel::puzzle), Field("pattern", &JigsawModel::pattern),
            Field("number", &JigsawModel::number), Field("seed", &JigsawModel::seed),
            Field("timeSec", &JigsawModel::timeSec), Field("rotate", &JigsawModel::rotate, Written::WhenSet)};
    }
};
