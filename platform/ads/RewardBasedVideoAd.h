#pragma once

#include "platform/ads/HouseAd.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

// The house-ads network's rewarded video: one instance shared by the whole
// app, loaded again after each showing. Watched to its end it raises rewarded,
// then closed; closed early, only closed. Its events come on the SDK's thread.
class RewardBasedVideoAd {
public:
    struct Events {
        std::function<void()> loaded;
        std::function<void(const QString& error)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> started;
        std::function<void(const AdReward& reward)> rewarded;
        std::function<void()> closed;
        std::function<void()> leavingApplication;
    };

    static RewardBasedVideoAd& Instance();

    // Any thread; replaces the listeners (an event already raised reaches the old ones).
    void Subscribe(Events events);
    // Main thread.
    void LoadAd(const AdRequest& request, const QString& adUnitId);
    // Any thread.
    bool IsLoaded() const { return loaded_; }
    // Main thread. Nothing unless loaded.
    void Show();

private:
    RewardBasedVideoAd() = default;
    void Raise(std::function<void(const Events&)> event);

    HouseAd ad_;
    // Counts loads, so that the answer to a load overtaken by a newer one is dropped.
    int load_ = 0;
    std::atomic<bool> loaded_ = false;
    std::mutex lock_;
    std::shared_ptr<const Events> events_ = std::make_shared<Events>();
};
