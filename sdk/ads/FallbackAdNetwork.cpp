/*
 * Simulates an ad network that answers later, from a thread of its own. A request is scheduled
 * with a delay, a random draw decides whether it is filled, and the outcome goes to a listener, a
 * callback or the shared banner state. Full-screen ads open an AdOverlay, and its start and end
 * are reported back through the network thread. All state sits in one process-wide object.
 * Configure clears it, so Initialize has to follow and complete before Load or Show can succeed.
 */
#include "sdk/ads/FallbackAdNetwork.h"

#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Objects.h"
#include "sdk/ads/AdOverlay.h"

#include <atomic>
#include <mutex>
#include <random>
#include <set>

namespace sdk {

namespace {

// State shared by the main thread and the network thread. The initialized flag is atomic because a
// scheduled task sets it while callers of Load and Show read it.
struct Network {
    AdNetworkSettings settings;
    FallbackAdNetwork::Placements placements;
    std::atomic<bool> initialized{false};
    bool testMode = false;
    std::unique_ptr<AdNetworkThread> thread;
    std::mutex mutex; // the loaded placements and the draws
    std::set<std::string> loaded;
    std::mt19937 draws{0};
    // Held by shared pointer because the strip and any waiting load keep their own reference to
    // it.
    std::shared_ptr<BannerState> banner = std::make_shared<BannerState>();
    engine::Ref<BannerStrip> strip;
};

Network& net() {
    static Network n;
    return n;
}

// Rates at or beyond 0 and 1 answer without using the generator, so the seeded sequence advances
// only for rates in between. The draw lies in [0, 1): at a rate of 0.7, 0.69 fills and 0.71 does
// not.
bool DrawFill() {
    Network& n = net();
    std::lock_guard lock(n.mutex);
    const double rate = n.settings.fillRate;
    if (rate <= 0.0) return false;
    if (rate >= 1.0) return true;
    return std::uniform_real_distribution<double>(0.0, 1.0)(n.draws) < rate;
}

// The placements form a set, so loading one twice still leaves a single entry, and one show uses
// it up.
void MarkLoaded(const std::string& placement, bool loaded) {
    Network& n = net();
    std::lock_guard lock(n.mutex);
    if (loaded)
        n.loaded.insert(placement);
    else
        n.loaded.erase(placement);
}

BannerAnchor AnchorOf(FallbackBannerPosition p) {
    switch (p) {
    case FallbackBannerPosition::TopLeft:
        return BannerAnchor::TopLeft;
    case FallbackBannerPosition::TopCenter:
        return BannerAnchor::Top;
    case FallbackBannerPosition::TopRight:
        return BannerAnchor::TopRight;
    case FallbackBannerPosition::BottomLeft:
        return BannerAnchor::BottomLeft;
    case FallbackBannerPosition::BottomCenter:
        return BannerAnchor::Bottom;
    case FallbackBannerPosition::BottomRight:
        return BannerAnchor::BottomRight;
    case FallbackBannerPosition::Center:
        break;
    }
    return BannerAnchor::Center;
}

// Main thread: the placement's video on screen; the listener hears of its start and its end.
void OpenOverlay(const std::string& placement, std::shared_ptr<FallbackShowListener> listener) {
    Network& n = net();
    AdOverlay::Options options;
    options.network = FallbackAdNetwork::DisplayName();
    options.unit = placement;
    // Only the placement configured as rewarded counts as such; any other id gets the interstitial
    // length and no reward warning.
    options.rewarded = placement == n.placements.rewarded;
    options.length = options.rewarded ? n.settings.rewardedLength : n.settings.interstitialLength;
    options.accent = {0.6f, 0.35f, 0.8f, 1.0f};
    // The closure keeps the listener alive until the overlay closes. Closing happens on the main
    // thread, so the result is scheduled on the network thread, where listeners expect their
    // calls.
    AdOverlay* overlay = AdOverlay::Open(options, nullptr, [placement, listener](bool watched) {
        const auto state =
            watched ? FallbackShowCompletionState::Completed : FallbackShowCompletionState::Skipped;
        FallbackAdNetwork::thread().Schedule(0.0, [placement, listener, state] {
            if (listener) listener->OnShowComplete(placement, state);
        });
    });
    // Open gives null when another overlay is up; the listener then hears a failure and no start.
    if (!overlay) {
        FallbackAdNetwork::thread().Schedule(0.0, [placement, listener] {
            if (listener)
                listener->OnShowFailure(placement, FallbackShowError::AlreadyShowing,
                                        "Another ad is on screen");
        });
        return;
    }
    FallbackAdNetwork::thread().Schedule(0.0, [placement, listener] {
        if (listener) listener->OnShowStart(placement);
    });
}

} // namespace

// The switches in these NameOf functions have no default case; the return after each one covers a
// number outside the enum.
const char* NameOf(FallbackInitializationError error) {
    switch (error) {
    case FallbackInitializationError::Unknown:
        return "UNKNOWN";
    case FallbackInitializationError::InternalError:
        return "INTERNAL_ERROR";
    case FallbackInitializationError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case FallbackInitializationError::AdBlockerDetected:
        return "AD_BLOCKER_DETECTED";
    }
    return "UNKNOWN";
}

const char* NameOf(FallbackLoadError error) {
    switch (error) {
    case FallbackLoadError::Unknown:
        return "UNKNOWN";
    case FallbackLoadError::InitializeFailed:
        return "INITIALIZE_FAILED";
    case FallbackLoadError::InternalError:
        return "INTERNAL_ERROR";
    case FallbackLoadError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case FallbackLoadError::NoFill:
        return "NO_FILL";
    case FallbackLoadError::Timeout:
        return "TIMEOUT";
    }
    return "UNKNOWN";
}

// An unlisted value reads as INTERNAL_ERROR here, where the other overloads fall back to UNKNOWN.
const char* NameOf(FallbackShowError error) {
    switch (error) {
    case FallbackShowError::NotInitialized:
        return "NOT_INITIALIZED";
    case FallbackShowError::NotReady:
        return "NOT_READY";
    case FallbackShowError::VideoPlayerError:
        return "VIDEO_PLAYER_ERROR";
    case FallbackShowError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case FallbackShowError::NoConnection:
        return "NO_CONNECTION";
    case FallbackShowError::AlreadyShowing:
        return "ALREADY_SHOWING";
    case FallbackShowError::InternalError:
        return "INTERNAL_ERROR";
    }
    return "INTERNAL_ERROR";
}

const char* NameOf(FallbackShowCompletionState state) {
    switch (state) {
    case FallbackShowCompletionState::Skipped:
        return "SKIPPED";
    case FallbackShowCompletionState::Completed:
        return "COMPLETED";
    case FallbackShowCompletionState::Unknown:
        break;
    }
    return "UNKNOWN";
}

// Shutdown comes first so that the old thread is gone before the settings its tasks read are
// replaced. Reseeding makes the sequence of draws repeat for the same seed.
void FallbackAdNetwork::Configure(const AdNetworkSettings& settings, Placements placements) {
    Shutdown();
    Network& n = net();
    n.settings = settings;
    n.placements = std::move(placements);
    n.draws.seed(settings.seed);
    engine::Debug::Log("Ads: the second network is set up (fill {}, load {} s)", settings.fillRate,
                       settings.loadDelay);
}

// The seed is left out on purpose of keeping the draws running. A load already waiting keeps the
// delay it was scheduled with but is drawn at the new rate.
void FallbackAdNetwork::Tune(const AdNetworkSettings& settings) {
    AdNetworkSettings& s = net().settings;
    s.fillRate = settings.fillRate;
    s.loadDelay = settings.loadDelay;
    s.interstitialLength = settings.interstitialLength;
    s.rewardedLength = settings.rewardedLength;
}

// The thread goes before the rest, since its tasks read the settings and write the loaded set and
// the initialized flag.
void FallbackAdNetwork::Shutdown() {
    Network& n = net();
    n.thread.reset();
    n.settings = AdNetworkSettings{};
    n.placements = {};
    n.initialized = false;
    n.testMode = false;
    {
        std::lock_guard lock(n.mutex);
        n.loaded.clear();
    }
    // A new object instead of cleared flags: whatever still holds the old state can no longer
    // affect the next banner.
    n.banner = std::make_shared<BannerState>();
    // The strip's object is destroyed only while an engine exists; the reference is dropped either
    // way.
    if (engine::Engine::currentOrNull())
        if (BannerStrip* s = n.strip.get()) engine::Destroy(s->gameObject());
    n.strip = nullptr;
}

const AdNetworkSettings& FallbackAdNetwork::settings() {
    return net().settings;
}

// Created on first use, and again on the first use after a Shutdown.
AdNetworkThread& FallbackAdNetwork::thread() {
    Network& n = net();
    if (!n.thread) n.thread = std::make_unique<AdNetworkThread>("second ad network");
    return *n.thread;
}

void FallbackAdNetwork::Initialize(const std::string& gameId, bool testMode,
                                   std::shared_ptr<FallbackInitializationListener> listener) {
    Network& n = net();
    // An empty id changes no state: the network stays as it was and only the listener is told.
    if (gameId.empty()) {
        thread().Schedule(0.0, [listener] {
            if (listener)
                listener->OnInitializationFailed(FallbackInitializationError::InvalidArgument,
                                                 "The game id is empty");
        });
        return;
    }
    n.testMode = testMode;
    thread().Schedule(n.settings.loadDelay, [listener] {
        // Set before the listener is called, so a Load made from OnInitializationComplete is
        // accepted. Until this task runs, Load and Show answer with their not-initialised errors.
        net().initialized = true;
        if (listener) listener->OnInitializationComplete();
    });
}

bool FallbackAdNetwork::isInitialized() {
    return net().initialized;
}

bool FallbackAdNetwork::testMode() {
    return net().testMode;
}

bool FallbackAdNetwork::IsLoaded(const std::string& placementId) {
    Network& n = net();
    std::lock_guard lock(n.mutex);
    return n.loaded.count(placementId) > 0;
}

// Each call makes its own draw, even for a placement already loaded. A failed draw does not remove
// an earlier load.
void FallbackAdNetwork::Load(const std::string& placementId, std::shared_ptr<FallbackLoadListener> listener) {
    if (!isInitialized()) {
        thread().Schedule(0.0, [placementId, listener] {
            if (listener)
                listener->OnAdFailedToLoad(placementId, FallbackLoadError::InitializeFailed,
                                           "The network is not initialised");
        });
        return;
    }
    thread().Schedule(net().settings.loadDelay, [placementId, listener] {
        if (DrawFill()) {
            // Marked first, so IsLoaded is already true when the listener hears of the load.
            MarkLoaded(placementId, true);
            if (listener) listener->OnAdLoaded(placementId);
        } else if (listener) {
            listener->OnAdFailedToLoad(placementId, FallbackLoadError::NoFill,
                                       "No fill for placement " + placementId);
        }
    });
}

// Belongs on the main thread, because a loaded placement opens its overlay within this call.
void FallbackAdNetwork::Show(const std::string& placementId, std::shared_ptr<FallbackShowListener> listener) {
    if (!isInitialized()) {
        thread().Schedule(0.0, [placementId, listener] {
            if (listener)
                listener->OnShowFailure(placementId, FallbackShowError::NotInitialized,
                                        "The network is not initialised");
        });
        return;
    }
    if (IsLoaded(placementId)) {
        // Taken out before opening, so one load serves one show.
        MarkLoaded(placementId, false);
        OpenOverlay(placementId, std::move(listener));
        return;
    }
    // Not loaded: fetched now, and shown on the main thread when it arrives.
    thread().Schedule(net().settings.loadDelay, [placementId, listener] {
        if (DrawFill()) {
            // A draw made for a show goes straight to the overlay and never enters the loaded set.
            // It is posted because this task runs on the network thread and the overlay is a scene
            // object.
            engine::MainThread::Post([placementId, listener] { OpenOverlay(placementId, listener); });
        } else if (listener) {
            listener->OnShowFailure(placementId, FallbackShowError::NotReady,
                                    "No fill for placement " + placementId);
        }
    });
}

// Only the state changes here; the strip moves at its next LateUpdate.
void FallbackAdNetwork::BannerSetPosition(FallbackBannerPosition position) {
    net().banner->anchor = int(AnchorOf(position));
}

void FallbackAdNetwork::BannerLoad(const std::string& placementId, FallbackBannerLoadOptions options) {
    // The state is captured at the time of the request, so a Shutdown in between cannot make this
    // load mark the new banner as loaded.
    auto banner = net().banner;
    thread().Schedule(net().settings.loadDelay, [placementId, options, banner] {
        if (DrawFill()) {
            banner->loaded = true;
            if (options.loadCallback) options.loadCallback();
        } else if (options.errorCallback) {
            options.errorCallback("No fill for placement " + placementId);
        }
    });
}

// May come before the load: the strip is created hidden and appears once loaded is set. Without an
// engine only the flag is recorded.
void FallbackAdNetwork::BannerShow(const std::string& /*placementId*/) {
    Network& n = net();
    n.banner->shown = true;
    if (!n.strip && engine::Engine::currentOrNull())
        n.strip = BannerStrip::Create("AdBannerSecond", "Test ad - second network banner 320x50",
                                      {320.0f, 50.0f}, n.banner);
}

// The strip and its loaded flag stay, so BannerShow brings the banner back without another load.
void FallbackAdNetwork::BannerHide() {
    net().banner->shown = false;
}

} // namespace sdk
