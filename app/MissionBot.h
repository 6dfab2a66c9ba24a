// MissionBot: plays the current mission through the input layer only, as a player would: it
// clicks the mission text away with the mouse, steers the stick towards the nearest mission animal
// (running while it is far), and bites with J once it is close. For demos, CI and benchmarks.
#pragma once

#include <glm/glm.hpp>

class MissionBot {
public:
    // Feeds the input for the next frame; call once before every frame.
    void Step();
    // Lets go of everything it holds.
    void Release();

    int bites() const { return bites_; }

private:
    bool ClickDialog();

    int frame_ = 0;
    int clickFrame_ = -1;
    int bites_ = 0;
    bool biteHeld_ = false;
    bool holding_ = false;
    // Stuck detection: the distance to the target a while ago.
    float lastDistance_ = 1e9f;
    int lastCheck_ = 0;
    int sidestepUntil_ = 0;
};
