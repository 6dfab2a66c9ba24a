/*
 * Shows the mission's state on the HUD by subscribing to events instead of polling for values.
 * Awake connects to the running GamePlay, Start shows the current balances and connects to the
 * wallets, and OnDestroy undoes both. Update watches for the pause action and lost window focus,
 * and both lead to OnPauseClick like the button does. Result numbers are written into a popup's
 * template before the popup is created from it, so that order must be kept.
 */
#include "ui/GamePlayUIHandler.h"

#include "ads/AdsManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "levels/GamePlay.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"
#include "ui/DesktopSettings.h"
#include "ui/MenuSound.h"
#include "ui/PopupHandler.h"

#include <string>

using namespace engine;

namespace {

// An unassigned object is skipped, so a HUD without a minimap or damage image still works.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void GamePlayUIHandler::RegisterMethods(MethodTable& table) {
    table.Add("OnPauseClick", &GamePlayUIHandler::OnPauseClick);
    table.Add("GetProfileData", &GamePlayUIHandler::GetProfileData);
    table.Add("Dispose", &GamePlayUIHandler::Dispose);
}

void GamePlayUIHandler::Awake() {
    Singleton<GamePlayUIHandler>::Awake();
    // A second HUD stops here without subscribing, and its game_ stays empty, so OnDestroy has no
    // mission events to undo.
    if (!IsRegisteredInstance()) return;
    // Kept so that OnDestroy unsubscribes from this same mission, whatever Registered() returns by
    // then.
    game_ = GamePlay::Registered();
    if (GamePlay* game = game_.get()) {
        game->StateChanged.Subscribe(this, &GamePlayUIHandler::OnRunState);
        game->ResultShowing.Subscribe(this, &GamePlayUIHandler::OnResultShowing);
        game->HealthChanged.Subscribe(this, &GamePlayUIHandler::UpdateHealth);
        game->DamageFlashChanged.Subscribe(this, &GamePlayUIHandler::ShowDamage);
    }
}

void GamePlayUIHandler::Start() {
    coinManager = GetComponent<CoinManager>();
    diamondManager = GetComponent<DiamondManager>();
    // The balance is written first because CoinChanged reports later changes; without this the
    // text would keep its template value until then.
    if (coinManager) {
        UpdateCoins(coinManager->Coin());
        coinManager->CoinChanged.Subscribe(this, &GamePlayUIHandler::UpdateCoins);
    }
    if (diamondManager) {
        UpdateDiamonds(diamondManager->Diamond());
        diamondManager->DiamondChanged.Subscribe(this, &GamePlayUIHandler::UpdateDiamonds);
    }
    // Shows a full bar from the player's record until the mission reports health, for example
    // "150/150".
    if (PlayerData* record = GamePlay::PlayerRecord())
        UpdateHealth(record->player.maxHealth, record->player.maxHealth);
    if (btnPause) btnPause->onClick.Subscribe(this, &GamePlayUIHandler::OnPauseClick);
    // Focus changes from before the HUD started must not pause the mission.
    focusRevision_ = Application::focusRevision();
    GetProfileData();
}

void GamePlayUIHandler::Update() {
    // Escape (or its rebinding) pauses, and so does the window losing focus when the player
    // wants it, unless a popup is already up.
    bool lostFocus = false;
    if (focusRevision_ != Application::focusRevision()) {
        // Marked as seen even when a popup blocks the pause below, so an old focus loss does not
        // pause once that popup closes. If focus was lost and regained between two frames,
        // isFocused() is true again and nothing pauses.
        focusRevision_ = Application::focusRevision();
        lostFocus = !Application::isFocused() && DesktopSettings::PauseOnFocusLoss();
    }
    if (!(Input::GetActionDown("Pause") || lostFocus) || pausePopup) return;
    GamePlay* game = GamePlay::Registered();
    // The mission's own popup, such as a result, must not be covered by the pause window.
    if (game && game->popup) return;
    OnPauseClick();
}

void GamePlayUIHandler::OnDestroy() {
    if (GamePlay* game = game_.get()) {
        game->StateChanged.Unsubscribe(this, &GamePlayUIHandler::OnRunState);
        game->ResultShowing.Unsubscribe(this, &GamePlayUIHandler::OnResultShowing);
        game->HealthChanged.Unsubscribe(this, &GamePlayUIHandler::UpdateHealth);
        game->DamageFlashChanged.Unsubscribe(this, &GamePlayUIHandler::ShowDamage);
    }
    if (coinManager) coinManager->CoinChanged.Unsubscribe(this, &GamePlayUIHandler::UpdateCoins);
    if (diamondManager) diamondManager->DiamondChanged.Unsubscribe(this, &GamePlayUIHandler::UpdateDiamonds);
    // Comes after the unsubscribing, which still needs the references to the mission and the
    // wallets.
    Dispose();
}

void GamePlayUIHandler::UpdateCoins(int coin) {
    if (txtCoins) txtCoins->SetText(std::to_string(coin));
}

void GamePlayUIHandler::UpdateDiamonds(int diamond) {
    if (txtDiamonds) txtDiamonds->SetText(std::to_string(diamond));
}

void GamePlayUIHandler::UpdateHealth(int val, int totalval) {
    if (healthSlider) {
        // The bar spans the player's total health, which upgrades raise above the template's 100;
        // the range is set before the value so the value is not clamped to the old maximum.
        if (totalval > 0) healthSlider->maxValue = float(totalval);
        // With val 120 and totalval 150 the range becomes 150 and the bar stands at 120; under the
        // old maximum of 100 it would stop at 100. A total of 0 keeps the old range, though the
        // text still shows it.
        healthSlider->SetValue(float(val));
    }
    if (txtHealth) txtHealth->SetText(std::to_string(val) + "/" + std::to_string(totalval));
}

// Picture and name come from the mission's roster, level and experience from the player's record.
// The two halves are independent, so a missing roster does not keep the level from showing.
void GamePlayUIHandler::GetProfileData() {
    GamePlay* game = GamePlay::Registered();
    const int index = GlobalValue::CurrentPlayer();
    if (game && game->playersData) {
        const auto& roster = game->playersData->characters;
        // The negative test must come before the cast, because -1 as size_t would be a huge
        // number.
        if (index >= 0 && size_t(index) < roster.size()) {
            if (imgPlayer) imgPlayer->sprite = roster[size_t(index)].characterShownSprite;
            if (txtPlayerName) txtPlayerName->SetText(roster[size_t(index)].name);
        } else {
            Debug::LogWarning("GamePlayUIHandler: no character {} in the roster", index);
        }
    }
    PlayerData* record = GamePlay::PlayerRecord();
    if (!record) return;
    const PlayerData::Player& p = record->player;
    if (txtPlayerLevel) txtPlayerLevel->SetText("LEVEL " + std::to_string(p.playerLevel));
    if (txtnextLevel) txtnextLevel->SetText(std::to_string(p.currentXP) + "/" + std::to_string(p.requiredXP));
    if (nextLevelSlider) {
        // The range goes first, as for health: 250 of 400 experience would otherwise be cut to the
        // previous maximum.
        nextLevelSlider->maxValue = float(p.requiredXP);
        nextLevelSlider->SetValue(float(p.currentXP));
    }
}

void GamePlayUIHandler::OnPauseClick() {
    // While the pause popup is up, a further click or key press does nothing, so popups do not
    // stack and the ads are not requested again.
    if (pausePopup) return;
    GamePlay* game = GamePlay::Registered();
    if (winPause && game) {
        // Written to the winPause template, from which Instantiate below makes the popup with
        // these numbers in it.
        if (auto* handler = winPause->GetComponent<PopupHandler>())
            handler->WriteResults(game->Gold, game->Daimond, game->DisplayTotalKills, game->RewardXp);
    }
    if (SoundManager::Instence) SoundManager::Instence->Audioclick(SoundManager::Audio::store);
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ShowInterstitialAd();
        ads->ChangebannerPosition(2);
        ads->ShowBannerRactanguler();
        ads->ChangeRactangularbannerPosition(1);
    }
    if (winPause) pausePopup = Instantiate(winPause.get());
}

void GamePlayUIHandler::Dispose() {
    // During shutdown there may be no engine left to carry out the destruction.
    if (Engine::currentOrNull()) Destroy(gameObject());
}

void GamePlayUIHandler::OnRunState(GamePlay::RunState state, GameObject* popupTemplate,
                                   const GamePlay::Results& results) {
    using State = GamePlay::RunState;
    // The popup's template is written before the popup is copied from it.
    PopupHandler* popup = popupTemplate ? popupTemplate->GetComponent<PopupHandler>() : nullptr;
    // The template may be null, in which case the sounds and the minimap still follow the state
    // and only the popup work is skipped. Won and Failed differ here in the sound alone; Skipped
    // goes straight on to the next mission with neither sound nor results.
    switch (state) {
    case State::Hunting:
        PlayMenuSound(SoundManager::Audio::store);
        SetShown(miniMap, true);
        break;
    case State::Won:
    case State::Failed:
        PlayMenuSound(state == State::Won ? SoundManager::Audio::play : SoundManager::Audio::other);
        if (popup) popup->WriteResults(results.gold, results.diamond, results.kills, results.reward);
        break;
    case State::Skipped:
        if (popup) popup->StartNextMission();
        break;
    }
}

void GamePlayUIHandler::OnResultShowing(GamePlay::RunState state) {
    // The minimap goes away for whichever result is showing and returns when OnRunState reports
    // Hunting.
    SetShown(miniMap, false);
    // A failed run can end in the middle of a damage flash, which would otherwise stay over the
    // result.
    if (state == GamePlay::RunState::Failed) SetShown(DamageIMage, false);
}

void GamePlayUIHandler::ShowDamage(bool shown) {
    SetShown(DamageIMage, shown);
}
