/*
 * Picks an ad network for each request by walking the list in order and taking the first that
 * reports an ad ready. Interstitials are also held back by a counter per placement and by the
 * placement's settings, while rewarded videos depend on readiness alone and start a frame later
 * through a routine. Start must have run before others can find this object through Ref.
 */
#include "services/ads/Mediation.h"

#include "framework/registry/Ref.h"
#include "platform/log/Log.h"
#include "services/ads/MediationConfig.h"

void Mediation::Start()
{
    Initialize();
}

void Mediation::Initialize()
{
    for (BaseNetwork* network : networks_) {
        if (network)
            network->Initialize();
    }
    // Registered last, so whoever finds the mediation through Ref finds its networks already
    // initialised.
    Ref::Set(this);
}

BaseNetwork* Mediation::FirstInterstitialReady() const
{
    for (BaseNetwork* network : networks_) {
        if (network && network->InterstitialReady())
            return network;
    }
    return nullptr;
}

BaseNetwork* Mediation::FirstRewardedReady() const
{
    for (BaseNetwork* network : networks_) {
        if (network && network->RewardedReady())
            return network;
    }
    return nullptr;
}

bool Mediation::InterstitialReady() const
{
    return FirstInterstitialReady() != nullptr;
}

bool Mediation::RewardedReady() const
{
    return FirstRewardedReady() != nullptr;
}

void Mediation::Interstitial(const QString& placement)
{
    // Counted before any check, so requests made while no ad is ready, or for a disabled
    // placement, count too. The reference points into the hash: nothing may be inserted there
    // until the counter is reset below.
    std::int32_t& counter = intervalPlacements_[placement];
    ++counter;
    if (!InterstitialReady()) {
        Log::Info(u"Ads not ready");
        return;
    }
    const MediationConfig* config = MediationConfig::Current();
    if (!config)
        return;
    const MediationPlacement* setting = config->FindPlacement(placement);
    if (!setting) {
        Log::Error(QString(QStringLiteral("Placement ") + placement + QStringLiteral(" not found in setting")));
        return;
    }
    if (!setting->enable) {
        Log::Info(u"Placement {0} disable setting", placement);
        return;
    }
    // With an interval of 3, requests 1 and 2 stop here and the third shows. If no ad was ready at
    // the third, the counter stays at 3 and the fourth request shows instead. An interval of 0 or
    // 1 lets every request through.
    if (counter < setting->interval)
        return;
    counter = 0;
    if (BaseNetwork* network = FirstInterstitialReady())
        network->Interstitial(placement);
}

RewardedRequestPtr Mediation::Rewarded()
{
    auto request = std::make_shared<RewardedRequest>();
    StartRoutine(RoutineRewarded(request));
    return request;
}

Routine Mediation::RoutineRewarded(RewardedRequestPtr request)
{
    BaseNetwork* network = FirstRewardedReady();
    if (!network)
        co_return;
    // The frame's wait gives the caller time to set its callbacks on the returned request. The
    // network may be destroyed meanwhile, in which case the request is dropped and neither
    // callback runs.
    QPointer<BaseNetwork> alive = network;
    const NextFrame frame;
    co_await frame;
    if (alive)
        alive->Rewarded(request);
}
