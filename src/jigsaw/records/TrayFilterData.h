#pragma once

#include "database/records/AssetRecordData.h"

#include <tuple>

// The player's choice of what the tray shows: every piece, or only the edge
// pieces. A preference of the device that carries over to every game; kept
// apart from the game record and the saves, whose file forms are fixed.
class TrayFilterData : public AssetOf<TrayFilterData, AssetRecordData> {
public:
    static constexpr AssetTypeName kTypeName{"Jigsaw", "TrayFilterData"};
    static auto Fields() { return std::tuple{Field("edgesOnly", &TrayFilterData::edgesOnly)}; }

    bool edgesOnly = false;
};
