// VideoAdsListener: the answers of the second ad network as its listener bridge hands them on, on
// the main thread. VideoAdsManager implements it; the bridge knows only this.
#pragma once

#include "sdk/ads/FallbackAdListeners.h"

#include <string>

class VideoAdsListener {
public:
    virtual ~VideoAdsListener() = default;

    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(sdk::FallbackInitializationError error, std::string message) = 0;
    virtual void OnVideoAdLoaded(std::string placementId) = 0;
    virtual void OnVideoAdFailedToLoad(std::string placementId, sdk::FallbackLoadError error,
                                       std::string message) = 0;
    virtual void OnVideoShowFailure(std::string placementId, sdk::FallbackShowError error,
                                    std::string message) = 0;
    virtual void OnVideoShowStart(std::string placementId) = 0;
    virtual void OnVideoShowClick(std::string placementId) = 0;
    virtual void OnVideoShowComplete(std::string placementId, sdk::FallbackShowCompletionState state) = 0;
};
