// FallbackAdNetwork: the simulated second ad network, which the game turns to when the first has
// nothing ready. It must be initialised with a game id before it shows anything; a placement asked
// for without a load is fetched first (at the network's fill rate) and shown when it arrives.
// Listeners are held until their answer has been given and are called on the network's thread.
#pragma once

#include "engine/core/Ref.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/AdNetworkThread.h"
#include "sdk/ads/BannerStrip.h"
#include "sdk/ads/FallbackAdListeners.h"

#include <functional>
#include <memory>
#include <string>

namespace sdk {

enum class FallbackBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Center
};

struct FallbackBannerLoadOptions {
    std::function<void()> loadCallback;                     // network thread
    std::function<void(std::string message)> errorCallback; // network thread
};

class FallbackAdNetwork {
public:
    // Which placements are rewarded videos (the rest are interstitials), for the overlay.
    struct Placements {
        std::string rewarded;
    };

    // Replaces the settings and the network's state: not initialised, nothing loaded, the
    // thread started afresh. Main thread.
    static void Configure(const AdNetworkSettings& settings, Placements placements);
    static void Shutdown();
    // Takes new fill rate, load delay and ad lengths at once, keeping everything else (the thread,
    // what is loaded, the fill draws): a designer tuning the data while the game runs. Main thread.
    static void Tune(const AdNetworkSettings& settings);
    static const AdNetworkSettings& settings();

    static void Initialize(const std::string& gameId, bool testMode,
                           std::shared_ptr<FallbackInitializationListener> listener);
    static bool isInitialized();
    static bool testMode();
    static void Load(const std::string& placementId, std::shared_ptr<FallbackLoadListener> listener);
    static void Show(const std::string& placementId, std::shared_ptr<FallbackShowListener> listener);
    static bool IsLoaded(const std::string& placementId);

    // The network's one banner.
    static void BannerSetPosition(FallbackBannerPosition position);
    static void BannerLoad(const std::string& placementId, FallbackBannerLoadOptions options);
    static void BannerShow(const std::string& placementId);
    static void BannerHide();

    static AdNetworkThread& thread();
    static const char* DisplayName() { return "second network"; }
};

} // namespace sdk
