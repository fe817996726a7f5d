#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <cstdint>
#include <tuple>

// A named place in the game where an interstitial may appear.
struct MediationPlacement {
    static auto Fields()
    {
        return std::tuple{Field("placement", &MediationPlacement::placement),
            Field("enable", &MediationPlacement::enable), Field("interval", &MediationPlacement::interval)};
    }

    QString placement;
    bool enable = false;
    // How many requests at this placement it takes before one shows.
    std::int32_t interval = 0;
};
