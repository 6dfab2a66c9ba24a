// VideoAdsListenerBridge: the second network's three listener roles for a VideoAdsListener (the
// video ad manager). The network calls it on its own thread; every call is handed to the main
// thread and made there on the object it was created for (nothing happens if that one has gone).
#pragma once

#include "engine/core/Object.h"
#include "sdk/ads/FallbackAdListeners.h"

class VideoAdsListenerBridge final : public sdk::FallbackInitializationListener,
                                     public sdk::FallbackLoadListener,
                                     public sdk::FallbackShowListener {
public:
    explicit VideoAdsListenerBridge(engine::Handle manager) : manager_(manager) {}

    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::FallbackInitializationError error, std::string message) override;
    void OnAdLoaded(std::string placementId) override;
    void OnAdFailedToLoad(std::string placementId, sdk::FallbackLoadError error,
                          std::string message) override;
    void OnShowFailure(std::string placementId, sdk::FallbackShowError error, std::string message) override;
    void OnShowStart(std::string placementId) override;
    void OnShowClick(std::string placementId) override;
    void OnShowComplete(std::string placementId, sdk::FallbackShowCompletionState state) override;

private:
    engine::Handle manager_;
};
