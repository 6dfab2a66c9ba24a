/*
 * Carries the second ad network's callbacks over to the main thread. Each override packs its
 * arguments into a small call and passes it to OnMain, which posts it and makes it on the listener
 * behind the stored handle. The bridge holds a handle and not a pointer, so the network may keep
 * the bridge longer than the manager lives.
 */
#include "ads/VideoAdsListenerBridge.h"

#include "ads/VideoAdsListener.h"
#include "engine/core/Object.h"
#include "engine/runtime/MainThread.h"

#include <utility>

namespace {

// Runs `call` on the main thread with the listener behind `handle`, if it is still alive.
template <class F> void OnMain(engine::Handle handle, F call) {
    // The posted lambda is not mutable, so the stored call is const and a callable passed in must
    // be callable as const.
    engine::MainThread::Post([handle, call = std::move(call)] {
        // The registry knows engine objects, not listeners, so the cast is checked at run time. It
        // gives null both when the object has gone and when it is no VideoAdsListener, and the
        // call is then dropped.
        if (auto* listener = dynamic_cast<VideoAdsListener*>(engine::ObjectRegistry::Resolve(handle)))
            call(*listener);
    });
}

} // namespace

void VideoAdsListenerBridge::OnInitializationComplete() {
    OnMain(manager_, [](VideoAdsListener& m) { m.OnInitializationComplete(); });
}

void VideoAdsListenerBridge::OnInitializationFailed(sdk::FallbackInitializationError error,
                                                    std::string message) {
    // The arguments are captured by value, here and below, because this method has returned by the
    // time the posted call may run.
    OnMain(manager_, [error, message](VideoAdsListener& m) { m.OnInitializationFailed(error, message); });
}

void VideoAdsListenerBridge::OnAdLoaded(std::string placementId) {
    OnMain(manager_, [placementId](VideoAdsListener& m) { m.OnVideoAdLoaded(placementId); });
}

void VideoAdsListenerBridge::OnAdFailedToLoad(std::string placementId, sdk::FallbackLoadError error,
                                              std::string message) {
    OnMain(manager_, [placementId, error, message](VideoAdsListener& m) {
        m.OnVideoAdFailedToLoad(placementId, error, message);
    });
}

void VideoAdsListenerBridge::OnShowFailure(std::string placementId, sdk::FallbackShowError error,
                                           std::string message) {
    OnMain(manager_, [placementId, error, message](VideoAdsListener& m) {
        m.OnVideoShowFailure(placementId, error, message);
    });
}

void VideoAdsListenerBridge::OnShowStart(std::string placementId) {
    OnMain(manager_, [placementId](VideoAdsListener& m) { m.OnVideoShowStart(placementId); });
}

void VideoAdsListenerBridge::OnShowClick(std::string placementId) {
    OnMain(manager_, [placementId](VideoAdsListener& m) { m.OnVideoShowClick(placementId); });
}

void VideoAdsListenerBridge::OnShowComplete(std::string placementId, sdk::FallbackShowCompletionState state) {
    OnMain(manager_,
           [placementId, state](VideoAdsListener& m) { m.OnVideoShowComplete(placementId, state); });
}
