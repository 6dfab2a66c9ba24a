// AdsSettings: the advertising settings of content/data/ads.json: the two networks' identifiers,
// units and placements, and how each simulated network behaves.
#pragma once

#include "sdk/ads/AdNetworkSettings.h"

#include <string>
#include <vector>

struct AdsSettings {
    struct First {
        std::string appId;
        std::string bannerID1; // the top banner
        std::string bannerID2; // the medium rectangle
        std::vector<std::string> fullscreenadID;
        std::string rewardedID;
        sdk::AdNetworkSettings network;
    } first;
    struct Second {
        std::string androidGameId;
        std::string iOSGameId;
        bool testAds = false;
        std::string bannerPlacement = "banner";
        std::string videoPlacement = "Interstitial_Android";
        std::string rewardedVideoPlacement = "Rewarded_Android";
        sdk::AdNetworkSettings network;
    } second;
};
