#pragma once

#include "platform/ads/HouseAd.h"
#include "services/ads/AdCover.h"
#include "views/core/ViewArgument.h"

#include <functional>
#include <memory>

// What the ad view shows, where it may show, and whom it tells when it closes
// (whether the ad was watched to its end).
struct HouseAdArgument : ViewArgument {
    HouseAdArgument(HouseAd ad, bool rewarded, AdCover cover, std::function<void(bool)> finished)
        : ad(std::move(ad))
        , rewarded(rewarded)
        , cover(std::move(cover))
        , finished(std::move(finished))
    {}

    HouseAd ad;
    bool rewarded = false;
    AdCover cover;
    std::function<void(bool)> finished;
};
