#pragma once

#include "jigsaw/model/JigsawModel.h"
#include "platform/json/Positions.h"

// Small board helpers shared by the zones, the drop rules and the header.
class JigsawExtension {
public:
    // True when p is a cell of the model's grid: 0 <= x < number and 0 <= y < number.
    static bool IsVailPosition(const JigsawModel& model, Vector2Int p);

    // Progress 0..1: pieces on the board / (number x number). A model without
    // pieces (number <= 0) reports 0 rather than a division by zero.
    static float PercentProcessing(const JigsawModel& model, int piecesOnBoard);

    // A short device vibration, only when the player's JigsawData has `vibrate`
    // set; nothing when it is off or the record is not loaded.
    static void Vibrate();
};
