// AdNetworkSettings: how a simulated ad network behaves: how often a request is filled, how long a
// load takes and how long its ads run (seconds of unscaled game time).
#pragma once

#include <cstdint>

namespace sdk {

struct AdNetworkSettings {
    double fillRate = 0.0; // 0..1; a network nobody configured fills nothing
    double loadDelay = 0.5;
    double interstitialLength = 5.0;
    double rewardedLength = 10.0;
    uint32_t seed = 0; // of the fill draws
};

} // namespace sdk
