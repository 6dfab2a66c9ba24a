// AdsManager: the game's advertising manager on the first ad network. It keeps the top banner and
// the rectangle banner, rotates interstitial units, keeps one rewarded video, and pays the reward
// kinds a watched video was asked for; when the first network has nothing ready it asks for more
// and shows the second network's ad instead (VideoAdsManager). It survives scene loads; the
// network's events reach it on the main thread.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdk {
class PrimaryBannerView;
class PrimaryInterstitialAd;
class PrimaryRewardedAd;
} // namespace sdk

class CoinManager;
class DiamondManager;

// What a rewarded video watched to the end paid for. The ad manager pays the coins and the diamond
// into the wallets itself; a skip or a double reward is the mission's to pay, and is reported only
// while the run it was asked in (`run`) lives.
struct RewardOutcome {
    bool coins = false;
    bool diamond = false;
    bool skip = false;
    bool doubled = false;
    engine::Object* run = nullptr;
};

class AdsManager final : public engine::Behaviour {
    KES_COMPONENT(AdsManager, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The live manager.
    static inline engine::Ref<AdsManager> Instence;
    // The mission run in progress, which a skip or double-reward request belongs to (the run
    // registers itself; it reads as null once the run has gone).
    static inline engine::Ref<engine::Object> currentRun;

    // Raised by Reward once the wallets are paid, for whoever acts on the outcome (class-wide, so a
    // run can subscribe whether or not the manager is up yet).
    static inline engine::Event<const RewardOutcome&> RewardPaid;

    // Pending reward kinds, cleared only when paid.
    bool coins = false;
    bool daimond = false;
    bool isSkip = false;
    bool isdouble = false;

    // Scene settings.
    std::string bannerID1;
    std::string bannerID2;
    std::vector<std::string> fullscreenadID;
    std::string rewardedID;

    // Index into fullscreenadID of the next interstitial request.
    int32_t AdsIdnum = 0;

    std::shared_ptr<sdk::PrimaryBannerView> bannerview1;
    std::shared_ptr<sdk::PrimaryBannerView> bannerview2;
    std::shared_ptr<sdk::PrimaryInterstitialAd> FullScreenAD;
    std::shared_ptr<sdk::PrimaryRewardedAd> rewardedVideoAd;

    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void RequestBanner();
    void RequestRectangleBanner();
    void ShowBanner();
    void HideBanner();
    void ShowBannerRactanguler();
    void HideBannerRactangular();
    void ChangebannerPosition(int pos);
    void ChangeRactangularbannerPosition(int pos);
    void RequestFullScreen();
    void ShowInterstitialAd();
    void ShowInterstitialAdDirect();
    void RequestRewarded();
    void ShowRewardedAD();
    void GetGold();
    void GetDaimond();
    void SkipMission();
    void DoubleRewards();
    void Reward();
    void DestroyBanners();

    // The rewarded video's events, handed to the main thread.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(std::string message);
    void HandleUserEarnedReward(double amount, std::string type);
    void HandleRewardedAdClosed();
    // An interstitial's closed event.
    void HandleOnAdClosed();

private:
    void BindInterstitial();
    // The mission a skip or double request was made in; the request goes when that run does.
    engine::Ref<engine::Object> requestRun_;
};
