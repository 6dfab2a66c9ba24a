/*
 * Loads and shows a rewarded video, turning what happens in the overlay into events on the network
 * thread. A load must have been filled before Show can open the overlay, and a successful Show
 * uses up that fill.
 */
#include "sdk/ads/PrimaryRewardedAd.h"

#include "sdk/ads/AdOverlay.h"

namespace sdk {

PrimaryRewardedAd::PrimaryRewardedAd(std::string unitId) : unit_(std::move(unitId)) {}

void PrimaryRewardedAd::LoadAd(const AdRequest&) {
    PrimaryAdNetwork::LoadFullScreen(state_, OnAdLoaded, OnAdFailedToLoad);
}

void PrimaryRewardedAd::Show() {
    AdNetworkThread& thread = PrimaryAdNetwork::thread();
    if (!state_->loaded) {
        NetworkEvent<AdError> failed = OnAdFailedToShow;
        // Posted, not raised here, so that handlers run on the network thread for this failure
        // too.
        thread.Schedule(0.0, [failed] { failed.Raise(AdError{1, "The ad is not ready to be shown."}); });
        return;
    }
    NetworkEvent<> opening = OnAdOpening;
    NetworkEvent<Reward> earned = OnUserEarnedReward;
    NetworkEvent<> closed = OnAdClosed;
    AdOverlay::Options options;
    options.network = PrimaryAdNetwork::DisplayName();
    options.unit = unit_;
    options.rewarded = true;
    options.length = PrimaryAdNetwork::settings().rewardedLength;
    // Both callbacks look the thread up when they run, since Configure may have replaced it while
    // the overlay was open.
    AdOverlay* overlay = AdOverlay::Open(
        options,
        [earned] { PrimaryAdNetwork::thread().Schedule(0.0, [earned] { earned.Raise(UnitReward()); }); },
        [closed](bool) { PrimaryAdNetwork::thread().Schedule(0.0, [closed] { closed.Raise(); }); });
    if (!overlay) {
        NetworkEvent<AdError> failed = OnAdFailedToShow;
        thread.Schedule(0.0, [failed] { failed.Raise(AdError{2, "Another ad is on screen."}); });
        return;
    }
    // Cleared only once the overlay has opened, so an attempt refused because of another ad leaves
    // this one loaded.
    state_->loaded = false;
    thread.Schedule(0.0, [opening] { opening.Raise(); });
}

} // namespace sdk
