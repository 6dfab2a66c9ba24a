/*
 * Serves the pause, success and failure popups with one class, told apart by windowType. Start
 * binds whichever buttons the popup has and slows time for pause and failure. Resume, restart,
 * home and next each set the time scale back to 1, restore the banners and dispose the popup,
 * while skip and double reward pass the request to AdsManager. The time scale is global, so a new
 * way out of the popup has to reset it as well.
 */
#include "ui/PopupHandler.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "levels/GamePlay.h"
#include "ui/SoundManager.h"

#include <string>

using namespace engine;

namespace {

void PlayStore() {
    if (SoundManager::Instence) SoundManager::Instence->Audioclick(SoundManager::Audio::store);
}

void LogAnalytics(const std::string& name) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(name);
}

// A popup that lacks a button leaves its Ref null and is simply not bound, which lets one Start
// serve all three kinds.
void Bind(const Ref<Button>& button, PopupHandler* popup, void (PopupHandler::*handler)()) {
    if (button) button->onClick.Subscribe(popup, handler);
}

} // namespace

void PopupHandler::RegisterMethods(MethodTable& table) {
    table.Add("OnResumeClick", &PopupHandler::OnResumeClick);
    table.Add("OnRestartClick", &PopupHandler::OnRestartClick);
    table.Add("OnHomeClick", &PopupHandler::OnHomeClick);
    table.Add("OnNextClick", &PopupHandler::OnNextClick);
    table.Add("OnSkipClick", &PopupHandler::OnSkipClick);
    table.Add("OnDoubleClick", &PopupHandler::OnDoubleClick);
    table.Add("SetTimScal", &PopupHandler::SetTimScal);
    table.Add("OnPause", &PopupHandler::OnPause);
    table.Add("OnMissionFailed", &PopupHandler::OnMissionFailed);
    table.Add("OnMissionSuccess", &PopupHandler::OnMissionSuccess);
    table.Add("Dispose", &PopupHandler::Dispose);
}

// Converts the numbers and hands them to the text overload, so the labels are written in one
// place.
void PopupHandler::WriteResults(int gold, int diamond, int kills, int reward) {
    WriteResults(std::to_string(gold), std::to_string(diamond), std::to_string(kills),
                 std::to_string(reward));
}

void PopupHandler::WriteResults(const std::string& gold, const std::string& diamond, const std::string& kills,
                                const std::string& reward) {
    if (txtGold) txtGold->SetText(gold);
    if (txtDiamond) txtDiamond->SetText(diamond);
    if (txtKills) txtKills->SetText(kills);
    if (txtReward) txtReward->SetText(reward);
}

void PopupHandler::Start() {
    Bind(btnRetart, this, &PopupHandler::OnRestartClick);
    Bind(btnHome, this, &PopupHandler::OnHomeClick);
    Bind(btnNext, this, &PopupHandler::OnNextClick);
    Bind(btnResume, this, &PopupHandler::OnResumeClick);
    Bind(btnSkip, this, &PopupHandler::OnSkipClick);
    Bind(btnDouble, this, &PopupHandler::OnDoubleClick);
    // A success popup leaves time alone. At 0.001 a real second moves game time on by one
    // millisecond, so the scene all but stands still.
    if (windowType == WindowType::Pause || windowType == WindowType::LevelFail) Time::SetTimeScale(kSlowTime);
}

// Type and button are both required: success and failure popups ignore the key, and so does a
// pause popup without a resume button.
void PopupHandler::Update() {
    // Esc closes the pause popup as its resume button does.
    if (windowType == WindowType::Pause && btnResume && Input::GetActionDown("Pause")) OnResumeClick();
}

// Hides the rectangular banner that GamePlayUIHandler shows when it opens the pause popup; a way
// out that missed this call would leave it up.
void PopupHandler::LeaveBanners() {
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ChangebannerPosition(1);
        ads->HideBannerRactangular();
    }
}

void PopupHandler::OnResumeClick() {
    PlayStore();
    LeaveBanners();
    // Destroying the popup does not undo the slow scale set in Start, so it is reset explicitly.
    Time::SetTimeScale(1.0f);
    Dispose();
}

void PopupHandler::OnRestartClick() {
    // Winning moved the selection on; the button replays the mission just won.
    if (windowType == WindowType::LevelUp)
        if (GamePlay* game = GamePlay::Registered()) game->ReplayWonMission();
    // Comes after ReplayWonMission because the reloaded scene plays whichever mission is selected
    // by then.
    StartNextMission();
    Dispose();
}

void PopupHandler::StartNextMission() {
    Time::SetTimeScale(1.0f);
    LeaveBanners();
    PlayStore();
    // Reloading the active scene by its own name keeps this independent of which gameplay scene is
    // running.
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    LogAnalytics("restartmission");
}

void PopupHandler::OnHomeClick() {
    Time::SetTimeScale(1.0f);
    SceneManager::LoadScene(homeSceneName);
    PlayStore();
    LeaveBanners();
    LogAnalytics("BacktoMainMenu");
    // A survival run's earnings are paid once: leaving from the failure popup, which already
    // paid them, pays nothing more.
    if (GamePlay* game = GamePlay::Registered(); game && game->IsSurvival()) game->PaySurvivalOnce();
    Dispose();
}

void PopupHandler::OnNextClick() {
    Time::SetTimeScale(1.0f);
    // Loaded by number, where restart and home load by name, so this button depends on which scene
    // holds number 2.
    SceneManager::LoadScene(2);
    PlayStore();
    LeaveBanners();
    Dispose();
}

// Neither this nor OnDoubleClick resumes time or closes the popup; without an AdsManager the click
// does nothing.
void PopupHandler::OnSkipClick() {
    if (AdsManager* ads = AdsManager::Instence.get()) ads->SkipMission();
}

void PopupHandler::OnDoubleClick() {
    if (AdsManager* ads = AdsManager::Instence.get()) ads->DoubleRewards();
}

void PopupHandler::SetTimScal(float val) {
    Time::SetTimeScale(val);
}

// This and OnMissionFailed slow time whatever windowType is, unlike Start, which looks at it
// first.
void PopupHandler::OnPause() {
    Time::SetTimeScale(kSlowTime);
}

void PopupHandler::OnMissionFailed() {
    Time::SetTimeScale(kSlowTime);
}

void PopupHandler::OnMissionSuccess() {}

void PopupHandler::Dispose() {
    Destroy(gameObject());
}
