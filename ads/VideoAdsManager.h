// VideoAdsManager: drives the second ad network, the fallback of AdsManager: it initialises the
// network on its first frame, shows its interstitial and rewarded placements when asked, stops the
// game's time while one of its ads is on screen, and reports a rewarded video watched to the end,
// which AdsManager.Reward pays. The network's answers reach it on the main thread.
#pragma once

#include "ads/VideoAdsListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "sdk/ads/FallbackAdListeners.h"

#include <memory>
#include <string>

class VideoAdsListenerBridge;

class VideoAdsManager final : public engine::Behaviour, public VideoAdsListener {
    KES_COMPONENT(VideoAdsManager, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The last manager created.
    static inline engine::Ref<VideoAdsManager> Instance;
    // Raised when a rewarded video was watched to the end; the live ad manager pays it.
    static inline engine::Event<> RewardEarned;

    // Set by the ad manager on its own object when that one is a copy on its way out (a reloaded
    // menu's): this copy then starts nothing.
    bool discardedCopy = false;

    // Scene settings.
    std::string _androidGameId;
    std::string _iOSGameId;
    bool testAds = false;
    std::string bannerPlacement = "banner";
    std::string videoPlacement = "Interstitial_Android";
    std::string rewardedVideoPlacement = "Rewarded_Android";

    // The identifier chosen at initialisation.
    std::string _gameId;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitVideoAds();
    void ShowVideoInterstitial();
    void ShowVideoRewarded();
    void LoadVideoInterstitial();
    void LoadRewardedAd();
    void LoadBannerAd();
    // The rewarded video asked for is no longer wanted (the run its request belonged to has
    // ended): one still being fetched is not shown when it arrives.
    void WithdrawRewarded();
    bool rewardedWanted() const { return rewardedWanted_; }
    void OnBannerLoaded();
    void OnBannerError(std::string message);
    void RewardGiven();

    // The network's listener callbacks, on the main thread.
    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::FallbackInitializationError error, std::string message) override;
    void OnVideoAdLoaded(std::string placementId) override;
    void OnVideoAdFailedToLoad(std::string placementId, sdk::FallbackLoadError error,
                               std::string message) override;
    void OnVideoShowFailure(std::string placementId, sdk::FallbackShowError error,
                            std::string message) override;
    void OnVideoShowStart(std::string placementId) override;
    void OnVideoShowClick(std::string placementId) override;
    void OnVideoShowComplete(std::string placementId, sdk::FallbackShowCompletionState state) override;

private:
    std::shared_ptr<VideoAdsListenerBridge> listener();
    std::shared_ptr<VideoAdsListenerBridge> bridge_;
    // A rewarded video asked for before it was loaded: shown when its load completes.
    bool rewardedWanted_ = false;
    // The time scale in force when this network's ad opened, given back when it completes.
    float scaleBeforeAd_ = 1.0f;
};
