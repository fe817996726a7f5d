/*
 * Keeps ads loaded and passes their outcome to the game. Initialize hands the SDK a presenter that
 * opens the ad view, then subscribes to events and starts the first loads. SDK events go through
 * QueueOnMainThread into Update, where each reaction runs and uses After to schedule the next
 * load. The lock guards only the incoming queue; the remaining state belongs to the main thread.
 */
#include "services/ads/AdSdkNetwork.h"

#include "framework/runner/RunnerHelpers.h"
#include "platform/ads/HouseAdsSdk.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"
#include "platform/log/Log.h"
#include "requests/AssetLocation.h"
#include "services/ads/AdCover.h"
#include "services/ads/HouseAdArgument.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/MediationConfig.h"
#include "views/core/Views.h"

#include <QUrl>

namespace {

// Delays in seconds, passed to After.
constexpr float kReloadAfterFailure = 2.0f;
constexpr float kReloadAfterClose = 0.5f;
constexpr float kReloadRewarded = 2.0f;

} // namespace

AdSdkNetwork::~AdSdkNetwork()
{
    // No event raised from here on may reach a network that has gone.
    if (rewardedVideo)
        rewardedVideo->Subscribe({});
    if (interstitial)
        interstitial->Destroy();
    // Comes last because the handlers capture `this`: events must be cut off first, or a new one
    // could start after the wait.
    HouseAdsSdk::Instance().WaitForEvents();
}

void AdSdkNetwork::Initialize()
{
    HouseAdsSdk& sdk = HouseAdsSdk::Instance();
    sdk.SetAppPauseOnAd(true);
    const AdCover cover(coverView_, coverGroups_);
    // The presenter keeps its own copy of the cover rule, and passes null because the ad has no
    // view yet to leave out.
    auto presenter = [cover](const HouseAd& ad, bool rewarded, std::function<void(bool)> finished) {
        if (!cover.Allows(nullptr)) {
            Log::Info(u"An ad may not cover {0}", AdCover::TopView(nullptr));
            return false;
        }
        Views::AddView<HouseAdView>(std::make_shared<HouseAdArgument>(ad, rewarded, cover, std::move(finished)));
        return true;
    };
    sdk.Initialize(QUrl(AssetLocation::GetRemoteUrl(listing_)), std::move(presenter), [] {});
    // Must come before RequestRewardedVideo, which returns at once while `rewardedVideo` is null.
    SubscribeRewardedVideo();
    RequestInterstitial();
    RequestRewardedVideo();
}

void AdSdkNetwork::SubscribeRewardedVideo()
{
    rewardedVideo = &RewardBasedVideoAd::Instance();
    RewardBasedVideoAd::Events events;
    events.failedToLoad = [this](const QString&) {
        QueueOnMainThread([this] { After(kReloadAfterFailure, [this] { RequestRewardedVideo(); }); });
    };
    events.rewarded = [this](const AdReward&) {
        QueueOnMainThread([this] {
            // Emptying the slot before the call means a request is answered once: if this runs
            // before the closed reaction, OnReward is called and OnClose is not. It also keeps a
            // new request made inside the callback from being wiped.
            if (const RewardedRequestPtr request = std::exchange(currentRewarded, nullptr); request && request->OnReward)
                request->OnReward();
            After(kReloadRewarded, [this] { RequestRewardedVideo(); });
        });
    };
    events.closed = [this] {
        QueueOnMainThread([this] {
            if (const RewardedRequestPtr request = std::exchange(currentRewarded, nullptr); request && request->OnClose)
                request->OnClose();
            After(kReloadRewarded, [this] { RequestRewardedVideo(); });
        });
    };
    rewardedVideo->Subscribe(std::move(events));
}

void AdSdkNetwork::RequestInterstitial()
{
    if (interstitial)
        interstitial->Destroy();
    interstitial.reset();
    // Without a config the slot stays empty and InterstitialReady returns false.
    const MediationConfig* config = MediationConfig::Current();
    if (!config)
        return;
    interstitial = InterstitialAd::Make(config->adSdkConfig.adunitInterstitial);
    InterstitialAd::Events events;
    events.failedToLoad = [this](const QString&) {
        QueueOnMainThread([this] { After(kReloadAfterFailure, [this] { RequestInterstitial(); }); });
    };
    events.closed = [this] {
        QueueOnMainThread([this] { After(kReloadAfterClose, [this] { RequestInterstitial(); }); });
    };
    // Subscribed before loading, so a failure raised during the load finds its handler.
    interstitial->Subscribe(std::move(events));
    interstitial->LoadAd(AdRequest{});
    Log::Info(u"Load interstitial {0}", config->adSdkConfig.adunitInterstitial);
}

void AdSdkNetwork::RequestRewardedVideo()
{
    const MediationConfig* config = MediationConfig::Current();
    if (!config || !rewardedVideo)
        return;
    rewardedVideo->LoadAd(AdRequest{}, config->adSdkConfig.adunitRewarded);
}

bool AdSdkNetwork::InterstitialReady()
{
    return interstitial && interstitial->IsLoaded();
}

void AdSdkNetwork::Interstitial(const QString&)
{
    if (InterstitialReady())
        interstitial->Show();
}

bool AdSdkNetwork::RewardedReady()
{
    return rewardedVideo && rewardedVideo->IsLoaded();
}

void AdSdkNetwork::Rewarded(RewardedRequestPtr request)
{
    // With no video loaded the request is dropped and neither callback runs, so callers should ask
    // RewardedReady first.
    if (!RewardedReady())
        return;
    // Stored before Show, so the events that follow find it.
    currentRewarded = std::move(request);
    rewardedVideo->Show();
}

void AdSdkNetwork::QueueOnMainThread(Action action)
{
    const std::lock_guard guard(queueLock);
    queueOnMainThead.push_back(std::move(action));
}

void AdSdkNetwork::Update()
{
    {
        // The lock ends with this block: an action that calls QueueOnMainThread would otherwise
        // lock the same mutex twice. What it queues waits for the next Update, so the vector being
        // looped over does not change.
        const std::lock_guard guard(queueLock);
        updateQueues.insert(updateQueues.end(), std::make_move_iterator(queueOnMainThead.begin()),
            std::make_move_iterator(queueOnMainThead.end()));
        queueOnMainThead.clear();
    }
    if (updateQueues.empty())
        return;
    for (const Action& action : updateQueues) {
        if (action)
            action();
    }
    updateQueues.clear();
}

void AdSdkNetwork::After(float seconds, Action action)
{
    CallAfter(this, std::move(action), seconds);
}
