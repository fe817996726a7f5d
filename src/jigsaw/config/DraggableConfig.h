#pragma once

#include "database/records/AssetRecordData.h"
#include "platform/tween/Ease.h"

#include <tuple>

// How a picked-up piece rises above the finger.
class DraggableConfig : public AssetOf<DraggableConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "DraggableConfig"};
    static auto Fields()
    {
        return std::tuple{
            Field("offsetTime", &DraggableConfig::offsetTime), Field("offsetEase", &DraggableConfig::offsetEase)};
    }

    float offsetTime = 0.2f; // seconds of the lift
    Ease offsetEase = Ease::InCirc; // written as its integer
};
