// Palette: every colour of the game's UI, named once. Menus, HUD, popups and the scenes' own
// windows take their colours from here.
#pragma once

#include <glm/glm.hpp>

namespace content::widgets {

struct Palette {
    // The menus.
    static constexpr glm::vec4 kShade{0.02f, 0.05f, 0.04f, 0.62f}; // behind modal windows
    static constexpr glm::vec4 kCard{0.10f, 0.15f, 0.13f, 0.94f};  // panels
    static constexpr glm::vec4 kCardLight{0.16f, 0.23f, 0.20f, 0.96f};
    static constexpr glm::vec4 kBar{0.06f, 0.10f, 0.09f, 0.88f};   // the top panel
    static constexpr glm::vec4 kAccent{0.96f, 0.62f, 0.18f, 1.0f}; // main actions
    static constexpr glm::vec4 kGreen{0.30f, 0.70f, 0.38f, 1.0f};
    static constexpr glm::vec4 kBlue{0.24f, 0.52f, 0.84f, 1.0f};
    static constexpr glm::vec4 kRed{0.82f, 0.30f, 0.28f, 1.0f};
    static constexpr glm::vec4 kPurple{0.56f, 0.38f, 0.82f, 1.0f};
    static constexpr glm::vec4 kGrey{0.36f, 0.42f, 0.40f, 1.0f};
    static constexpr glm::vec4 kTitle{0.98f, 0.85f, 0.45f, 1.0f};
    static constexpr glm::vec4 kText{0.93f, 0.96f, 0.93f, 1.0f};
    static constexpr glm::vec4 kMuted{0.72f, 0.80f, 0.76f, 1.0f};
    static constexpr glm::vec4 kCoin{1.0f, 0.82f, 0.30f, 1.0f};
    static constexpr glm::vec4 kDiamond{0.45f, 0.86f, 1.0f, 1.0f};

    // Shared by every widget.
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f}; // untinted pictures, button captions
    static constexpr glm::vec4 kTrack{0.1f, 0.1f, 0.1f, 0.8f}; // behind a bar's fill
};

} // namespace content::widgets
