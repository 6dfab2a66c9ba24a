// PrimaryInterstitialAd: one full-screen ad of the first network for one unit: loaded once, shown
// once as an overlay the player closes. Main thread, but for its events.
#pragma once

#include "sdk/ads/NetworkEvent.h"
#include "sdk/ads/PrimaryAdNetwork.h"

#include <memory>
#include <string>

namespace sdk {

class PrimaryInterstitialAd {
public:
    explicit PrimaryInterstitialAd(std::string unitId);
    PrimaryInterstitialAd(const PrimaryInterstitialAd&) = delete;
    PrimaryInterstitialAd& operator=(const PrimaryInterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_->loaded; }
    // Opens the overlay when loaded (the ad is used up); otherwise reports a failure to show.
    void Show();

    const std::string& unitId() const { return unit_; }

    // Network thread.
    NetworkEvent<> OnAdLoaded;
    NetworkEvent<AdError> OnAdFailedToLoad;
    NetworkEvent<> OnAdOpening;
    NetworkEvent<AdError> OnAdFailedToShow;
    NetworkEvent<> OnAdClosed;

private:
    std::string unit_;
    std::shared_ptr<PrimaryAdNetwork::FullScreenState> state_ =
        std::make_shared<PrimaryAdNetwork::FullScreenState>();
};

} // namespace sdk
