// PrimaryBannerView: a banner of the first network: created with a unit, a size and a position,
// drawn as a strip once loaded and while shown. Main thread, but for its events.
#pragma once

#include "engine/core/Ref.h"
#include "sdk/ads/BannerStrip.h"
#include "sdk/ads/NetworkEvent.h"
#include "sdk/ads/PrimaryAdNetwork.h"

#include <memory>
#include <string>

namespace sdk {

class PrimaryBannerView {
public:
    PrimaryBannerView(std::string unitId, AdSize size, AdPosition position);
    ~PrimaryBannerView();
    PrimaryBannerView(const PrimaryBannerView&) = delete;
    PrimaryBannerView& operator=(const PrimaryBannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    // Takes the strip off the screen for good; the view does nothing afterwards.
    void Destroy();

    const std::string& unitId() const { return unit_; }
    AdSize size() const { return size_; }
    AdPosition position() const;
    bool shown() const;
    bool loaded() const;
    bool destroyed() const { return destroyed_; }
    // The strip on screen, or null once destroyed.
    BannerStrip* strip() const { return strip_.get(); }

    // Network thread.
    NetworkEvent<> OnBannerAdLoaded;
    NetworkEvent<AdError> OnBannerAdLoadFailed;

private:
    std::string unit_;
    AdSize size_;
    std::shared_ptr<BannerState> state_;
    engine::Ref<BannerStrip> strip_;
    bool destroyed_ = false;
};

} // namespace sdk
