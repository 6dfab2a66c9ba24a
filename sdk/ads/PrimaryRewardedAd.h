// PrimaryRewardedAd: the first network's rewarded video for one unit. It can be loaded again after
// each use; the reward is reported only when the video has been watched to its end.
#pragma once

#include "sdk/ads/NetworkEvent.h"
#include "sdk/ads/PrimaryAdNetwork.h"

#include <memory>
#include <string>

namespace sdk {

struct Reward {
    double Amount = 0.0;
    std::string Type;
};

class PrimaryRewardedAd {
public:
    explicit PrimaryRewardedAd(std::string unitId);
    PrimaryRewardedAd(const PrimaryRewardedAd&) = delete;
    PrimaryRewardedAd& operator=(const PrimaryRewardedAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state_->loaded; }
    // Opens the video when loaded (the load is used up); otherwise reports a failure to show.
    void Show();

    const std::string& unitId() const { return unit_; }
    // What the unit pays, as the network reports it.
    static Reward UnitReward() { return {1.0, "Reward"}; }

    // Network thread.
    NetworkEvent<> OnAdLoaded;
    NetworkEvent<AdError> OnAdFailedToLoad;
    NetworkEvent<> OnAdOpening;
    NetworkEvent<AdError> OnAdFailedToShow;
    NetworkEvent<Reward> OnUserEarnedReward;
    NetworkEvent<> OnAdClosed;

private:
    std::string unit_;
    std::shared_ptr<PrimaryAdNetwork::FullScreenState> state_ =
        std::make_shared<PrimaryAdNetwork::FullScreenState>();
};

} // namespace sdk
