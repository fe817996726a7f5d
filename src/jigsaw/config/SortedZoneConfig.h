#pragma once

#include "database/records/AssetRecordData.h"

#include <tuple>

// Timing of the tray and the tests that tell a scroll of the tray from taking a piece.
class SortedZoneConfig : public AssetOf<SortedZoneConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "SortedZoneConfig"};
    static auto Fields()
    {
        return std::tuple{Field("verticalDragAngle", &SortedZoneConfig::verticalDragAngle),
            Field("smoothlyTime", &SortedZoneConfig::smoothlyTime),
            Field("horizontalMagnitude", &SortedZoneConfig::horizontalMagnitude),
            Field("verticalMagnitude", &SortedZoneConfig::verticalMagnitude)};
    }

    float verticalDragAngle = 80.0f; // degrees from horizontal a travel must reach to take a piece
    float smoothlyTime = 0.2f; // seconds of every animated piece move on the board
    float horizontalMagnitude = 0.1f; // world units of travel before a drag may scroll the tray
    float verticalMagnitude = 0.1f; // world units of travel before a drag may take a piece
};
