/*
 * Holds the first network's settings, fill generator and thread in one process-wide object, and
 * runs the loading of full-screen ads. Each load waits out the delay on the network thread, then
 * draws for a fill and raises one of two events. Banner views use the same thread and draw.
 */
#include "sdk/ads/PrimaryAdNetwork.h"

#include "engine/platform/Debug.h"

#include <memory>
#include <mutex>
#include <random>

namespace sdk {

namespace {

struct Network {
    AdNetworkSettings settings;
    std::string appId;
    bool configured = false;
    std::unique_ptr<AdNetworkThread> thread;
    std::mutex drawMutex;
    std::mt19937 draws{0};
};

Network& net() {
    static Network n;
    return n;
}

} // namespace

void PrimaryAdNetwork::Configure(const AdNetworkSettings& settings, const std::string& appId) {
    Network& n = net();
    // The old thread goes before the settings and the generator its tasks use are replaced.
    n.thread.reset();
    n.settings = settings;
    n.appId = appId;
    n.configured = true;
    n.draws.seed(settings.seed);
    engine::Debug::Log("Ads: the first network serves app {} (fill {}, load {} s)", appId, settings.fillRate,
                       settings.loadDelay);
}

void PrimaryAdNetwork::Tune(const AdNetworkSettings& settings) {
    AdNetworkSettings& s = net().settings;
    s.fillRate = settings.fillRate;
    s.loadDelay = settings.loadDelay;
    s.interstitialLength = settings.interstitialLength;
    s.rewardedLength = settings.rewardedLength;
}

void PrimaryAdNetwork::Shutdown() {
    Network& n = net();
    n.thread.reset();
    n.settings = AdNetworkSettings{};
    n.appId.clear();
    n.configured = false;
}

bool PrimaryAdNetwork::configured() {
    return net().configured;
}

const AdNetworkSettings& PrimaryAdNetwork::settings() {
    return net().settings;
}

const std::string& PrimaryAdNetwork::appId() {
    return net().appId;
}

AdNetworkThread& PrimaryAdNetwork::thread() {
    Network& n = net();
    if (!n.thread) n.thread = std::make_unique<AdNetworkThread>("first ad network");
    return *n.thread;
}

// Rates of 0 or less and 1 or more skip the generator, so they do not advance the seeded sequence.
bool PrimaryAdNetwork::DrawFill() {
    Network& n = net();
    std::lock_guard lock(n.drawMutex);
    const double rate = n.settings.fillRate;
    if (rate <= 0.0) return false;
    if (rate >= 1.0) return true;
    return std::uniform_real_distribution<double>(0.0, 1.0)(n.draws) < rate;
}

void PrimaryAdNetwork::LoadFullScreen(const std::shared_ptr<FullScreenState>& state, NetworkEvent<> loaded,
                                      NetworkEvent<AdError> failed) {
    // A loaded ad is not loaded again until the state's owner clears the flag.
    if (state->loaded || state->loading) return;
    state->loading = true;
    thread().Schedule(settings().loadDelay, [state, loaded, failed] {
        // Cleared before either event, so a handler told of a failure can start the next load at
        // once.
        state->loading = false;
        if (DrawFill()) {
            state->loaded = true;
            loaded.Raise();
        } else {
            failed.Raise(AdError{3, "No fill."});
        }
    });
}

} // namespace sdk
