#pragma once

#include "platform/cloud/CloudSdk.h"
#include "platform/component/Component.h"
#include "services/analytics/IAnalyticsService.h"

#include <vector>

// The analytics service backed by the cloud SDK adapter. When it starts it
// turns collection on and adds itself to Analytics; reports made before that
// do not reach it.
class CloudAnalyticsService : public Component, public IAnalyticsService {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    // Sets the SDK's current screen, with no screen class.
    void LogScreen(const QString& screenName) override;
    void LogEvent(const QString& eventName, const std::vector<AnalyticsParameter>& parameters) override;

    // One SDK parameter per parameter, same name and order: a 64-bit integer
    // stays an integer, a double a floating value, and everything else becomes
    // its text: 32-bit integers in decimal ("5"), floats in their shortest
    // round-trip form without a forced fraction ("2.5", "3", "1e-07"), booleans
    // as "True"/"False" (the forms the log writes).
    static std::vector<CloudParameter> ConvertParameters(const std::vector<AnalyticsParameter>& parameters);
    // No array at all is treated as an empty one.
    static std::vector<CloudParameter> ConvertParameters(const std::vector<AnalyticsParameter>* parameters);

protected:
    void Start() override;
};
