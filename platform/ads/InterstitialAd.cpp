/*
 * Runs one interstitial through the SDK: LoadAd stores the answered ad, Show presents it, and
 * listeners are told through Raise. The loaded_ flag links the steps: a delivered load sets it,
 * while a successful Show or Destroy clears it. SDK callbacks hold only weak references, but an
 * event already queued keeps its ad alive until it has run.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/HouseAdsSdk.h"

std::shared_ptr<InterstitialAd> InterstitialAd::Make(const QString& adUnitId)
{
    // The constructor is private, so make_shared could not reach it. Shared ownership is required
    // because Raise calls shared_from_this.
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId));
}

InterstitialAd::InterstitialAd(QString adUnitId)
    : adUnitId_(std::move(adUnitId))
{}

void InterstitialAd::Subscribe(Events events)
{
    auto listeners = std::make_shared<const Events>(std::move(events));
    const std::lock_guard guard(lock_);
    events_ = std::move(listeners);
}

std::shared_ptr<const InterstitialAd::Events> InterstitialAd::Listeners() const
{
    const std::lock_guard guard(lock_);
    return events_;
}

void InterstitialAd::LoadAd(const AdRequest&)
{
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    HouseAdsSdk::Instance().Load(adUnitId_, [self](std::optional<HouseAd> ad, const QString& error) {
        const std::shared_ptr<InterstitialAd> target = self.lock();
        if (!target)
            return;
        if (!ad) {
            target->Raise([error](const Events& events) {
                if (events.failedToLoad)
                    events.failedToLoad(error);
            });
            return;
        }
        target->ad_ = std::move(*ad);
        // Setting loaded_ inside the raised event means ad_ is stored first, and an ad destroyed
        // before delivery never becomes loaded.
        target->Raise([target](const Events& events) {
            target->loaded_ = true;
            if (events.loaded)
                events.loaded();
        });
    });
}

void InterstitialAd::Show()
{
    if (!loaded_ || destroyed_)
        return;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    const bool shown = HouseAdsSdk::Instance().Present(ad_, false, [self](bool) {
        if (const std::shared_ptr<InterstitialAd> ad = self.lock())
            ad->Raise([](const Events& events) {
                if (events.closed)
                    events.closed();
            });
    });
    if (!shown)
        return;
    // Cleared only once Present has accepted the ad, so a refused Show leaves it loaded for
    // another try.
    loaded_ = false;
    Raise([](const Events& events) {
        if (events.opening)
            events.opening();
    });
}

void InterstitialAd::Destroy()
{
    destroyed_ = true;
    loaded_ = false;
}

void InterstitialAd::Raise(std::function<void(const Events&)> event)
{
    std::shared_ptr<InterstitialAd> self = shared_from_this();
    HouseAdsSdk::Instance().Raise([self, event] {
        if (self->destroyed_)
            return;
        // The listeners are picked when the event runs, and lock_ is free again before the call,
        // so a listener may itself call Subscribe.
        const std::shared_ptr<const Events> listeners = self->Listeners();
        event(*listeners);
    });
}
