#pragma once

#include "services/analytics/AnalyticsParameter.h"

#include <QString>

#include <vector>

// Something that receives every analytics report of the game.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    // The player now sees the screen `screenName`.
    virtual void LogScreen(const QString& screenName) = 0;
    // Something happened; `parameters` may be empty.
    virtual void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters) = 0;
};
