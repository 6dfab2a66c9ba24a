// BannerStrip: what a banner view looks like on screen: a labelled strip of the banner's standard
// size at its anchor, above every screen of the game. It follows its view's state each frame, so
// a load completing on the network thread shows it without touching the scene from there.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace sdk {

// Where a banner sits on the screen.
enum class BannerAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* BannerAnchorName(BannerAnchor anchor);

// A banner view's state, written by the view (main thread) and its loads (network thread).
struct BannerState {
    std::atomic<bool> shown{true};
    std::atomic<bool> loaded{false};
    std::atomic<int> anchor{int(BannerAnchor::Top)};
};

class BannerStrip final : public engine::Behaviour {
    KES_COMPONENT(BannerStrip, engine::Behaviour)
public:
    // A strip named `name` (its object's path), `size` canvas units, reading `state`; its label is
    // `label` followed by where the strip sits now ("... - bottom-left").
    static BannerStrip* Create(const std::string& name, const std::string& label, glm::vec2 size,
                               std::shared_ptr<const BannerState> state);

    void Start() override;
    void LateUpdate() override;
    // Applies the state now (the frame's LateUpdate does it too).
    void Apply();

    bool visible() const;
    // Whether the view asks for the strip to show (drawn once its ad has loaded).
    bool shown() const;
    // Where the strip is, or would be once loaded, in screen pixels.
    engine::Rect area() const;
    const std::string& text() const;

private:
    std::shared_ptr<const BannerState> state_;
    glm::vec2 size_{320.0f, 50.0f};
    std::string label_;
    int labelledAnchor_ = -1;
    engine::Ref<engine::GameObject> strip_;
    engine::Ref<engine::Text> text_;
};

} // namespace sdk
