#pragma once

#include "platform/ads/HouseAd.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// One interstitial of the house-ads network: made for an ad unit, loaded once,
// shown once, then destroyed. Its events come on the SDK's thread.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const QString& error)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
        std::function<void()> leavingApplication;
    };

    static std::shared_ptr<InterstitialAd> Make(const QString& adUnitId);

    // Any thread; replaces the listeners (an event already raised reaches the old ones).
    void Subscribe(Events events);
    // Main thread.
    void LoadAd(const AdRequest& request);
    // Any thread.
    bool IsLoaded() const { return loaded_; }
    // Main thread. Nothing unless loaded; the ad shows once.
    void Show();
    // Main thread. No event of this ad is raised from now on.
    void Destroy();

private:
    explicit InterstitialAd(QString adUnitId);
    std::shared_ptr<const Events> Listeners() const;
    // Raises on the SDK's thread, unless the ad has been destroyed by then.
    void Raise(std::function<void(const Events&)> event);

    QString adUnitId_;
    HouseAd ad_;
    std::atomic<bool> loaded_ = false;
    std::atomic<bool> destroyed_ = false;
    mutable std::mutex lock_;
    std::shared_ptr<const Events> events_ = std::make_shared<Events>();
};
