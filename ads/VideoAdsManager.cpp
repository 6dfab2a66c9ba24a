/*
 * Runs the second ad network: initialises it, loads and shows its videos and banner, and reports a
 * completed rewarded video through RewardEarned. Start leads to Initialize, whose answer loads the
 * first interstitial; a rewarded video is loaded when one is asked for. The network's answers
 * return through the bridge given by listener(). While a video plays, game time is stopped, and it
 * is restored when the show completes. The rewardedWanted_ flag links a request for a video that
 * was not loaded to the later answer that shows it.
 */
#include "ads/VideoAdsManager.h"

#include "ads/VideoAdsListenerBridge.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "sdk/ads/FallbackAdNetwork.h"

using namespace engine;

void VideoAdsManager::RegisterMethods(MethodTable& table) {
    table.Add("InitVideoAds", &VideoAdsManager::InitVideoAds);
    table.Add("ShowVideoInterstitial", &VideoAdsManager::ShowVideoInterstitial);
    table.Add("ShowVideoRewarded", &VideoAdsManager::ShowVideoRewarded);
    table.Add("LoadVideoInterstitial", &VideoAdsManager::LoadVideoInterstitial);
    table.Add("LoadRewardedAd", &VideoAdsManager::LoadRewardedAd);
    table.Add("LoadBannerAd", &VideoAdsManager::LoadBannerAd);
    table.Add("OnBannerLoaded", &VideoAdsManager::OnBannerLoaded);
    table.Add("RewardGiven", &VideoAdsManager::RewardGiven);
}

std::shared_ptr<VideoAdsListenerBridge> VideoAdsManager::listener() {
    // One bridge is made on first use and then shared by the initialise, load and show calls. It
    // carries this manager's handle, so answers come back to the manager that asked.
    if (!bridge_) bridge_ = std::make_shared<VideoAdsListenerBridge>(handle());
    return bridge_;
}

void VideoAdsManager::Awake() {
    // The latest copy takes the field, even one about to be discarded; OnDestroy gives it back to
    // a surviving manager.
    Instance = this;
}

void VideoAdsManager::Start() {
    // A copy that arrives with a reloaded menu sits on the ad manager's object, which removes
    // itself: it starts nothing.
    if (discardedCopy) return;
    try {
        InitVideoAds();
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnDestroy() {
    // The field would otherwise read empty for good when the latest copy goes before an older one.
    if (Instance.get() == this) {
        Instance = nullptr;
        // Managers already being destroyed are passed over, since the field would soon be empty
        // again. If several remain, the last one in the list is kept.
        for (VideoAdsManager* other : FindObjectsOfType<VideoAdsManager>(true))
            if (other != this && !other->isBeingDestroyed()) Instance = other;
    }
}

void VideoAdsManager::InitVideoAds() {
    try {
        // The desktop and Android builds both use the Android identifier; there is no iPhone build.
        _gameId = _androidGameId;
        // The result comes later as OnInitializationComplete or OnInitializationFailed. Until the
        // network reports itself initialised, both show methods do nothing.
        sdk::FallbackAdNetwork::Initialize(_gameId, testAds, listener());
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::ShowVideoInterstitial() {
    try {
        if (sdk::FallbackAdNetwork::isInitialized()) sdk::FallbackAdNetwork::Show(videoPlacement, listener());
    } catch (const std::exception& ex) {
        Debug::Log(std::string("Exception Generated") + ex.what());
    }
}

void VideoAdsManager::ShowVideoRewarded() {
    try {
        if (!sdk::FallbackAdNetwork::isInitialized()) return;
        if (sdk::FallbackAdNetwork::IsLoaded(rewardedVideoPlacement)) {
            sdk::FallbackAdNetwork::Show(rewardedVideoPlacement, listener());
            return;
        }
        // Fetched first and shown when it arrives, unless the request has lapsed by then: a video
        // for a run that has ended would play for nothing.
        rewardedWanted_ = true;
        // The flag is set before the load starts, so the answer finds it. OnVideoAdLoaded then
        // shows the video and clears the flag.
        LoadRewardedAd();
    } catch (const std::exception& ex) {
        Debug::Log(std::string("Exception Generated") + ex.what());
    }
}

// The load itself is not cancelled. With the flag cleared, OnVideoAdLoaded only logs the arrival
// and shows nothing. A video already playing is not affected, since its flag was cleared when it
// was shown.
void VideoAdsManager::WithdrawRewarded() {
    if (!rewardedWanted_) return;
    rewardedWanted_ = false;
    Debug::Log("Ads: the second network's video on its way is no longer wanted and will not be shown");
}

void VideoAdsManager::LoadVideoInterstitial() {
    sdk::FallbackAdNetwork::Load(videoPlacement, listener());
}

void VideoAdsManager::LoadRewardedAd() {
    sdk::FallbackAdNetwork::Load(rewardedVideoPlacement, listener());
}

void VideoAdsManager::LoadBannerAd() {
    sdk::FallbackAdNetwork::BannerSetPosition(sdk::FallbackBannerPosition::BottomCenter);
    const Handle self = handle();
    sdk::FallbackBannerLoadOptions options;
    // Banner answers come through these callbacks and not through the bridge, so they make their
    // own way to the main thread. They hold the handle and resolve it there, so an answer for a
    // destroyed manager is dropped.
    options.loadCallback = [self] {
        MainThread::Post([self] {
            if (auto* m = static_cast<VideoAdsManager*>(ObjectRegistry::Resolve(self))) m->OnBannerLoaded();
        });
    };
    options.errorCallback = [self](std::string message) {
        MainThread::Post([self, message] {
            if (auto* m = static_cast<VideoAdsManager*>(ObjectRegistry::Resolve(self)))
                m->OnBannerError(message);
        });
    };
    sdk::FallbackAdNetwork::BannerLoad(bannerPlacement, std::move(options));
}

void VideoAdsManager::OnBannerLoaded() {
    sdk::FallbackAdNetwork::BannerShow(bannerPlacement);
}

void VideoAdsManager::OnBannerError(std::string) {}

void VideoAdsManager::RewardGiven() {
    try {
        // AdsManager subscribes its Reward method to this event, so the payment has been made by
        // the time the call returns.
        RewardEarned.Invoke();
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnInitializationComplete() {
    try {
        Debug::Log("Second ad network initialization complete.");
        LoadVideoInterstitial();
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnInitializationFailed(sdk::FallbackInitializationError error, std::string message) {
    try {
        Debug::Log("Second ad network initialization failed: {} - {}", sdk::NameOf(error), message);
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnVideoAdLoaded(std::string placementId) {
    try {
        Debug::Log("OnVideoAdLoaded {}", placementId);
        // The interstitial's loads arrive here too, so both the placement and the flag are
        // checked. Clearing the flag before Show means one request shows one video.
        if (placementId == rewardedVideoPlacement && rewardedWanted_) {
            rewardedWanted_ = false;
            sdk::FallbackAdNetwork::Show(rewardedVideoPlacement, listener());
        }
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnVideoAdFailedToLoad(std::string placementId, sdk::FallbackLoadError error,
                                            std::string message) {
    try {
        // A failed load ends the request, so a video loaded later for another reason does not
        // start by itself. A failed interstitial leaves the request waiting.
        if (placementId == rewardedVideoPlacement) rewardedWanted_ = false;
        Debug::Log("Error showing Ad Unit " + placementId + ": " + sdk::NameOf(error) + " - " + message);
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnVideoShowFailure(std::string placementId, sdk::FallbackShowError error,
                                         std::string message) {
    try {
        Debug::Log("OnVideoShowFailure {}: {} - {}", placementId, sdk::NameOf(error), message);
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnVideoShowStart(std::string placementId) {
    try {
        Debug::Log("OnVideoShowStart {}", placementId);
        // The scale must be saved before time is stopped, or the value kept would be 0.
        scaleBeforeAd_ = Time::timeScale();
        Time::SetTimeScale(0.0f);
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnVideoShowClick(std::string placementId) {
    try {
        Debug::Log("OnVideoShowClick {}", placementId);
    } catch (const std::exception&) {
    }
}

void VideoAdsManager::OnVideoShowComplete(std::string placementId, sdk::FallbackShowCompletionState state) {
    try {
        Debug::Log(std::string("OnVideoShowComplete ") + sdk::NameOf(state));
        // A video that ended in another state pays nothing, but the time scale below is still
        // restored.
        if (placementId == rewardedVideoPlacement && state == sdk::FallbackShowCompletionState::Completed) {
            Debug::Log("rewared Player");
            RewardGiven();
        }
    } catch (const std::exception&) {
    }
    // Time comes back as the ad found it: the near stop of a pause or failure popup stays. A
    // payment that set its own (a skip starts the next run at normal time) keeps it.
    if (Time::timeScale() == 0.0f) Time::SetTimeScale(scaleBeforeAd_ > 0.0f ? scaleBeforeAd_ : 1.0f);
    scaleBeforeAd_ = 1.0f;
}
