/*
 * Turns analytics reports into cloud SDK calls, converting each event's parameters one by one on
 * the way. Start joins the service to Analytics once and does not try again, so the bridge must
 * already be registered by then.
 */
#include "services/analytics/CloudAnalyticsService.h"

#include "platform/log/Log.h"
#include "services/analytics/Analytics.h"

namespace {

// The kind stored in the parameter picks the SDK type, not the size of the value: a 32-bit 5 is
// sent as the text "5", while a 64-bit 5 is sent as the integer 5. Each branch returns a
// CloudParameter because std::visit needs one result type for every alternative.
CloudParameter Convert(const AnalyticsParameter& parameter)
{
    const QString& name = parameter.Name();
    return std::visit(
        [&name](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int64_t>)
                return CloudParameter::Integer(name, value);
            else if constexpr (std::is_same_v<T, double>)
                return CloudParameter::Floating(name, value);
            else
                return CloudParameter::Text(name, Log::Text(value));
        },
        parameter.Value());
}

} // namespace

void CloudAnalyticsService::Start()
{
    // Collection goes on before the service joins, so the first report passed to it finds
    // collection enabled.
    CloudSdk::Instance().SetCollectionEnabled(true);
    Analytics::AddService(this);
}

void CloudAnalyticsService::LogScreen(const QString& screenName)
{
    CloudSdk::Instance().SetCurrentScreen(screenName, QString());
}

void CloudAnalyticsService::LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters)
{
    CloudSdk::Instance().LogEvent(eventName, ConvertParameters(parameters));
}

std::vector<CloudParameter> CloudAnalyticsService::ConvertParameters(const std::vector<AnalyticsParameter>& parameters)
{
    std::vector<CloudParameter> out;
    out.reserve(parameters.size());
    for (const AnalyticsParameter& parameter : parameters)
        out.push_back(Convert(parameter));
    return out;
}

std::vector<CloudParameter> CloudAnalyticsService::ConvertParameters(const std::vector<AnalyticsParameter>* parameters)
{
    return parameters ? ConvertParameters(*parameters) : std::vector<CloudParameter>{};
}
