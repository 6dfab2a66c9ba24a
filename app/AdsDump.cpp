/*
 * Builds a JSON picture of the advertising state from live objects and registers it, together with
 * a script command that closes a full-screen ad. Ads gathers the picture; Banner describes one
 * banner view and turns its position into a name and a numeric code. Nothing is kept between
 * calls, so each dump shows the state at the time it is taken.
 */
#include "app/AdsDump.h"

#include "ads/AdsManager.h"
#include "app/ScriptDriver.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/FallbackAdNetwork.h"
#include "sdk/ads/PrimaryBannerView.h"
#include "sdk/ads/PrimaryInterstitialAd.h"
#include "sdk/ads/PrimaryRewardedAd.h"

#include <memory>

using nlohmann::json;

namespace {

// Center takes the return after the switch. With no default case, a compiler can warn when a new
// position is not handled here.
const char* PositionName(sdk::AdPosition p) {
    switch (p) {
    case sdk::AdPosition::Top:
        return "top";
    case sdk::AdPosition::Bottom:
        return "bottom";
    case sdk::AdPosition::TopLeft:
        return "top-left";
    case sdk::AdPosition::TopRight:
        return "top-right";
    case sdk::AdPosition::BottomLeft:
        return "bottom-left";
    case sdk::AdPosition::BottomRight:
        return "bottom-right";
    case sdk::AdPosition::Center:
        break;
    }
    return "center";
}

// The position code that puts a banner where it is (top banner 1-6, rectangle 1-2), or null.
json TopCode(sdk::AdPosition p) {
    switch (p) {
    case sdk::AdPosition::Top:
        return 1;
    case sdk::AdPosition::TopLeft:
        return 2;
    case sdk::AdPosition::TopRight:
        return 3;
    case sdk::AdPosition::Bottom:
        return 4;
    case sdk::AdPosition::BottomLeft:
        return 5;
    case sdk::AdPosition::BottomRight:
        return 6;
    case sdk::AdPosition::Center:
        break;
    }
    return nullptr;
}

// Only the two lower corners have a rectangle code: BottomLeft gives 1 and BottomRight 2, where
// TopCode gives 5 and 6 for the same corners.
json RectangleCode(sdk::AdPosition p) {
    if (p == sdk::AdPosition::BottomLeft) return 1;
    if (p == sdk::AdPosition::BottomRight) return 2;
    return nullptr;
}

json Banner(const std::shared_ptr<sdk::PrimaryBannerView>& view, bool rectangle) {
    // A view that was destroyed but is still held by its pointer is reported like one that never
    // existed.
    if (!view || view->destroyed()) return {{"exists", false}};
    return {{"exists", true},
            {"unit", view->unitId()},
            {"shown", view->shown()},
            {"loaded", view->loaded()},
            {"onScreen", view->strip() && view->strip()->visible()},
            {"position", PositionName(view->position())},
            {"code", rectangle ? RectangleCode(view->position()) : TopCode(view->position())}};
}

json Ads() {
    json out;
    AdsManager* ads = AdsManager::Instence.get();
    if (ads) {
        out["banner"] = Banner(ads->bannerview1, false);
        out["rectangleBanner"] = Banner(ads->bannerview2, true);
        out["interstitial"] = {
            {"unit", ads->FullScreenAD ? json(ads->FullScreenAD->unitId()) : json(nullptr)},
            {"loaded", ads->FullScreenAD && ads->FullScreenAD->IsLoaded()}};
        out["AdsIdnum"] = ads->AdsIdnum;
        out["rewardedLoaded"] = ads->rewardedVideoAd && ads->rewardedVideoAd->IsLoaded();
        out["pending"] = {{"coins", ads->coins},
                          {"daimond", ads->daimond},
                          {"isSkip", ads->isSkip},
                          {"isdouble", ads->isdouble}};
    } else {
        out["manager"] = nullptr;
    }
    // Written with or without a manager, since neither this flag nor the overlay is read through
    // it.
    out["secondNetworkInitialized"] = sdk::FallbackAdNetwork::isInitialized();
    if (sdk::AdOverlay* overlay = sdk::AdOverlay::Current()) {
        const auto& o = overlay->options();
        out["overlay"] = {{"network", o.network},          {"unit", o.unit},
                          {"rewarded", o.rewarded},        {"remaining", overlay->remaining()},
                          {"watched", overlay->watched()}, {"warning", overlay->warningShown()}};
    } else {
        out["overlay"] = nullptr;
    }
    return out;
}

} // namespace

void RegisterAdsDump() {
    ScriptDriver::AddDumpSection("ads", Ads);
    // close-ad: what a patient player does with a full-screen ad.
    ScriptDriver::AddCommand(
        {"close-ad", "",
         "close the full-screen ad on screen, if any (a rewarded video once watched to its end)",
         [](ScriptDriver& driver, const std::string&, std::string& why) {
             // With no ad on screen the command succeeds at once and runs no frame.
             sdk::AdOverlay* ad = sdk::AdOverlay::Current();
             if (!ad) return true;
             // A rewarded ad is left running until it counts as watched. The wait also ends if the
             // overlay goes away by itself; a wait that fails makes the command fail.
             if (ad->options().rewarded &&
                 !driver.RunUntil(
                     [] { return !sdk::AdOverlay::Current() || sdk::AdOverlay::Current()->watched(); }, 60.0,
                     why))
                 return false;
             // The overlay is looked up again because the frames run above may have removed the
             // first one, which would leave ad dangling.
             if (sdk::AdOverlay* still = sdk::AdOverlay::Current()) still->OnCloseClick();
             driver.RunFrame();
             return true;
         }});
}
