#pragma once

#include "database/records/AssetRecordData.h"

#include <tuple>

// How far the play area zooms, how fast the wheel turns it and what counts as a double tap.
class ZoomConfig : public AssetOf<ZoomConfig, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "ZoomConfig"};
    static auto Fields()
    {
        return std::tuple{Field("minZoom", &ZoomConfig::minZoom), Field("maxZoom", &ZoomConfig::maxZoom),
            Field("wheelStep", &ZoomConfig::wheelStep), Field("doubleTapTime", &ZoomConfig::doubleTapTime),
            Field("doubleTapDistance", &ZoomConfig::doubleTapDistance)};
    }

    float minZoom = 0.5f; // below 1 the whole play area shows with room around it
    float maxZoom = 4.0f;
    float wheelStep = 1.25f; // zoom factor of one wheel notch
    float doubleTapTime = 0.3f; // seconds from the first tap's release to the second's
    float doubleTapDistance = 40.0f; // world units between the two taps
};
