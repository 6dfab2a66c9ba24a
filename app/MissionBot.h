// MissionBot: plays the current mission through the input layer only, as a player would: it
// clicks the mission text away with the mouse, runs toward the nearest mission animal while it is
// far, stalks up on a calm one (the prey notice a walking predator from outside the bite's reach, a
// running one from much farther), runs after
// one that bolts, bites with J once close (with the fire attack and any bought skill when ready),
// and fights back a creature that strikes it. For demos, CI and benchmarks.
#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

class MissionBot {
public:
    // Feeds the input for the next frame; call once before every frame.
    void Step();
    // Lets go of everything it holds.
    void Release();

    int bites() const { return bites_; }

private:
    bool ClickDialog();
    // Presses (one frame) and releases (the next) the button named `name` under `under`, or its
    // first button when `name` is empty; false when there is none.
    bool PressButton(engine::GameObject* under, const std::string& name);
    engine::GameObject* ChooseTarget(const glm::vec3& from, bool* creeping);

    int frame_ = 0;
    int clickFrame_ = -1;
    int bites_ = 0;
    bool biteHeld_ = false;
    bool fireHeld_ = false;
    int skillHeld_ = -1;
    int nextFire_ = 0;
    bool holding_ = false;
    // Stuck detection: the distance to the target a while ago.
    float lastDistance_ = 1e9f;
    int lastCheck_ = 0;
    int sidestepUntil_ = 0;
};
