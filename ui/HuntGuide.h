// HuntGuide: what the HUD tells the hunter. The mission's objective with a kill counter per species
// ("Hare 0/1"), a marker with the distance over each hunted animal on screen, an arrow at the edge
// of the screen toward the nearest one when none is on screen, the hunted animals, the creatures
// and the player as symbols of their own on the minimap, and the animal's breath as a bar. It ends
// the mission text with the objective and, in the first missions, a line of controls for the
// device used last; and when the hunt begins it turns the animal toward the nearest hunted animal,
// with the camera behind it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

class PreyAI;

class HuntGuide final : public engine::Behaviour {
    KES_COMPONENT(HuntGuide, engine::Behaviour)
public:
    engine::Ref<engine::Text> objective;
    engine::Ref<engine::Text> counter;
    engine::Ref<engine::Slider> breathBar;
    // Markers over the hunted animals (each with a distance caption as its first Text), used in
    // order; the arrow toward the nearest off screen, whose image shows one of `arrowSprites`
    // (pointing up, then clockwise in equal steps).
    std::vector<engine::Ref<engine::RectTransform>> markers;
    engine::Ref<engine::RectTransform> arrow;
    std::vector<std::string> arrowSprites;
    // The minimap's picture and the symbols laid over it: one per hunted animal and creature
    // (their images' sprites are set to these), and the player's, turned by `playerSprites`.
    engine::Ref<engine::RectTransform> mapImage;
    std::vector<engine::Ref<engine::RectTransform>> mapSymbols;
    std::string quarrySymbol, creatureSymbol;
    engine::Ref<engine::RectTransform> playerSymbol;
    std::vector<std::string> playerSprites;
    // How far in from the screen's edge the arrow sits (canvas units).
    float arrowInset = 70.0f;
    // The missions (of the first group of the first map) whose text ends with a line of controls.
    int controlsHintMissions = 3;

    void Start() override;
    void LateUpdate() override;

    // "Hare 0/1", then "Deer 0/1", ... in the order of the mission's list, from the kills so far.
    static std::string CounterText(const std::vector<std::string>& animals,
                                   const std::map<std::string, int>& killed);
    // The line of controls for `device`, from the bindings as they stand.
    static std::string ControlsLine(engine::InputDevice device);
    // The mission's hunted animals alive now.
    static std::vector<PreyAI*> Hunted();
    // Where the arrow goes for a target at `screen` (pixels) when it is off a screen of `size`, or
    // behind the view (`behind`): a point `inset` in from the edge, and the arrow's angle (degrees
    // clockwise from up).
    static glm::vec2 EdgePoint(glm::vec2 screen, bool behind, glm::vec2 size, float inset, float* angle);

    // What the HUD shows now, for tests and dumps.
    int markersShown() const { return markersShown_; }
    bool arrowShown() const { return arrow && arrow->gameObject()->activeSelf(); }
    float arrowAngle() const { return arrowAngle_; }
    const std::map<std::string, int>& kills() const { return killed_; }

private:
    void FollowKills();
    void PlaceMarkers();
    void PlaceMapSymbols();
    void WriteMissionText();
    void FaceTheHunt();

    std::vector<std::string> animals_;
    std::map<std::string, int> killed_;
    // The hunted animals seen alive, by instance, with their species, to count them as they fall.
    std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> tracked_;
    bool faced_ = false;
    bool wroteText_ = false;
    engine::InputDevice textDevice_ = engine::InputDevice::KeyboardMouse;
    std::string description_;
    int markersShown_ = 0;
    float arrowAngle_ = 0.0f;
};
