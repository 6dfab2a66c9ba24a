// PrimaryAdNetwork: the simulated first ad network, the one the game asks first for banners,
// interstitials and rewarded videos. It serves every request after its load delay, filled at its
// fill rate; its events arrive on its own network thread. Not configured, it fills nothing.
#pragma once

#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/AdNetworkThread.h"
#include "sdk/ads/NetworkEvent.h"

#include <atomic>
#include <memory>

#include <string>

namespace sdk {

// Banner sizes, in canvas units of the 1280x720 reference screen.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The request a load is made with; the game sends it empty.
struct AdRequest {};

// What a load or show failure reports.
struct AdError {
    int code = 0;
    std::string message;
};

class PrimaryAdNetwork {
public:
    // Replaces the settings and the network's state (its thread starts afresh, pending events
    // are dropped). Main thread.
    static void Configure(const AdNetworkSettings& settings, const std::string& appId);
    static void Shutdown();
    // Takes new fill rate, load delay and ad lengths at once, keeping everything else (the thread,
    // what is loaded, the fill draws): a designer tuning the data while the game runs. Main thread.
    static void Tune(const AdNetworkSettings& settings);
    static bool configured();
    static const AdNetworkSettings& settings();
    static const std::string& appId();

    // The network's thread (started on first use).
    static AdNetworkThread& thread();
    // Network thread: whether a request is filled (drawn from the network's own generator).
    static bool DrawFill();
    // The shown name of the network.
    static const char* DisplayName() { return "first network"; }

    // The load state of one full-screen ad (interstitial or rewarded video), shared with the
    // network thread's callbacks.
    struct FullScreenState {
        std::atomic<bool> loaded{false};
        std::atomic<bool> loading{false};
    };
    // Loads a full-screen ad: one load at a time; after the load delay it is filled at the fill
    // rate and `loaded` or `failed` is raised on the network thread.
    static void LoadFullScreen(const std::shared_ptr<FullScreenState>& state, NetworkEvent<> loaded,
                               NetworkEvent<AdError> failed);
};

} // namespace sdk
