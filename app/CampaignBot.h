// CampaignBot: plays the whole campaign through the input layer, from the first start to the end:
// it accepts the first-start notices, walks the menus to the selected mission, lets MissionBot
// hunt, presses Next after a success and Restart after a failed mission, and after a survival run
// has ended in the player's fall goes Home and picks the next playable group. When nothing is left
// to play it quits. Each finished run prints one line: mission, result, game seconds.
#pragma once

#include "app/MissionBot.h"

#include <functional>
#include <set>
#include <string>
#include <utility>

namespace engine {
class Button;
}

class CampaignBot {
public:
    // `report` receives the one-line summaries (standard output by default). With `oneMission`
    // it plays the mission it is started in and then leaves the popup to whoever is watching.
    explicit CampaignBot(bool oneMission = false, std::function<void(const std::string&)> report = {});

    // Feeds the input for the next frame; call once before every frame.
    void Step();

    // Adds the script command autoplay-mission: a bot walks the menus from where the script
    // stands to the selected mission and plays it, until its result popup shows.
    static void RegisterScriptCommand();

    int missionsWon() const { return won_; }
    bool finished() const { return finished_; }

private:
    // Presses and releases the mouse on `button` over two frames; true while it is busy doing so.
    bool Press(engine::Button* button);
    bool PressPath(const std::string& path);
    void InMenu();
    void InMission();
    // Chooses something playable on the selection screen; false when nothing is left.
    bool PickPlayable();

    std::function<void(const std::string&)> report_;
    MissionBot mission_;
    int frame_ = 0;
    int pressedAt_ = -1;
    int waitUntil_ = 0;
    bool finished_ = false;
    bool oneMission_ = false;
    int won_ = 0;
    float gameSeconds_ = 0.0f;
    // The run being played: its name, when it began, and whether its summary was printed.
    std::string runName_;
    float runStart_ = 0.0f;
    bool runReported_ = true;
    bool runSurvival_ = false;
    // Survival groups already played to the end, by map and group index.
    std::set<std::pair<int, int>> survivalPlayed_;
    int pickAttempts_ = 0;
};
