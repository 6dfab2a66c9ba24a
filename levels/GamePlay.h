// GamePlay: one mission run of the gameplay scene. It places the chosen character, shows the
// mission text, spawns the mission's animals, keeps the run's reward and kill counts, and ends the
// run in success or failure, paying the reward and unlocking what follows.
#pragma once

#include "combat/MissionLink.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/CharactersData.h"
#include "state/MapsData.h"
#include "state/PlayerData.h"
#include "state/Singleton.h"
#include "upgrades/UpgradeEffects.h"

#include <string>
#include <vector>

class EventHandlerMaps;
class PlayerDataManager;
class CoinManager;
class DiamondManager;
struct RewardOutcome;

class GamePlay final : public Singleton<GamePlay>, public MissionLink {
    KES_COMPONENT(GamePlay, Singleton<GamePlay>)
public:
    static void RegisterMethods(engine::MethodTable& table);

    // Scene settings.
    engine::Ref<CharactersData> playersData;
    engine::Ref<MapsData> mapsData;
    engine::Ref<engine::Transform> playerPos;
    engine::Ref<engine::GameObject> winTopGamePlay;
    engine::Ref<engine::GameObject> winLevelUp;
    engine::Ref<engine::GameObject> winLevelFailed;
    engine::Ref<engine::GameObject> DailogCanvas;
    engine::Ref<engine::Text> DailogText;
    engine::Ref<engine::GameObject> MObileCanvas;
    engine::Ref<engine::AudioSource> BGSound;
    engine::Ref<engine::AudioSource> AttackSound;
    engine::Ref<engine::AudioSource> FireAttackSound;
    engine::Ref<engine::AudioSource> BlastAttackSound;
    std::vector<engine::Ref<engine::Transform>> Location;
    int stateID = 0;
    // Where the upgrades stop paying (the designer's hunt data).
    UpgradeLimits upgradeLimits;

    // Run state.
    engine::Ref<engine::GameObject> player;
    int NoOFAnimals = 0;
    int DisplayTotalKills = 0;
    int Gold = 0;
    int Daimond = 0;
    int RewardXp = 0;
    int TotalMission = 0;
    int TotalMissionGroup = 0;
    int TotalMap = 0;
    int locs = 0;
    bool Fire = false;
    int id = 0;
    engine::Ref<EventHandlerMaps> eventHandlerMaps;
    engine::Ref<PlayerDataManager> playerDataManager;
    engine::Ref<CoinManager> coinManager;
    engine::Ref<DiamondManager> diamondManager;

    // The HUD and the popup this run created (the last popup shown), for the popups and dumps.
    engine::Ref<engine::GameObject> hud;
    engine::Ref<engine::GameObject> popup;
    // The run ended in success or failure; a late report of the other outcome is ignored.
    bool runEnded = false;
    // A survival run's earnings have been paid; they are paid once per run.
    bool runPaid = false;
    // The map, group and mission this run won (ids; -1 before a win).
    struct MissionRef {
        int map = -1, group = -1, mission = -1;
    } wonMission;

    // What the run reports, raised where it happens, for the HUD and the popups above (the mission
    // knows neither). The hunt began (the mission text was closed); the run was won; it failed; a
    // rewarded video skipped it, so the next mission starts.
    enum class RunState { Hunting, Won, Failed, Skipped };
    // The four numbers of a result popup.
    struct Results {
        std::string gold, diamond, kills, reward;
    };
    // The state changed; for a win or a failure, with the numbers its popup shows (`popupTemplate`,
    // written before the popup is copied from it), for a skip with the success popup's template.
    engine::Event<RunState, engine::GameObject*, const Results&> StateChanged;
    // The result popup of a win or a failure is about to show: the hunt's view makes way.
    engine::Event<RunState> ResultShowing;
    // The player's health (current, total) and the damage flash, on either health path.
    engine::Event<int, int> HealthChanged;
    engine::Event<bool> DamageFlashChanged;

    // The shared player record, through the live controller's holder (null without one).
    static PlayerData* PlayerRecord();

    // The live controller, or null; unlike Instance() it never creates one.
    static GamePlay* Registered() { return m_instance.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitPlayer(int index_);
    void CloseDailoge();
    void SpawnAi();
    void AttackFire();
    void EndFire();
    void AttacksoundPlay();
    void Totalkills() override;
    void MissionSuccess() override;
    void MissionFailed() override;
    void Doublerewards();
    void LevelSystem();
    void UnlockNextLevel();
    // Makes the mission this run won the level model's active one again (for a replay); false
    // when the run won nothing.
    bool ReplayWonMission();

    // The active group is played in survival mode.
    bool IsSurvival() const override;
    // The counting of a kill report: the run's shown kills, the player record's hunt count, the
    // game's total and the kills toward the target, in that order.
    void CountKill() override;
    // Kills toward the target have reached the length of the active mission's animal list.
    bool TargetReached() const override;
    // Pays a survival run's earnings unless this run already paid them.
    void PaySurvivalOnce();
    // The second player-health path (the creature package's component on the player).
    void OnPlayerHealthChanged(int current, int starting);
    void OnPlayerHealthDeath();
    // A watched rewarded video asked for in this run: the skip unlocks and starts the next mission,
    // the double reward pays the run's reward once more.
    void OnRewardPaid(const RewardOutcome& outcome);

    // The rest of the combat pieces' link.
    PlayerData* RunPlayerRecord() const override { return PlayerRecord(); }
    void ReportHealth(int current, int total) override { HealthChanged.Invoke(current, total); }
    void ReportDamageFlash(bool shown) override { DamageFlashChanged.Invoke(shown); }
    void SetFire(bool active) override { Fire = active; }
    engine::AudioSource* FireSound() const override { return FireAttackSound.get(); }
    engine::AudioSource* BlastSound() const override { return BlastAttackSound.get(); }

private:
    void ShowPopup(engine::GameObject* popupTemplate);
    void PopupAds();
};
