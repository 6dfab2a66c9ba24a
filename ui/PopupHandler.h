// PopupHandler: a popup of the mission (pause, success, failure) with its result labels and its
// buttons: resume, restart, home, next, skip and double reward. Pause and failure slow time to a
// near stop while they are open.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class PopupHandler final : public engine::Behaviour {
    KES_COMPONENT(PopupHandler, engine::Behaviour)
public:
    enum class WindowType { Pause = 0, LevelUp = 1, LevelFail = 2 };
    // The time scale while a pause or failure popup is open.
    static constexpr float kSlowTime = 0.001f;

    static void RegisterMethods(engine::MethodTable& table);

    WindowType windowType = WindowType::Pause;
    engine::Ref<engine::Button> btnRetart, btnHome, btnNext, btnResume, btnSkip, btnDouble;
    engine::Ref<engine::Text> txtKills, txtReward, txtGold, txtDiamond;
    std::vector<engine::Ref<engine::Image>> stars;
    std::string homeSceneName = "MainMenu";

    // Writes the four result labels (the opener does this on the template before copying it).
    void WriteResults(int gold, int diamond, int kills, int reward);
    void WriteResults(const std::string& gold, const std::string& diamond, const std::string& kills,
                      const std::string& reward);

    void Start() override;
    void Update() override;

    void OnResumeClick();
    // Replays the mission of the popup: on the success popup, the one just won (not the one
    // unlocking moved on to).
    void OnRestartClick();
    // Reloads the gameplay scene at normal time, which plays the mission the level model now
    // selects: after a skip has unlocked it, the next one. Restart and the skip reward use it.
    void StartNextMission();
    void OnHomeClick();
    void OnNextClick();
    void OnSkipClick();
    void OnDoubleClick();
    void SetTimScal(float val);
    void OnPause();
    void OnMissionFailed();
    void OnMissionSuccess();
    void Dispose();

private:
    void LeaveBanners();
};
