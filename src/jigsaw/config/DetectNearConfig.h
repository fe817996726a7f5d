#pragma once

#include "database/records/AssetRecordData.h"
#include "platform/json/Positions.h"

#include <tuple>
#include <vector>

// Tolerances of the place and link rules.
class DetectNearConfig : public AssetOf<DetectNearConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "DetectNearConfig"};
    static auto Fields()
    {
        return std::tuple{Field("nears", &DetectNearConfig::nears),
            Field("placePieceBufferSize", &DetectNearConfig::placePieceBufferSize)};
    }

    std::vector<Vector2Int> nears; // grid offsets a dropped group tries, in order, to find a link
    float placePieceBufferSize = 20.0f; // view units on each axis, for placing and for linking
};
