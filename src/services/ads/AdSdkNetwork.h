#pragma once

#include "services/ads/BaseNetwork.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class InterstitialAd;
class RewardBasedVideoAd;

// The network over the house-ads SDK. It keeps one interstitial and the
// rewarded video loading or loaded at all times, loading again after every
// close or failure. The SDK raises its events on a thread of its own; each
// reaction is queued here under a lock and run on the main thread in the next
// frame, never under the lock.
class AdSdkNetwork : public BaseNetwork {
    Q_OBJECT
    QML_ELEMENT
    // Content URI of the house ads' listing on the content server.
    Q_PROPERTY(QString listing MEMBER listing_ FINAL)
    // The one view an ad may cover.
    Q_PROPERTY(QString coverView MEMBER coverView_ FINAL)
    // The view groups an ad may lie over besides that view.
    Q_PROPERTY(QStringList coverGroups MEMBER coverGroups_ FINAL)

public:
    using Action = std::function<void()>;

    using BaseNetwork::BaseNetwork;
    ~AdSdkNetwork() override;

    void Initialize() override;
    bool InterstitialReady() override;
    void Interstitial(const QString& placement) override;
    bool RewardedReady() override;
    void Rewarded(RewardedRequestPtr request) override;

    // Any thread.
    void QueueOnMainThread(Action action);
    const RewardedRequestPtr& CurrentRewarded() const { return currentRewarded; }

protected:
    void Update() override;

private:
    void RequestInterstitial();
    void RequestRewardedVideo();
    void SubscribeRewardedVideo();
    // Runs `action` on this network's own routine after `seconds` of game time.
    void After(float seconds, Action action);

    QString listing_;
    QString coverView_;
    QStringList coverGroups_;
    std::shared_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardedVideo = nullptr;
    RewardedRequestPtr currentRewarded;
    std::mutex queueLock;
    std::vector<Action> queueOnMainThead;
    std::vector<Action> updateQueues;
};
