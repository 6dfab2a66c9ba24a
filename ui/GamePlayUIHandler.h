// GamePlayUIHandler: the mission HUD: health and experience bars, wallet balances, the chosen
// character's picture, name and level, the minimap, the damage flash and the pause button. It
// follows the mission's reports: the run's state with its sounds and result numbers, the player's
// health and the damage flash.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "levels/GamePlay.h"
#include "state/Singleton.h"

class CoinManager;
class DiamondManager;

class GamePlayUIHandler final : public Singleton<GamePlayUIHandler> {
    KES_COMPONENT(GamePlayUIHandler, Singleton<GamePlayUIHandler>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Text> txtHealth;
    engine::Ref<engine::Slider> nextLevelSlider;
    engine::Ref<engine::Text> txtnextLevel;
    engine::Ref<engine::GameObject> miniMap;
    engine::Ref<engine::GameObject> DamageIMage;
    engine::Ref<engine::Image> imgPlayer;
    engine::Ref<engine::Text> txtPlayerName;
    engine::Ref<engine::Text> txtPlayerLevel;
    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::Text> txtDiamonds;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::GameObject> winPause;

    // The pause popup this HUD opened, while it is open.
    engine::Ref<engine::GameObject> pausePopup;

    // The live HUD, or null; unlike Instance() it never creates one.
    static GamePlayUIHandler* Registered() { return m_instance.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateCoins(int coin);
    void UpdateDiamonds(int diamond);
    void UpdateHealth(int val, int totalval);
    void GetProfileData();
    void OnPauseClick();
    void Dispose();

    // The mission's reports (subscribed when the HUD is created by its run).
    void OnRunState(GamePlay::RunState state, engine::GameObject* popupTemplate,
                    const GamePlay::Results& results);
    void OnResultShowing(GamePlay::RunState state);
    void ShowDamage(bool shown);

private:
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;
    engine::Ref<GamePlay> game_;
    // The window focus changes seen so far: a loss since the last frame pauses the hunt once.
    int focusRevision_ = 0;
};
