/*
 * Pairs two ad unit strings with the field names reflection knows them by; another member needs
 * its own Field entry.
 */
#pragma once

#include "platform/json/Reflection.h"

#include <QString>

#include <tuple>

// The ad network's ad units.
struct AdSdkConfig {
    static auto Fields()
    {
        return std::tuple{Field("adunitRewarded", &AdSdkConfig::adunitRewarded),
            Field("adunitInterstitial", &AdSdkConfig::adunitInterstitial)};
    }

    QString adunitRewarded;
    QString adunitInterstitial;
};
