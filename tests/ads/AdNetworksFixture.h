// The two simulated ad networks set up for a test: fill rates of the test's choosing, loads of half
// a second, short ads; helpers to run until something happens and to watch or close the overlay.
#pragma once

#include "engine/runtime/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/FallbackAdNetwork.h"
#include "sdk/ads/PrimaryAdNetwork.h"

#include <gtest/gtest.h>

#include <functional>

template <class Base> class WithAdNetworks : public Base {
protected:
    static constexpr double kLoad = 0.5, kInterstitial = 2.0, kRewarded = 3.0;

    void TearDown() override {
        sdk::PrimaryAdNetwork::Shutdown();
        sdk::FallbackAdNetwork::Shutdown();
        Base::TearDown();
    }
    // Call before the scene with the ad managers loads.
    static void Networks(double firstFill, double secondFill) {
        sdk::AdNetworkSettings s;
        s.loadDelay = kLoad;
        s.interstitialLength = kInterstitial;
        s.rewardedLength = kRewarded;
        s.fillRate = firstFill;
        sdk::PrimaryAdNetwork::Configure(s, "test-app");
        s.fillRate = secondFill;
        sdk::FallbackAdNetwork::Configure(s, {"Rewarded_Android"});
    }
    // Runs frames until `done` holds, at most `limit`; whether it held.
    bool Until(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            this->Frames(1);
        return done();
    }
    static sdk::AdOverlay* Overlay() { return sdk::AdOverlay::Current(); }
    static bool ClickOverlay(const std::string& name) {
        sdk::AdOverlay* o = Overlay();
        engine::GameObject* go =
            o ? engine::FindByPath(std::string(sdk::AdOverlay::kName) + "/Screen/" + name, false) : nullptr;
        return go && engine::ui::Click(go->GetComponent<engine::Button>()).ok;
    }
    // Watches the overlay on screen to its end and closes it; false if there was none.
    bool WatchAndClose() {
        if (!Until([] { return Overlay() != nullptr; })) return false;
        if (!Until([] { return Overlay()->watched(); })) return false;
        if (!ClickOverlay("btnClose")) return false;
        this->Frames(2); // the network's answers arrive on the next frame's hand-over
        return true;
    }
    // Closes a rewarded video before its end, through the warning.
    bool CloseEarly() {
        if (!Until([] { return Overlay() != nullptr; })) return false;
        if (!ClickOverlay("btnClose") || !Overlay()->warningShown()) return false;
        if (!ClickOverlay("Warning/btnLoseReward")) return false;
        this->Frames(2);
        return true;
    }
};
