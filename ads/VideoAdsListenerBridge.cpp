/*
 * Turns the second network's callbacks into main-thread calls on a VideoAdsManager. Each override
 * copies its arguments into a task, and the task looks the manager up by handle and calls the
 * matching method. No decisions are made here: which results earn a reward is left to the manager.
 */
#include "ads/VideoAdsListenerBridge.h"

#include "ads/VideoAdsManager.h"
#include "engine/runtime/MainThread.h"

#include <utility>

namespace {

// Runs `call` on the main thread with the manager behind `handle`, if it is still alive.
template <class F> void OnMain(engine::Handle handle, F call) {
    // The handle is resolved inside the task, not when it is posted, because the manager may be
    // destroyed in between.
    engine::MainThread::Post([handle, call = std::move(call)] {
        if (auto* manager = static_cast<VideoAdsManager*>(engine::ObjectRegistry::Resolve(handle)))
            call(*manager);
    });
}

} // namespace

void VideoAdsListenerBridge::OnInitializationComplete() {
    OnMain(manager_, [](VideoAdsManager& m) { m.OnInitializationComplete(); });
}

void VideoAdsListenerBridge::OnInitializationFailed(sdk::FallbackInitializationError error,
                                                    std::string message) {
    // The message is captured by value, since the parameter ends with this call while the task may
    // run later.
    OnMain(manager_, [error, message](VideoAdsManager& m) { m.OnInitializationFailed(error, message); });
}

// Load and show events reach manager methods with Video in their names, here OnVideoAdLoaded.
void VideoAdsListenerBridge::OnAdLoaded(std::string placementId) {
    OnMain(manager_, [placementId](VideoAdsManager& m) { m.OnVideoAdLoaded(placementId); });
}

void VideoAdsListenerBridge::OnAdFailedToLoad(std::string placementId, sdk::FallbackLoadError error,
                                              std::string message) {
    OnMain(manager_, [placementId, error, message](VideoAdsManager& m) {
        m.OnVideoAdFailedToLoad(placementId, error, message);
    });
}

void VideoAdsListenerBridge::OnShowFailure(std::string placementId, sdk::FallbackShowError error,
                                           std::string message) {
    OnMain(manager_, [placementId, error, message](VideoAdsManager& m) {
        m.OnVideoShowFailure(placementId, error, message);
    });
}

void VideoAdsListenerBridge::OnShowStart(std::string placementId) {
    OnMain(manager_, [placementId](VideoAdsManager& m) { m.OnVideoShowStart(placementId); });
}

void VideoAdsListenerBridge::OnShowClick(std::string placementId) {
    OnMain(manager_, [placementId](VideoAdsManager& m) { m.OnVideoShowClick(placementId); });
}

// The completion state is passed on unchanged, because the manager needs it to tell a finished
// video from one that was not.
void VideoAdsListenerBridge::OnShowComplete(std::string placementId, sdk::FallbackShowCompletionState state) {
    OnMain(manager_, [placementId, state](VideoAdsManager& m) { m.OnVideoShowComplete(placementId, state); });
}
