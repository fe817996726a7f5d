#pragma once

#include "services/analytics/AnalyticsParameter.h"

#include <QString>

#include <vector>

class IAnalyticsService;

// Where game code reports analytics. It keeps nothing: every call looks up the
// AnalyticsBridge through Ref and hands the report on. Before the bridge has
// woken a call only logs the failed lookup; the report is lost.
class Analytics {
public:
    static void AddService(IAnalyticsService* service);
    static void LogScreen(const QString& screenName);
    static void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters = {});
};
