#pragma once

#include "platform/component/Component.h"
#include "services/ads/BaseNetwork.h"
#include "services/ads/RewardedRequest.h"

#include <QHash>
#include <QList>
#include <QQmlListProperty>
#include <QString>

#include <cstdint>

// Decides when an interstitial may show at a named placement, counting how
// often each placement has been asked for, and hands the show to the first
// network with an ad ready; also runs rewarded videos. Lives on a persistent
// object; registers itself in Ref when it starts. Counters live for the run.
class Mediation : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<BaseNetwork> networks READ networksList FINAL)

public:
    using Component::Component;

    // Initialises every network in list order, then registers the mediation.
    void Initialize();
    Q_INVOKABLE bool InterstitialReady() const;
    Q_INVOKABLE bool RewardedReady() const;
    Q_INVOKABLE void Interstitial(const QString& placement);
    // The request at once; the caller sets its callbacks. With no network
    // ready they are never called.
    RewardedRequestPtr Rewarded();

    // Networks listed by a template come first.
    void AddNetwork(BaseNetwork* network) { networks_.append(network); }
    std::int32_t Counter(const QString& placement) const { return intervalPlacements_.value(placement); }

    QQmlListProperty<BaseNetwork> networksList() { return {this, &networks_}; }

protected:
    void Start() override;

private:
    // A value, not a reference: the routine outlives the caller's frame.
    Routine RoutineRewarded(RewardedRequestPtr request);
    BaseNetwork* FirstInterstitialReady() const;
    BaseNetwork* FirstRewardedReady() const;

    QList<BaseNetwork*> networks_;
    QHash<QString, std::int32_t> intervalPlacements_;
};
