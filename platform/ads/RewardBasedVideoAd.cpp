/*
 * Drives the shared rewarded video through repeated rounds of LoadAd and Show, handing listener
 * calls to the SDK through Raise. Each LoadAd takes a new number from load_, and an answer is used
 * only while its number is still the latest. The callbacks capture a plain this, which relies on
 * the instance being a static that lives until the program ends.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include "platform/ads/HouseAdsSdk.h"

RewardBasedVideoAd& RewardBasedVideoAd::Instance()
{
    static RewardBasedVideoAd ad;
    return ad;
}

void RewardBasedVideoAd::Subscribe(Events events)
{
    auto listeners = std::make_shared<const Events>(std::move(events));
    const std::lock_guard guard(lock_);
    events_ = std::move(listeners);
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const QString& adUnitId)
{
    const int load = ++load_;
    loaded_ = false;
    HouseAdsSdk::Instance().Load(adUnitId, [this, load](std::optional<HouseAd> ad, const QString& error) {
        // If load 1 is still pending when load 2 starts, load_ is 2 and the first answer is
        // dropped, failure included, so listeners hear nothing of it.
        if (load != load_)
            return;
        if (!ad) {
            Raise([error](const Events& events) {
                if (events.failedToLoad)
                    events.failedToLoad(error);
            });
            return;
        }
        ad_ = std::move(*ad);
        Raise([this](const Events& events) {
            loaded_ = true;
            if (events.loaded)
                events.loaded();
        });
    });
}

void RewardBasedVideoAd::Show()
{
    if (!loaded_)
        return;
    const bool shown = HouseAdsSdk::Instance().Present(ad_, true, [this](bool watchedToEnd) {
        Raise([watchedToEnd](const Events& events) {
            // Both calls sit in one raised event, which fixes their order: the reward is given
            // before closed is reported.
            if (watchedToEnd && events.rewarded)
                events.rewarded(AdReward{QStringLiteral("coins"), 1});
            if (events.closed)
                events.closed();
        });
    });
    if (!shown)
        return;
    loaded_ = false;
    Raise([](const Events& events) {
        if (events.opening)
            events.opening();
        if (events.started)
            events.started();
    });
}

void RewardBasedVideoAd::Raise(std::function<void(const Events&)> event)
{
    HouseAdsSdk::Instance().Raise([this, event] {
        std::shared_ptr<const Events> listeners;
        {
            // The lock covers only the pointer copy, and the copy keeps this set of listeners
            // alive even if Subscribe replaces it during the call.
            const std::lock_guard guard(lock_);
            listeners = events_;
        }
        event(*listeners);
    });
}
