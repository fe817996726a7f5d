#pragma once

#include "platform/component/Component.h"
#include "services/ads/RewardedRequest.h"

#include <QString>

// An ad network under the mediation. This base always reports itself ready
// and shows nothing.
class BaseNetwork : public Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    virtual void Initialize() {}
    virtual void GDPRConsent() {}
    virtual bool InterstitialReady() { return true; }
    virtual void Interstitial(const QString& placement) { (void)placement; }
    virtual bool RewardedReady() { return true; }
    virtual void Rewarded(RewardedRequestPtr request) { (void)request; }
};
