#pragma once

#include "database/records/AssetRecordData.h"
#include "platform/tween/Ease.h"

#include <tuple>

// How a tapped piece (or group) of a rotating game turns by a quarter.
class PieceTurnConfig : public AssetOf<PieceTurnConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "PieceTurnConfig"};
    static auto Fields()
    {
        return std::tuple{Field("turnTime", &PieceTurnConfig::turnTime), Field("turnEase", &PieceTurnConfig::turnEase)};
    }

    float turnTime = 0.15f; // seconds of one quarter turn
    Ease turnEase = Ease::OutQuad; // written as its integer
};
