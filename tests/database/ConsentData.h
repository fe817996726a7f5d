#pragma once

#include "database/records/AssetRecordData.h"

#include <tuple>

// A consent-like user record with one member: the smallest record file there is.
class ConsentData : public AssetOf<ConsentData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Meridian", "GDPRData"};
    static auto Fields() { return std::tuple{Field("accepted", &ConsentData::accepted)}; }

    bool accepted = false;
};
