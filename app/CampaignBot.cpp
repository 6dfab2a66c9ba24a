/*
 * Plays by setting mouse and key state before each frame. Step does at most one thing per call: it
 * finishes a click in progress, waits out a pause, deals with a full-screen ad, or hands over to
 * InMission when a GamePlay is registered and to InMenu when not. Press spreads a click over
 * several calls through pressedAt_ and waitUntil_, both counted in frame_. InMission reports each
 * finished run once and picks a popup button; InMenu and PickPlayable find the way into the next
 * one.
 */
#include "app/CampaignBot.h"

#include "app/ScriptDriver.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "levels/EventHandlerMaps.h"
#include "levels/GamePlay.h"
#include "levels/MissionGroupController.h"
#include "sdk/ads/AdOverlay.h"
#include "ui/MapManager.h"
#include "ui/PopupHandler.h"

#include <cstdio>

using namespace engine;

namespace {

bool Usable(Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable;
}

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(s));
    return text;
}

} // namespace

CampaignBot::CampaignBot(bool oneMission, std::function<void(const std::string&)> report)
    : report_(std::move(report)), oneMission_(oneMission) {
    // The default flushes each line so that progress shows at once even when the output goes to a
    // pipe or file.
    if (!report_)
        report_ = [](const std::string& line) { std::printf("%s\n", line.c_str()), std::fflush(stdout); };
}

// Called again on later frames, it carries on the click it started, whatever button is passed. A
// click begun at frame 100 is released at 101, ends at 103, and holds Step back until frame 113.
bool CampaignBot::Press(Button* button) {
    if (pressedAt_ >= 0) {
        if (frame_ - pressedAt_ == 1) Input::SetKey(KeyCode::Mouse0, false);
        if (frame_ - pressedAt_ < 3) return true;
        pressedAt_ = -1;
        // Give the click a moment to take effect before looking again.
        waitUntil_ = frame_ + 10;
        return true;
    }
    if (!Usable(button)) return false;
    auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return false;
    Input::SetMousePosition(rect->GetScreenRect().center());
    Input::SetKey(KeyCode::Mouse0, true);
    pressedAt_ = frame_;
    return true;
}

bool CampaignBot::PressPath(const std::string& path) {
    GameObject* go = FindByPath(path, false);
    return go && Press(go->GetComponent<Button>());
}

void CampaignBot::Step() {
    ++frame_;
    if (finished_) return;
    // The button can be null here because a click under way no longer looks at it; without this
    // step the mouse key would stay down.
    if (pressedAt_ >= 0) {
        Press(nullptr);
        return;
    }
    if (frame_ < waitUntil_) return;
    // A full-screen ad is watched to its end and closed, as a patient player would.
    if (sdk::AdOverlay* ad = sdk::AdOverlay::Current()) {
        mission_.Release();
        if (ad->remaining() > 0.0) return;
        for (Button* button : ad->GetComponentsInChildren<Button>()) {
            if (button->gameObject()->name == "btnClose") {
                Press(button);
                return;
            }
        }
        return;
    }
    if (GamePlay::Registered())
        InMission();
    else
        InMenu();
}

void CampaignBot::InMission() {
    GamePlay* game = GamePlay::Registered();
    EventHandlerMaps* levels = game->eventHandlerMaps.get();
    pickAttempts_ = 0;
    // runReported_ starts true and turns true again with each summary, so this block opens a run
    // once. The runEnded test keeps a run that is already over from being opened a second time.
    if (runReported_ && !game->runEnded) {
        // A new run: remember what it plays.
        Maps* map = levels ? levels->ActiveMap() : nullptr;
        MissionGroups* group = levels ? levels->ActiveMissionGroup() : nullptr;
        Missions* mission = levels ? levels->ActiveMission() : nullptr;
        runSurvival_ = game->IsSurvival();
        // Ids count from 0 and the name from 1: map 0, group 1, mission 2 begin the name with
        // 1.2.3.
        runName_ = map && group && mission
                       ? std::to_string(map->Id + 1) + "." + std::to_string(group->Id + 1) + "." +
                             std::to_string(mission->Id + 1) + " \"" + mission->missionObjective + "\" (" +
                             group->name + ")"
                       : "?";
        // Noted at the start of the run, so PickPlayable will not choose this group again however
        // the run ends.
        if (runSurvival_ && map && group) survivalPlayed_.insert({map->Id, group->Id});
        runStart_ = Time::time();
        runReported_ = false;
    }
    if (!game->popup) {
        mission_.Step();
        return;
    }
    mission_.Release();
    auto* popup = game->popup->GetComponent<PopupHandler>();
    if (!popup) return;
    if (!runReported_) {
        const bool won = popup->windowType == PopupHandler::WindowType::LevelUp;
        const std::string result = won ? "won" : runSurvival_ ? "survived until the fall" : "failed";
        const float seconds = Time::time() - runStart_;
        gameSeconds_ += seconds;
        report_("mission " + runName_ + ": " + result + ", " + std::to_string(game->DisplayTotalKills) +
                " kills, " + Seconds(seconds) + " s");
        if (won) ++won_;
        runReported_ = true;
        // In one-mission mode this stops Step from its next call on, which leaves the result popup
        // open.
        finished_ = oneMission_;
        // Let the popup settle as a player would look at it.
        waitUntil_ = frame_ + 30;
        return;
    }
    // After the last mission of a map the selection stays on the won mission: the next map is
    // chosen from the menu, as a player would.
    Missions* next = levels ? levels->ActiveMission() : nullptr;
    // next is the mission selected now: after a win, Next is pressed only if that one is not
    // completed. Survival runs and a pause popup go Home, and a lost mission is restarted.
    const bool won = popup->windowType == PopupHandler::WindowType::LevelUp;
    if (won && next && !next->Completed)
        Press(popup->btnNext.get());
    else if (won || runSurvival_ || popup->windowType == PopupHandler::WindowType::Pause)
        Press(popup->btnHome.get());
    else
        Press(popup->btnRetart.get());
}

void CampaignBot::RegisterScriptCommand() {
    ScriptDriver::AddCommand(
        {"autoplay-mission", "",
         "a bot walks the menus to the selected mission and plays it, until its result popup shows "
         "(at most 10 minutes of game time)",
         [](ScriptDriver& driver, const std::string&, std::string& why) {
             CampaignBot bot(true);
             for (int frame = 0; !bot.finished() && !Application::quitRequested(); ++frame) {
                 // At 60 frames a second, 10 * 60 * 60 is 36000 frames, or 10 minutes.
                 if (frame >= 10 * 60 * 60) {
                     why = "the mission did not end within 10 minutes of game time";
                     return false;
                 }
                 bot.Step();
                 driver.RunFrame();
             }
             return true;
         }});
}

void CampaignBot::InMenu() {
    mission_.Release();
    if (PressPath("MainMenu(Clone)/Privacypolicy/Card/btnAccept")) return;
    if (PressPath("MainMenu(Clone)/UpdateDetail/Card/btnClose")) return;
    if (FindByPath("MapSelection(Clone)", false)) {
        if (!PickPlayable()) {
            report_("campaign: nothing left to play; " + std::to_string(won_) + " missions won in " +
                    Seconds(gameSeconds_) + " s of play");
            finished_ = true;
            Application::Quit();
        }
        return;
    }
    if (PressPath("CharacterSelection(Clone)/winCusomization/Card/btnPlay")) return;
    PressPath("MainMenu(Clone)/Side/btnPlay");
}

bool CampaignBot::PickPlayable() {
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    MapManager* screen = MapManager::Registered();
    // True means keep trying: false would make InMenu declare the campaign finished and quit the
    // application.
    if (!levels || !screen) return true; // still coming up
    Maps* map = levels->ActiveMap();
    MissionGroups* group = levels->ActiveMissionGroup();
    Missions* mission = levels->ActiveMission();
    if (!map || !group || !mission) return false;
    // Clicks that change nothing for ten seconds: give up rather than loop for ever.
    if (++pickAttempts_ > 600) return false;
    auto playable = [&](const MissionGroups& g) {
        if (!g.unlock) return false;
        if (g.modeType == Mode::Survival) return !survivalPlayed_.count({map->Id, g.Id});
        for (const Missions& m : g.missions)
            if (m.unlock && !m.Completed) return true;
        return false;
    };
    if (playable(*group)) {
        if (group->modeType == Mode::MissionMode && (mission->Completed || !mission->unlock)) {
            // The selection stands on a finished mission: choose the first open one of the group.
            for (const Missions& m : group->missions) {
                if (m.unlock && !m.Completed && m.Id < int(screen->mission.size()) &&
                    screen->mission[size_t(m.Id)])
                    return Press(screen->mission[size_t(m.Id)]->GetComponent<Button>()) || true;
                break;
            }
        }
        // Counts as progress even if the button is not usable yet; pickAttempts_ bounds the
        // retries.
        return Press(screen->btnStart.get()) || true;
    }
    // Another group of this map, then the next map.
    for (const MissionGroups& g : map->missionGroups) {
        // obj is indexed by group Id, so a group without a button in it is passed over.
        if (!playable(g) || g.Id >= int(screen->obj.size()) || !screen->obj[size_t(g.Id)]) continue;
        return Press(screen->obj[size_t(g.Id)]->GetComponent<Button>()) || true;
    }
    // An unusable next-map button gives false, which ends the campaign, and from the 300th attempt
    // a click no longer counts as progress either.
    return Press(screen->btnMapNext.get()) && pickAttempts_ < 300;
}
