/*
 * Forwards each call to the bridge registered in Ref at that moment. A service offered before the
 * bridge has woken is dropped just as a report is, so AddService must come after the bridge's
 * Awake.
 */
#include "services/analytics/Analytics.h"

#include "framework/registry/Ref.h"
#include "services/analytics/AnalyticsBridge.h"

void Analytics::AddService(IAnalyticsService* service)
{
    if (auto* bridge = Ref::Find<AnalyticsBridge>())
        bridge->AddService(service);
}

void Analytics::LogScreen(const QString& screenName)
{
    if (auto* bridge = Ref::Find<AnalyticsBridge>())
        bridge->LogScreen(screenName);
}

void Analytics::LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters)
{
    if (auto* bridge = Ref::Find<AnalyticsBridge>())
        bridge->LogEvent(eventName, parameters);
}
