// AdOverlay: a full-screen ad as the player sees it, above every screen and across scene loads:
// the network and unit, a countdown on unscaled time and a close button. A rewarded video closed
// before its end asks first, warning that the reward is lost. One overlay is on screen at a time.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace sdk {

class AdOverlay final : public engine::Behaviour {
    KES_COMPONENT(AdOverlay, engine::Behaviour)
public:
    struct Options {
        std::string network; // shown to the player, e.g. "first network"
        std::string unit;    // unit or placement
        bool rewarded = false;
        double length = 5.0; // seconds of unscaled time
        glm::vec4 accent{0.25f, 0.45f, 0.85f, 1.0f};
    };
    // Main thread. `watched` runs when the countdown reaches its end; `closed` when the overlay
    // goes, with whether it was watched to the end.
    using WatchedFn = std::function<void()>;
    using ClosedFn = std::function<void(bool watchedToEnd)>;

    // The object's name, so scripts reach the overlay at "AdOverlay/...".
    static inline const char* const kName = "AdOverlay";

    // Opens an overlay; null when one is already on screen.
    static AdOverlay* Open(const Options& options, WatchedFn watched, ClosedFn closed);
    // The overlay on screen, or null.
    static AdOverlay* Current();

    void Update() override;
    void OnDestroy() override;

    // The close button: closes, or on a rewarded video not yet watched, shows the warning.
    void OnCloseClick();
    // The warning's buttons.
    void OnLoseRewardClick();
    void OnKeepWatchingClick();

    const Options& options() const { return options_; }
    double remaining() const { return remaining_; }
    bool watched() const { return watched_; }
    bool warningShown() const;

private:
    void Refresh();
    void Finish(bool watchedToEnd);

    Options options_;
    double remaining_ = 0.0;
    bool watched_ = false;
    bool finished_ = false;
    WatchedFn onWatched_;
    ClosedFn onClosed_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> closeCaption_;
    engine::Ref<engine::GameObject> warning_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::Button> keep_;
    engine::Ref<engine::ModalLayer> modal_;
    static inline engine::Ref<AdOverlay> current_;
};

} // namespace sdk
