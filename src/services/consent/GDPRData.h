#pragma once

#include "database/records/AssetRecordData.h"

#include <tuple>

// Whether the player has consented to the game's data collection on this device.
class GDPRData : public AssetOf<GDPRData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "GDPRData"};
    static auto Fields() { return std::tuple{Field("accepted", &GDPRData::accepted)}; }

    bool accepted = false;

    // Records the consent and saves.
    void Accept();
};
