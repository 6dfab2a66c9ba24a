/*
 * Requests and shows the first network's banners, interstitials and rewarded video, and turns a
 * finished video into a payment. GetGold, GetDaimond, SkipMission and DoubleRewards set a pending
 * flag and then show a video; Reward later reads those flags, pays the wallets and raises
 * RewardPaid for the rest. Both networks end in Reward: the first through HandleUserEarnedReward,
 * the second through VideoAdsManager::RewardEarned. The first network's events pass through
 * OnMain, so their work on the flags and ad objects happens on the main thread. Awake has to come
 * before Start, because Start serves only the manager that Awake registered.
 */
#include "ads/AdsManager.h"

#include "ads/VideoAdsManager.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Format.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Objects.h"
#include "sdk/ads/PrimaryBannerView.h"
#include "sdk/ads/PrimaryInterstitialAd.h"
#include "sdk/ads/PrimaryRewardedAd.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"

using namespace engine;

namespace {

// Runs `call` on the main thread on the manager behind `handle`, if it is still alive: the
// network raises its events on its own thread.
template <class F> void OnMain(Handle handle, F call) {
    MainThread::Post([handle, call = std::move(call)] {
        // The handle is resolved when the posted call runs, not when the event is raised, because
        // the manager can be destroyed in between. The cast is unchecked, so the handle must come
        // from an AdsManager.
        if (auto* manager = static_cast<AdsManager*>(ObjectRegistry::Resolve(handle))) call(*manager);
    });
}

// Callers catch and log here, so a network call that throws does not stop the requests that follow
// it in Start.
void LogRequestFailure(const std::exception& ex) {
    Debug::Log(std::string("Request May occure Eception  ") + ex.what());
}

} // namespace

void AdsManager::RegisterMethods(MethodTable& table) {
    table.Add("RequestBanner", &AdsManager::RequestBanner);
    table.Add("RequestRectangleBanner", &AdsManager::RequestRectangleBanner);
    table.Add("ShowBanner", &AdsManager::ShowBanner);
    table.Add("HideBanner", &AdsManager::HideBanner);
    table.Add("ShowBannerRactanguler", &AdsManager::ShowBannerRactanguler);
    table.Add("HideBannerRactangular", &AdsManager::HideBannerRactangular);
    table.Add("ChangebannerPosition", &AdsManager::ChangebannerPosition);
    table.Add("ChangeRactangularbannerPosition", &AdsManager::ChangeRactangularbannerPosition);
    table.Add("RequestFullScreen", &AdsManager::RequestFullScreen);
    table.Add("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
    table.Add("ShowInterstitialAdDirect", &AdsManager::ShowInterstitialAdDirect);
    table.Add("RequestRewarded", &AdsManager::RequestRewarded);
    table.Add("ShowRewardedAD", &AdsManager::ShowRewardedAD);
    table.Add("GetGold", &AdsManager::GetGold);
    table.Add("GetDaimond", &AdsManager::GetDaimond);
    table.Add("SkipMission", &AdsManager::SkipMission);
    table.Add("DoubleRewards", &AdsManager::DoubleRewards);
    table.Add("Reward", &AdsManager::Reward);
    table.Add("DestroyBanners", &AdsManager::DestroyBanners);
}

void AdsManager::Awake() {
    // The first copy claims Instence and is the one that subscribes, so a video finished on the
    // second network calls Reward once, however many copies later scenes bring.
    if (!Instence) {
        Instence = this;
        DontDestroyOnLoad(gameObject());
        VideoAdsManager::RewardEarned.Subscribe(this, &AdsManager::Reward);
    } else if (Instence.get() != this) {
        // The flag makes VideoAdsManager::Start return early, so the copy does not initialise the
        // second network again.
        if (auto* video = GetComponent<VideoAdsManager>()) video->discardedCopy = true;
        Destroy(gameObject());
        return;
    }
    // These are the wallets found at start-up. Reward looks them up again before it pays and
    // replaces these fields with what it finds.
    coinManager = FindObjectOfType<CoinManager>();
    diamondManager = FindObjectOfType<DiamondManager>();
}

void AdsManager::Start() {
    // A later copy is on its way out; only the first manager serves.
    if (Instence.get() != this) return;
    // 1. The rewarded video and its five events, each handed to the main thread.
    try {
        // This object is created once and loaded again for each new video, so its handlers are
        // attached once. If construction throws, the pointer stays null: RequestRewarded then does
        // nothing and ShowRewardedAD turns to the second network.
        rewardedVideoAd = std::make_shared<sdk::PrimaryRewardedAd>(rewardedID);
        const Handle self = handle();
        rewardedVideoAd->OnAdLoaded.Add(
            [self] { OnMain(self, [](AdsManager& m) { m.HandleRewardedAdLoaded(); }); });
        rewardedVideoAd->OnAdOpening.Add(
            [self] { OnMain(self, [](AdsManager& m) { m.HandleRewardedAdOpening(); }); });
        rewardedVideoAd->OnAdFailedToShow.Add([self](sdk::AdError error) {
            OnMain(self,
                   [message = error.message](AdsManager& m) { m.HandleRewardedAdFailedToShow(message); });
        });
        rewardedVideoAd->OnUserEarnedReward.Add([self](sdk::Reward reward) {
            OnMain(self, [reward](AdsManager& m) { m.HandleUserEarnedReward(reward.Amount, reward.Type); });
        });
        rewardedVideoAd->OnAdClosed.Add(
            [self] { OnMain(self, [](AdsManager& m) { m.HandleRewardedAdClosed(); }); });
    } catch (const std::exception& ex) {
        LogRequestFailure(ex);
    }
    // 2.-5. The first interstitial, both banners (hidden until a screen shows them), the video.
    RequestFullScreen();
    // RequestBanner shows the banner as it creates it, so HideBanner has to come after it; in the
    // other order the banner would be visible from start-up.
    RequestBanner();
    HideBanner();
    RequestRectangleBanner();
    HideBannerRactangular();
    RequestRewarded();
}

void AdsManager::Update() {
    // A skip or double-reward request belongs to the run it was made in: once that run's scene
    // has gone, paying it would skip or pay a mission the player never asked about.
    if ((isSkip || isdouble) && !requestRun_) {
        Debug::Log("Ads: a pending skip or double reward request is dropped: its mission has ended");
        // The two flags share one requestRun_, so they lapse together. A request made while
        // currentRun was null also reads as null here and is dropped on the next Update. Pending
        // coins and diamonds stay, since they belong to no run.
        isSkip = false;
        isdouble = false;
        // Nothing left to pay: a video still on its way for the request is not shown.
        if (!coins && !daimond)
            if (VideoAdsManager* video = VideoAdsManager::Instance.get()) video->WithdrawRewarded();
    }
}

void AdsManager::OnDestroy() {
    VideoAdsManager::RewardEarned.Unsubscribe(this, &AdsManager::Reward);
    // A discarded copy is destroyed while the first manager lives on, so the field is cleared only
    // by the manager it names.
    if (Instence.get() == this) Instence = nullptr;
}

void AdsManager::OnApplicationQuit() {
    CancelInvoke();
    StopAllCoroutines();
    DestroyBanners();
}

// ---------------------------------------------------------------- banners

void AdsManager::RequestBanner() {
    try {
        // The old view is destroyed before its pointer is replaced, so a repeated request does not
        // leave a second banner behind.
        if (bannerview1) bannerview1->Destroy();
        bannerview1 =
            std::make_shared<sdk::PrimaryBannerView>(bannerID1, sdk::AdSize::Banner(), sdk::AdPosition::Top);
        bannerview1->LoadAd(sdk::AdRequest{});
        bannerview1->Show();
    } catch (const std::exception& ex) {
        LogRequestFailure(ex);
    }
}

// Unlike RequestBanner, this does not call Show after loading.
void AdsManager::RequestRectangleBanner() {
    try {
        if (bannerview2) bannerview2->Destroy();
        bannerview2 = std::make_shared<sdk::PrimaryBannerView>(bannerID2, sdk::AdSize::MediumRectangle(),
                                                               sdk::AdPosition::BottomLeft);
        bannerview2->LoadAd(sdk::AdRequest{});
    } catch (const std::exception& ex) {
        LogRequestFailure(ex);
    }
}

void AdsManager::ShowBanner() {
    Debug::Log("Show banner1  May  ");
    if (bannerview1) bannerview1->Show();
}

// Does nothing while no banner has been created, for example when its construction threw.
void AdsManager::HideBanner() {
    if (bannerview1) bannerview1->Hide();
}

void AdsManager::ShowBannerRactanguler() {
    Debug::Log("Show banner2 Bottom May  ");
    if (bannerview2) bannerview2->Show();
}

void AdsManager::HideBannerRactangular() {
    if (bannerview2) bannerview2->Hide();
}

// Positions run from 1 to 6, top row first: 2 is top left and 5 is bottom left. Other numbers
// leave the banner where it is.
void AdsManager::ChangebannerPosition(int pos) {
    if (!bannerview1) return;
    using P = sdk::AdPosition;
    switch (pos) {
    case 1:
        bannerview1->SetPosition(P::Top);
        break;
    case 2:
        bannerview1->SetPosition(P::TopLeft);
        break;
    case 3:
        bannerview1->SetPosition(P::TopRight);
        break;
    case 4:
        bannerview1->SetPosition(P::Bottom);
        break;
    case 5:
        bannerview1->SetPosition(P::BottomLeft);
        break;
    case 6:
        bannerview1->SetPosition(P::BottomRight);
        break;
    default:
        break;
    }
}

// The numbering differs from ChangebannerPosition: here 1 is bottom left and 2 is bottom right,
// and other numbers are ignored.
void AdsManager::ChangeRactangularbannerPosition(int pos) {
    if (!bannerview2) return;
    if (pos == 1)
        bannerview2->SetPosition(sdk::AdPosition::BottomLeft);
    else if (pos == 2)
        bannerview2->SetPosition(sdk::AdPosition::BottomRight);
}

void AdsManager::DestroyBanners() {
    if (bannerview1) bannerview1->Destroy();
    if (bannerview2) bannerview2->Destroy();
}

// ---------------------------------------------------------------- interstitials

void AdsManager::RequestFullScreen() {
    try {
        Debug::Log("request iss Send ==" + std::to_string(AdsIdnum));
        // With an empty unit list at() throws, the failure is logged, and the previous
        // FullScreenAD and the index stay as they were.
        FullScreenAD = std::make_shared<sdk::PrimaryInterstitialAd>(fullscreenadID.at(size_t(AdsIdnum)));
        FullScreenAD->LoadAd(sdk::AdRequest{});
        // The index moves on after LoadAd has returned, so a request that throws retries the same
        // unit next time. With three units the requests use 0, 1, 2 and then 0 again.
        AdsIdnum += 1;
        if (AdsIdnum >= int32_t(fullscreenadID.size())) AdsIdnum = 0;
        BindInterstitial();
    } catch (const std::exception& ex) {
        LogRequestFailure(ex);
    }
}

// Each request builds a new interstitial object, so the closed handler has to be attached again
// each time. Without it HandleOnAdClosed would not run and no new ad would be requested after a
// showing.
void AdsManager::BindInterstitial() {
    const Handle self = handle();
    FullScreenAD->OnAdClosed.Add([self] { OnMain(self, [](AdsManager& m) { m.HandleOnAdClosed(); }); });
}

void AdsManager::ShowInterstitialAd() {
    try {
        Debug::Log("showw fullScreen");
        if (FullScreenAD && FullScreenAD->IsLoaded()) {
            FullScreenAD->Show();
        } else {
            // The new request serves a later call; this call is served by the second network. It
            // also replaces the current ad object, even one still loading, and moves on to the
            // next unit.
            RequestFullScreen();
            if (VideoAdsManager* video = VideoAdsManager::Instance.get()) video->ShowVideoInterstitial();
        }
    } catch (const std::exception& ex) {
        LogRequestFailure(ex);
    }
}

// Differs from ShowInterstitialAd in that it requests nothing when no ad is ready, so a load in
// progress and the unit index are left alone.
void AdsManager::ShowInterstitialAdDirect() {
    try {
        if (FullScreenAD && FullScreenAD->IsLoaded()) {
            FullScreenAD->Show();
        } else if (VideoAdsManager* video = VideoAdsManager::Instance.get()) {
            video->ShowVideoInterstitial();
        }
    } catch (const std::exception& ex) {
        LogRequestFailure(ex);
    }
}

// Closing one interstitial requests the next, which keeps one on its way without a caller asking.
void AdsManager::HandleOnAdClosed() {
    RequestFullScreen();
    Debug::Log("iss request send on cloased");
}

// ---------------------------------------------------------------- rewarded videos

void AdsManager::RequestRewarded() {
    try {
        Debug::Log("request Rewarded");
        if (rewardedVideoAd) rewardedVideoAd->LoadAd(sdk::AdRequest{});
    } catch (const std::exception& ex) {
        LogRequestFailure(ex);
    }
}

void AdsManager::ShowRewardedAD() {
    try {
        Debug::Log("Show rewareded  ");
        if (rewardedVideoAd && rewardedVideoAd->IsLoaded()) {
            rewardedVideoAd->Show();
        } else {
            // Loads the first network's video for a later request while the second network serves
            // this one.
            RequestRewarded();
            if (VideoAdsManager* video = VideoAdsManager::Instance.get()) video->ShowVideoRewarded();
        }
    } catch (const std::exception& ex) {
        Debug::Log(std::string("Rewarded Ad is not loaded") + ex.what());
    }
}

void AdsManager::GetGold() {
    // The flag is set before the video is shown, because Reward pays by flags alone. It is a flag,
    // not a count: two calls before a payment still pay 200 coins once.
    coins = true;
    ShowRewardedAD();
}

void AdsManager::GetDaimond() {
    daimond = true;
    ShowRewardedAD();
}

void AdsManager::SkipMission() {
    isSkip = true;
    // Remembers the run of this request, so that Reward can tell whether it still exists and
    // Update can drop the request once it has gone. A later DoubleRewards call overwrites the same
    // field.
    requestRun_ = currentRun;
    ShowRewardedAD();
}

void AdsManager::DoubleRewards() {
    isdouble = true;
    requestRun_ = currentRun;
    ShowRewardedAD();
}

void AdsManager::Reward() {
    Debug::LogError("iss Reward give");
    // Whatever this video pays commits as one operation.
    PlayerPrefs::Batch payment("rewarded video");
    // Starts with nothing paid; each kind is set below only if it was pending and could be paid.
    RewardOutcome outcome;
    if (coins) {
        // The wallet alive now: one held from an earlier scene may be gone or stale.
        CoinManager* wallet = FindObjectOfType<CoinManager>();
        if (wallet) {
            coinManager = wallet;
            wallet->AddCoin(200);
            // The flag is cleared only after a wallet was found and paid. Without a wallet it
            // stays set, and the next finished video tries again.
            coins = false;
            outcome.coins = true;
        } else {
            Debug::LogWarning("Ads: no coin wallet; the 200 coins stay pending");
        }
    }
    if (daimond) {
        DiamondManager* wallet = FindObjectOfType<DiamondManager>();
        if (wallet) {
            diamondManager = wallet;
            wallet->AddDiamond(1);
            daimond = false;
            outcome.diamond = true;
        } else {
            Debug::LogWarning("Ads: no diamond wallet; the diamond stays pending");
        }
    }
    // The skip and the double reward go to the run they were asked in, if it is still there: it
    // unlocks and starts the next mission, or pays its reward again.
    outcome.run = requestRun_.get();
    // Unlike the coins, a skip is cleared even when it can't be paid: with its run gone there is
    // nothing to retry. The outcome then reports skip as false.
    if (isSkip) {
        isSkip = false;
        outcome.skip = outcome.run != nullptr;
    }
    if (isdouble) {
        isdouble = false;
        outcome.doubled = outcome.run != nullptr;
    }
    // Raised even when nothing was pending, so subscribers must check the fields. It runs before
    // the batch object goes out of scope, so what subscribers do here falls within the same
    // payment. The outcome is a local and its run pointer is not owned, so neither should be kept
    // after the call.
    RewardPaid.Invoke(outcome);
}

void AdsManager::HandleRewardedAdLoaded() {
    Debug::Log("HandleRewardedAdLoaded event received");
}

void AdsManager::HandleRewardedAdOpening() {
    Debug::Log("HandleRewardedAdOpening event received");
}

void AdsManager::HandleRewardedAdFailedToShow(std::string message) {
    try {
        Debug::Log("HandleRewardedAdFailedToShow event received with message: " + message);
    } catch (const std::exception& ex) {
        Debug::Log(std::string("HandleRewardedAdFailedToShow ") + ex.what());
    }
}

// The network's amount and type go to the log only; what is paid depends on the pending flags.
void AdsManager::HandleUserEarnedReward(double amount, std::string type) {
    Debug::Log("HandleRewardedAdRewarded event received for " + FormatFloat(amount) + " " + type);
    Reward();
}

void AdsManager::HandleRewardedAdClosed() {
    Debug::Log("HandleRewardedAdClosed event received");
    // A video that has been shown is used up, so the next is loaded as soon as this one closes.
    RequestRewarded();
}
