// Palette: every colour of the game's UI, named once. Menus, HUD, popups, the scenes' own windows
// and bars, and the painted HUD textures take their colours from here. (The animals' coats, the
// terrain, the sky and the 3D props are model data and keep their own.)
#pragma once

#include <glm/glm.hpp>

// The same colour at another opacity.
constexpr glm::vec4 WithAlpha(glm::vec4 c, float a) {
    return {c.x, c.y, c.z, a};
}

struct Palette {
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f}; // untinted pictures, button captions
    static constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kInk{0.1f, 0.1f, 0.1f, 1.0f}; // dark text on light fields
    // Behind a bar's fill: opaque and lighter than the dark bars it sits on, so an empty bar still
    // shows its length on the top panel and the HUD as over a bright scene.
    static constexpr glm::vec4 kTrack{0.27f, 0.31f, 0.29f, 1.0f};
    static constexpr glm::vec4 kIvory{0.95f, 0.95f, 0.92f, 1.0f}; // light text, text fields, toggles
    static constexpr glm::vec4 kPlaceholder{0.5f, 0.5f, 0.48f, 1.0f};
    static constexpr glm::vec4 kHelp = WithAlpha(kWhite, 0.85f); // a scene's controls line
    static constexpr glm::vec4 kDim = WithAlpha(kBlack, 0.55f);  // behind popups, behind painted bars

    // The menus.
    static constexpr glm::vec4 kShade{0.02f, 0.05f, 0.04f, 0.62f}; // behind modal windows
    static constexpr glm::vec4 kCard{0.10f, 0.15f, 0.13f, 0.94f};  // panels
    static constexpr glm::vec4 kCardLight{0.16f, 0.23f, 0.20f, 0.96f};
    static constexpr glm::vec4 kBar{0.06f, 0.10f, 0.09f, 0.88f};   // the top panel
    static constexpr glm::vec4 kAccent{0.96f, 0.62f, 0.18f, 1.0f}; // main actions
    static constexpr glm::vec4 kGreen{0.30f, 0.70f, 0.38f, 1.0f};
    static constexpr glm::vec4 kBlue{0.24f, 0.52f, 0.84f, 1.0f};
    static constexpr glm::vec4 kRed{0.82f, 0.30f, 0.28f, 1.0f};
    static constexpr glm::vec4 kTeal{0.16f, 0.60f, 0.58f, 1.0f};
    static constexpr glm::vec4 kPurple{0.56f, 0.38f, 0.82f, 1.0f};
    static constexpr glm::vec4 kGrey{0.36f, 0.42f, 0.40f, 1.0f};
    static constexpr glm::vec4 kTitle{0.98f, 0.85f, 0.45f, 1.0f};
    static constexpr glm::vec4 kText{0.93f, 0.96f, 0.93f, 1.0f};
    static constexpr glm::vec4 kMuted{0.72f, 0.80f, 0.76f, 1.0f};
    static constexpr glm::vec4 kCoin{1.0f, 0.82f, 0.30f, 1.0f};
    static constexpr glm::vec4 kDiamond{0.45f, 0.86f, 1.0f, 1.0f};
    static constexpr glm::vec4 kSideColumn{0.03f, 0.07f, 0.05f, 0.55f}; // the main menu's buttons
    static constexpr glm::vec4 kBackdrop{0.05f, 0.10f, 0.08f, 0.82f};   // behind the map selection
    static constexpr glm::vec4 kPill{0.02f, 0.04f, 0.03f, 0.75f};       // a balance in the top panel
    static constexpr glm::vec4 kNameStrip{0.02f, 0.05f, 0.04f, 0.7f};   // under a map's name
    static constexpr glm::vec4 kGlow = WithAlpha(kWhite, 0.35f);        // a selected group's halo
    static constexpr glm::vec4 kUnselected{0.5f, 0.5f, 0.5f, 1.0f};     // a settings tab not shown
    static constexpr glm::vec4 kLoadingBackground{0.05f, 0.11f, 0.08f, 1.0f};
    static constexpr glm::vec4 kSplashBackground{0.07f, 0.16f, 0.11f, 1.0f};
    static constexpr glm::vec4 kTagline{0.85f, 0.92f, 0.85f, 1.0f};
    static constexpr glm::vec4 kNotice{1.0f, 0.85f, 0.3f, 1.0f}; // the save notice
    // The screen shown while a teleporter carries the player to another map.
    static constexpr glm::vec4 kTravelShade = WithAlpha(kBlack, 0.85f);
    static constexpr glm::vec4 kTravelTrack{0.2f, 0.2f, 0.2f, 1.0f};
    static constexpr glm::vec4 kTravelFill{0.98f, 0.75f, 0.3f, 1.0f};

    // The mission: HUD, its windows and popups, the touch controls.
    static constexpr glm::vec4 kAction{0.95f, 0.62f, 0.18f, 1.0f}; // the mission's buttons and bars
    static constexpr glm::vec4 kHudText{0.97f, 0.96f, 0.9f, 1.0f};
    static constexpr glm::vec4 kHudPanel{0.05f, 0.08f, 0.07f, 0.72f};
    static constexpr glm::vec4 kMapFrame{0.05f, 0.08f, 0.07f, 0.85f};
    static constexpr glm::vec4 kMapMarker{1.0f, 0.9f, 0.2f, 1.0f}; // the player on a minimap
    static constexpr glm::vec4 kPortrait{0.55f, 0.5f, 0.42f, 1.0f};
    static constexpr glm::vec4 kHealth{0.82f, 0.18f, 0.16f, 1.0f};
    static constexpr glm::vec4 kExperience{0.3f, 0.62f, 0.95f, 1.0f};
    static constexpr glm::vec4 kBreath{0.96f, 0.86f, 0.42f, 1.0f};   // the running animal's breath
    static constexpr glm::vec4 kObjective{1.0f, 0.84f, 0.38f, 1.0f}; // the mission's objective line
    static constexpr glm::vec4 kDamageFlash{0.85f, 0.05f, 0.05f, 0.28f};
    static constexpr glm::vec4 kSkillButton{0.25f, 0.35f, 0.6f, 0.85f};
    static constexpr glm::vec4 kLockedTint{0.32f, 0.32f, 0.36f, 0.92f}; // a skill not bought yet
    static constexpr glm::vec4 kLockedText{1.0f, 0.55f, 0.25f, 1.0f};   // its "LOCKED"
    static constexpr glm::vec4 kLevelUp{1.0f, 0.88f, 0.35f, 1.0f};
    static constexpr glm::vec4 kWindow{0.1f, 0.16f, 0.13f, 0.96f};    // the mission text, the popups
    static constexpr glm::vec4 kWindowText{0.95f, 0.95f, 0.9f, 1.0f}; // also the pause title
    static constexpr glm::vec4 kDialogDim = WithAlpha(kBlack, 0.45f);
    static constexpr glm::vec4 kRowLabel{0.85f, 0.85f, 0.8f, 1.0f};
    static constexpr glm::vec4 kRowValue{1.0f, 0.9f, 0.5f, 1.0f}; // also the arena's level
    static constexpr glm::vec4 kGold{0.98f, 0.85f, 0.35f, 1.0f};  // the win title, experience bars
    static constexpr glm::vec4 kFailTitle{0.95f, 0.4f, 0.35f, 1.0f};
    static constexpr glm::vec4 kVideo{0.35f, 0.7f, 0.35f, 1.0f}; // buttons that play a rewarded video
    static constexpr glm::vec4 kStarOff{0.35f, 0.35f, 0.35f, 1.0f};
    static constexpr glm::vec4 kStick = WithAlpha(kWhite, 0.18f);
    static constexpr glm::vec4 kKnob = WithAlpha(kWhite, 0.5f);
    static constexpr glm::vec4 kBite{0.85f, 0.3f, 0.2f, 0.85f};
    static constexpr glm::vec4 kFire{0.95f, 0.55f, 0.1f, 0.85f};

    // Level1: the dialogue, the banner, the painted controls tip and health frame, the bars over
    // monsters (the arena's too).
    static constexpr glm::vec4 kDialoguePanel{0.06f, 0.09f, 0.07f, 0.92f};
    static constexpr glm::vec4 kSpeaker{0.98f, 0.82f, 0.4f, 1.0f};
    static constexpr glm::vec4 kHint{0.7f, 0.75f, 0.7f, 1.0f};
    static constexpr glm::vec4 kBanner{0.98f, 0.9f, 0.6f, 1.0f};
    static constexpr glm::vec4 kCheckText{1.0f, 0.92f, 0.5f, 1.0f};
    static constexpr glm::vec4 kTipPanel{0.06f, 0.1f, 0.08f, 0.82f};
    static constexpr glm::vec4 kTipStripe{0.98f, 0.8f, 0.35f, 1.0f};
    static constexpr glm::vec4 kTipText{0.94f, 0.95f, 0.9f, 1.0f};
    static constexpr glm::vec4 kFramePanel{0.05f, 0.07f, 0.06f, 0.78f};
    static constexpr glm::vec4 kFramePortrait{0.18f, 0.24f, 0.2f, 0.9f};
    static constexpr glm::vec4 kHpLight{0.95f, 0.3f, 0.25f, 1.0f};
    static constexpr glm::vec4 kHpDark{0.6f, 0.1f, 0.08f, 1.0f};
    static constexpr glm::vec4 kMpLight{0.35f, 0.6f, 1.0f, 1.0f};
    static constexpr glm::vec4 kMpDark{0.12f, 0.25f, 0.7f, 1.0f};
    static constexpr glm::vec4 kExpDark{0.8f, 0.6f, 0.1f, 1.0f};
    static constexpr glm::vec4 kEnemyBarBack{0.05f, 0.05f, 0.05f, 0.8f};
    static constexpr glm::vec4 kEnemyBarFill{0.9f, 0.15f, 0.12f, 1.0f};

    // The free-roam worlds: the rim of a minimap mark, the fall screen.
    static constexpr glm::vec4 kTileLabelBack =
        WithAlpha(kBlack, 0.72f); // behind a skill tile's key and name
    static constexpr glm::vec4 kMapIconRim{0.05f, 0.05f, 0.05f, 0.9f};
    static constexpr glm::vec4 kFallShade{0.12f, 0.02f, 0.02f, 0.72f};
    static constexpr glm::vec4 kFallTitle{0.95f, 0.42f, 0.36f, 1.0f};

    // The arena: the player's bars, the skill slots, the bars over fighters.
    static constexpr glm::vec4 kArenaBarFrame{0.08f, 0.07f, 0.1f, 0.75f};
    static constexpr glm::vec4 kArenaHp{0.9f, 0.2f, 0.15f, 1.0f};
    static constexpr glm::vec4 kArenaMp{0.2f, 0.45f, 0.95f, 1.0f};
    static constexpr glm::vec4 kArenaXp{0.95f, 0.8f, 0.2f, 1.0f};
    static constexpr glm::vec4 kArenaEnemyBarFill{0.9f, 0.18f, 0.12f, 1.0f};
    static constexpr glm::vec4 kSlot{0.05f, 0.05f, 0.07f, 0.8f};
    static constexpr glm::vec4 kCoolDown = WithAlpha(kBlack, 0.6f);
    static constexpr glm::vec4 kBolt{1.0f, 0.5f, 0.15f, 1.0f};
    static constexpr glm::vec4 kWolf{0.5f, 0.8f, 1.0f, 1.0f};
    static constexpr glm::vec4 kBomb{0.35f, 0.3f, 0.3f, 1.0f};
    static constexpr glm::vec4 kWhirl{0.85f, 0.95f, 1.0f, 1.0f};
    static constexpr glm::vec4 kCrosshair = WithAlpha(kWhite, 0.9f); // Level2

    // The population's spawn window and overlay, the showcase page.
    static constexpr glm::vec4 kSpawnPanel{0.08f, 0.12f, 0.1f, 0.92f};
    static constexpr glm::vec4 kOverlayPanel{0.05f, 0.08f, 0.07f, 0.8f}; // the population overlay
    static constexpr glm::vec4 kShowcasePanel{0.06f, 0.09f, 0.08f, 0.82f};
    static constexpr glm::vec4 kShowcaseFrame{0.06f, 0.09f, 0.08f, 0.85f};
    static constexpr glm::vec4 kShowcaseSubtitle{0.78f, 0.84f, 0.8f, 1.0f};
    static constexpr glm::vec4 kShowcaseNote{0.7f, 0.74f, 0.72f, 1.0f};
    static constexpr glm::vec4 kShowcaseHint{0.7f, 0.76f, 0.72f, 1.0f};
    static constexpr glm::vec4 kShowcaseTrack{0.16f, 0.18f, 0.17f, 1.0f};
    static constexpr glm::vec4 kShowcaseHandle{0.98f, 0.96f, 0.92f, 1.0f};
    static constexpr glm::vec4 kShowcaseDisabled{0.45f, 0.6f, 0.85f, 1.0f};
    static constexpr glm::vec4 kShowcaseBar{0.36f, 0.78f, 0.42f, 1.0f};
    static constexpr glm::vec4 kShowcaseRing{0.4f, 0.7f, 0.95f, 1.0f};
    static constexpr glm::vec4 kShowcaseCheck{0.2f, 0.55f, 0.25f, 1.0f};
    static constexpr glm::vec4 kShowcaseQuality{0.3f, 0.5f, 0.42f, 1.0f};
};
