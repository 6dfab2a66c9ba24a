// AdsManager: the game's advertising manager on the first ad network. It keeps the top banner and
// the rectangle banner, rotates interstitial units, keeps one rewarded video, and pays the reward
// kinds a watched video was asked for; when the first network has nothing ready it asks for more
// and shows the second network's ad instead (VideoAdsManager). It survives scene loads; the
// network's events reach it on the main thread.
#pragma once

#include "engine/core/Behaviour.h"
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
class GamePlay;

class AdsManager final : public engine::Behaviour {
    KES_COMPONENT(AdsManager, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // The live manager.
    static inline engine::Ref<AdsManager> Instence;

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
    engine::Ref<GamePlay> requestMission_;
};
