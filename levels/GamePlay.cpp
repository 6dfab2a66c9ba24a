/*
 * Runs one hunt, from placing the chosen character to paying for the result. Start builds the
 * player with its upgrades and copies the mission's rewards; closing the dialogue announces the
 * hunt and spawns the animals. Gold, Daimond and RewardXp carry the earnings through the run:
 * Totalkills raises them and LevelSystem pays them out. MissionSuccess and MissionFailed share
 * runEnded, so only the first of them to arrive takes effect. After a win UnlockNextLevel moves
 * the level model on, and a paid ad reward can come back later through OnRewardPaid to pay again
 * or to skip the mission.
 */
#include "levels/GamePlay.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "combat/RingScript.h"
#include "engine/anim/Animator.h"
#include "engine/camera/FollowCamera.h"
#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Time.h"
#include "levels/EventHandlerMaps.h"
#include "packages/animal/AnimalController.h"
#include "packages/creature/PlayerHealth.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"
#include "state/PlayerDataManager.h"
#include "upgrades/HuntSkills.h"

#include <string>

using namespace engine;

namespace {

void LogAnalytics(const std::string& name) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(name);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void GamePlay::RegisterMethods(MethodTable& table) {
    // The strings are lookup names separate from the C++ identifiers, so renaming a method does
    // not rename its entry; the spelling of the string is what has to stay stable.
    table.Add("InitPlayer", &GamePlay::InitPlayer);
    table.Add("CloseDailoge", &GamePlay::CloseDailoge);
    table.Add("SpawnAi", &GamePlay::SpawnAi);
    table.Add("AttackFire", &GamePlay::AttackFire);
    table.Add("EndFire", &GamePlay::EndFire);
    table.Add("AttacksoundPlay", &GamePlay::AttacksoundPlay);
    table.Add("Totalkills", &GamePlay::Totalkills);
    table.Add("MissionSuccess", &GamePlay::MissionSuccess);
    table.Add("MissionFailed", &GamePlay::MissionFailed);
    table.Add("Doublerewards", &GamePlay::Doublerewards);
    table.Add("LevelSystem", &GamePlay::LevelSystem);
    table.Add("UnlockNextLevel", &GamePlay::UnlockNextLevel);
}

// Null when there is no live controller, no holder or no record. The callers here test for it and
// go on without upgrades or without paying experience.
PlayerData* GamePlay::PlayerRecord() {
    // One path: the live controller's holder, whose record the scene set from the game's assets.
    GamePlay* game = Registered();
    PlayerDataManager* holder = game ? game->playerDataManager.get() : nullptr;
    return holder ? holder->playerData.get() : nullptr;
}

void GamePlay::Awake() {
    Singleton<GamePlay>::Awake();
    // A discarded copy stops here, before it could replace the live run in AdsManager::currentRun
    // or receive paid rewards.
    if (!IsRegisteredInstance()) return;
    MissionLink::Register(this);
    AdsManager::currentRun = this;
    AdsManager::RewardPaid.Subscribe(this, &GamePlay::OnRewardPaid);
    eventHandlerMaps = FindObjectOfType<EventHandlerMaps>();
    playerDataManager = FindObjectOfType<PlayerDataManager>();
    coinManager = FindObjectOfType<CoinManager>();
    diamondManager = FindObjectOfType<DiamondManager>();
    // A result popup slows time almost to a stop, so a new run has to set the normal pace again.
    Time::SetTimeScale(1.0f);
}

void GamePlay::Start() {
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->HideBanner();
        ads->ShowBanner();
        ads->ChangebannerPosition(1);
        ads->HideBannerRactangular();
    }
    InitPlayer(GlobalValue::CurrentPlayer());
    if (winTopGamePlay) hud = Instantiate(winTopGamePlay.get());
    if (BGSound) BGSound->SetVolume(GlobalValue::BgVolume());
    if (AttackSound) AttackSound->SetVolume(GlobalValue::SoundVolume());
    // A survival run takes no rewards from the mission. Its amounts keep their starting values and
    // grow through Totalkills: three calls add 150 gold and 120 experience.
    if (IsSurvival()) return;
    if (!eventHandlerMaps || !eventHandlerMaps->ActiveMission()) {
        Debug::LogWarning("GamePlay: no active mission; the run pays nothing");
        return;
    }
    // The rewards are copied once, at the start. UnlockNextLevel may later make another mission
    // active, and a doubled reward must still pay what this mission promised.
    const Missions& mission = *eventHandlerMaps->ActiveMission();
    Gold = mission.rewardCoins;
    Daimond = mission.rewardDiamond;
    RewardXp = mission.rewardXP;
}

void GamePlay::OnDestroy() {
    // RewardPaid belongs to the AdsManager class and not to this run, so it would go on holding a
    // handler of a destroyed controller.
    AdsManager::RewardPaid.Unsubscribe(this, &GamePlay::OnRewardPaid);
    if (auto* health = player ? player->GetComponent<creature::PlayerHealth>() : nullptr) {
        health->onHealthChanged.Unsubscribe(this, &GamePlay::OnPlayerHealthChanged);
        health->onDeath.Unsubscribe(this, &GamePlay::OnPlayerHealthDeath);
    }
}

bool GamePlay::IsSurvival() const {
    MissionGroups* group = eventHandlerMaps ? eventHandlerMaps->ActiveMissionGroup() : nullptr;
    // The mode is a property of the active group; without one the run counts as an ordinary
    // mission.
    return group && group->modeType == Mode::Survival;
}

// A bad index or a missing template only logs a warning: the player's setup is skipped if there is
// no player, and the dialogue still opens at the end.
void GamePlay::InitPlayer(int index_) {
    if (!playersData || index_ < 0 || size_t(index_) >= playersData->characters.size()) {
        Debug::LogWarning("GamePlay: no character {} in the roster; nobody is placed", index_);
    } else {
        const std::string& templateName = playersData->characters[size_t(index_)].characterObject;
        GameObject* original = Resources::Has(templateName) ? Resources::Load(templateName) : nullptr;
        if (!original) {
            Debug::LogWarning("GamePlay: character {} has no template \"{}\"", index_, templateName);
        } else {
            Vector3 at = playerPos ? playerPos->position() : Vector3(0.0f);
            Quaternion facing = playerPos ? playerPos->rotation() : Quaternion(1, 0, 0, 0);
            player = Instantiate(original, at, facing);
        }
    }
    if (player) {
        // The cameras (the view and the minimap) follow the new character.
        for (FollowCamera* follow : FindObjectsOfType<FollowCamera>()) {
            // The target is set before the snap, so that the camera jumps to the new character and
            // not to its previous target.
            follow->target = player->transform();
            follow->SnapToTarget();
        }
        // The upgrades of the menu decide how the animal plays.
        if (auto* controller = player->GetComponent<animal::AnimalController>()) {
            if (PlayerData* record = PlayerRecord()) {
                const PlayerData::Player& p = record->player;
                const UpgradeLimits& limits = upgradeLimits;
                // Damage is set outright, replacing the template's value: a maxDamage of 3 gives
                // 20 + 2 * 3 = 26. The speeds below are scaled from the template's own values
                // instead.
                controller->attackDamage = 20 + 2 * p.maxDamage;
                // Speed upgrades pay less with each purchase, up to a cap.
                const float speed =
                    1.0f + UpgradeEffects::SpeedBonus(p.maxMovementSpeed, limits.speedBonusCap);
                controller->walkSpeed *= speed;
                controller->runSpeed *= speed;
                // Attack speed divides the interval between strikes, so a bonus of 0.25 turns an
                // interval of 1.0 into 0.8.
                controller->attackInterval /=
                    1.0f + UpgradeEffects::SpeedBonus(p.maxAttackSpeed, limits.attackSpeedBonusCap);
            }
            // Looks up the live controller at each call instead of capturing this one, so the
            // callback holds no pointer that could outlive the run. With no controller it answers
            // false.
            controller->fireActive = [] {
                GamePlay* game = Registered();
                return game && game->Fire;
            };
            controller->onAttack.Subscribe(this, &GamePlay::AttacksoundPlay);
            controller->onFireRequested.Subscribe(this, &GamePlay::AttackFire);
        }
        // Defence takes its share off every strike, on both health paths.
        const PlayerData* record = PlayerRecord();
        // Worked out once and given to both RingScript and PlayerHealth below, so the same share
        // applies whichever of them takes the strike. Without a record it is 0, which takes
        // nothing off.
        const float defence =
            record ? UpgradeEffects::DefenceShare(record->player.maxDefence, upgradeLimits.defenceCap) : 0.0f;
        if (auto* ring = player->GetComponent<RingScript>()) ring->defence = defence;
        // The bought skills, usable with keys 1 to 4 and the HUD's buttons.
        auto* skills = player->GetComponent<HuntSkills>();
        // A template may already carry the component; it is added only when missing, so there are
        // never two of them from here.
        if (!skills) skills = player->AddComponent<HuntSkills>();
        if (record) skills->skills = record->player.skills;
        if (auto* health = player->GetComponent<creature::PlayerHealth>()) {
            health->damageReduction = defence;
            if (record) health->maxHealth = record->player.maxHealth;
            // OnDestroy removes both health subscriptions again; one added here needs its
            // counterpart there.
            health->onHealthChanged.Subscribe(this, &GamePlay::OnPlayerHealthChanged);
            health->onDeath.Subscribe(this, &GamePlay::OnPlayerHealthDeath);
        }
    }
    if (DailogText) {
        if (IsSurvival())
            DailogText->SetText(" You have to kill every Animal to gain Coins ");
        else if (eventHandlerMaps && eventHandlerMaps->ActiveMission())
            DailogText->SetText(eventHandlerMaps->ActiveMission()->Description);
    }
    SetShown(DailogCanvas, true);
}

// The state is announced before the controls appear and the animals are placed, so listeners
// already know the hunt is on. Nothing here remembers an earlier call: a second one would spawn
// the mission's animals again.
void GamePlay::CloseDailoge() {
    SetShown(DailogCanvas, false);
    StateChanged.Invoke(RunState::Hunting, nullptr, Results{});
    SetShown(MObileCanvas, true);
    SpawnAi();
}

void GamePlay::SpawnAi() {
    Missions* mission = eventHandlerMaps ? eventHandlerMaps->ActiveMission() : nullptr;
    if (!mission) {
        Debug::LogWarning("GamePlay: no active mission; no animals are spawned");
        return;
    }
    if (Location.empty()) {
        Debug::LogWarning("GamePlay: the scene has no spawn locations; no animals are spawned");
        return;
    }
    for (const Animals& entry : mission->animals) {
        // The spot is drawn anew for each entry and not taken out of the list, so two animals can
        // get the same location.
        locs = Random::Range(0, int(Location.size()));
        Transform* at = Location[size_t(locs)].get();
        GameObject* original = Resources::Has(entry.animals) ? Resources::Load(entry.animals) : nullptr;
        if (!original || !at) {
            Debug::LogWarning("GamePlay: cannot place the animal \"{}\"", entry.animals);
            continue;
        }
        Instantiate(original, at->position(), at->rotation(), at);
    }
}

void GamePlay::AttackFire() {
    Animator* animator = player ? player->GetComponent<Animator>() : nullptr;
    Debug::LogError("iss its Called {}", animator ? animator->GetTypeName() : "null");
    // The volumes are read again at each attack, so a setting changed during the run takes effect
    // with the next one.
    if (FireAttackSound) FireAttackSound->SetVolume(GlobalValue::SoundVolume());
    if (BlastAttackSound) BlastAttackSound->SetVolume(GlobalValue::SoundVolume());
    if (animator && animator->HasParameter("Fire")) animator->SetBool("Fire", true);
}

void GamePlay::EndFire() {
    // The controller's fireActive callback reads this flag, so clearing it also ends the fire as
    // the animal sees it.
    Fire = false;
    if (FireAttackSound) FireAttackSound->Stop();
}

void GamePlay::AttacksoundPlay() {
    if (AttackSound) AttackSound->Play();
}

// One kill goes into four counters: the number shown for this run, the player's record, the
// overall total and the count that TargetReached compares. Gold and experience are not touched
// here; Totalkills adds those. The record is only changed in memory, and LevelSystem saves it at
// payment.
void GamePlay::CountKill() {
    DisplayTotalKills += 1;
    if (PlayerData* record = PlayerRecord()) record->player.maxHuntAnimal += 1;
    GlobalValue::SetTotalKills(GlobalValue::TotalKills() + 1);
    NoOFAnimals += 1;
}

bool GamePlay::TargetReached() const {
    Missions* mission = eventHandlerMaps ? eventHandlerMaps->ActiveMission() : nullptr;
    // The target is the length of the mission's animal list: four entries need four counted kills.
    // An empty list is reached at once, and without a mission the target is never reached.
    return mission && size_t(NoOFAnimals) >= mission->animals.size();
}

void GamePlay::Totalkills() {
    // Adds to the amounts the run will pay: a mission worth 200 gold pays 350 after three calls.
    Gold += 50;
    RewardXp += 40;
}

void GamePlay::PopupAds() {
    if (AdsManager* ads = AdsManager::Instence.get()) {
        ads->ShowInterstitialAd();
        ads->ChangebannerPosition(2);
        ads->ShowBannerRactanguler();
        ads->ChangeRactangularbannerPosition(1);
    }
}

void GamePlay::ShowPopup(GameObject* popupTemplate) {
    if (popupTemplate) popup = Instantiate(popupTemplate);
}

void GamePlay::MissionSuccess() {
    // A run ends once: a kill report arriving after the player died changes nothing.
    if (runEnded) return;
    // Set before any listener is told, so that a handler reporting another kill or a death finds
    // the run already over.
    runEnded = true;
    StateChanged.Invoke(RunState::Won, winLevelUp.get(),
                        Results{std::to_string(Gold), std::to_string(Daimond),
                                std::to_string(DisplayTotalKills), std::to_string(RewardXp)});
    // The payment and the progress it buys commit together: a crash never pays a mission that
    // then stays open to be paid again.
    PlayerPrefs::Batch payment("mission payment");
    LevelSystem();
    MissionGroups* group = eventHandlerMaps ? eventHandlerMaps->ActiveMissionGroup() : nullptr;
    LogAnalytics("LevelComplete==" + std::to_string(group ? group->Id : 0));
    PopupAds();
    ResultShowing.Invoke(RunState::Won);
    ShowPopup(winLevelUp.get());
    if (player) Destroy(player.get());
    // Restart on the success popup replays this mission, wherever unlocking moves the selection.
    Maps* map = eventHandlerMaps ? eventHandlerMaps->ActiveMap() : nullptr;
    Missions* mission = eventHandlerMaps ? eventHandlerMaps->ActiveMission() : nullptr;
    // Must be taken before UnlockNextLevel, which can make the next mission active. A missing
    // record is stored as -1, which ReplayWonMission refuses.
    wonMission = {map ? map->Id : -1, group ? group->Id : -1, mission ? mission->Id : -1};
    UnlockNextLevel();
}

// Checks the three stored numbers against the lists before it changes anything, so a refused
// replay leaves the selection as it was. It uses the setters directly because SelectMap would
// choose the first incomplete mission, and the one just won is completed.
bool GamePlay::ReplayWonMission() {
    EventHandlerMaps* model = eventHandlerMaps.get();
    MapsData* data = model ? model->mapsData.get() : nullptr;
    if (!data || wonMission.map < 0 || size_t(wonMission.map) >= data->maps.size()) return false;
    Maps& map = data->maps[size_t(wonMission.map)];
    if (wonMission.group < 0 || size_t(wonMission.group) >= map.missionGroups.size()) return false;
    MissionGroups& group = map.missionGroups[size_t(wonMission.group)];
    if (wonMission.mission < 0 || size_t(wonMission.mission) >= group.missions.size()) return false;
    model->SetActiveMap(&map);
    model->SetActiveMissionGroup(&group);
    model->SetActiveMission(&group.missions[size_t(wonMission.mission)]);
    // As when the player picks the group on the selection screen: it is the one selected.
    for (MissionGroups& g : map.missionGroups)
        g.selected = &g == &group;
    return true;
}

void GamePlay::MissionFailed() {
    // After a win or an earlier failure a further death report stops here, so the result is
    // neither shown nor paid twice.
    if (id != 0 || runEnded) return;
    runEnded = true;
    if (IsSurvival()) {
        StateChanged.Invoke(
            RunState::Failed, winLevelFailed.get(),
            Results{std::to_string(Gold), "0", std::to_string(DisplayTotalKills), std::to_string(RewardXp)});
        PaySurvivalOnce();
    } else {
        // The template is shared by every run: a failed mission shows its own run, which earned
        // nothing, not the numbers an earlier run left on it.
        StateChanged.Invoke(RunState::Failed, winLevelFailed.get(),
                            Results{"0", "0", std::to_string(DisplayTotalKills), "0"});
    }
    // The fallen animal stays where it fell, in its death state, with the popup over it; the damage
    // flash and the minimap go.
    ResultShowing.Invoke(RunState::Failed);
    if (auto* controller = player ? player->GetComponent<animal::AnimalController>() : nullptr) {
        controller->ActivateState(stateID);
        // The popup slows time to a near stop: the body is shown at the end of its fall.
        if (auto* animator = player->GetComponent<Animator>()) animator->Play("Death", 0, 0.999f);
    }
    ShowPopup(winLevelFailed.get());
    id = 1;
    MissionGroups* group = eventHandlerMaps ? eventHandlerMaps->ActiveMissionGroup() : nullptr;
    LogAnalytics("Levelfailed==" + std::to_string(group ? group->Id : 0));
    PopupAds();
}

void GamePlay::PaySurvivalOnce() {
    // Guards the survival payment on its own. Doublerewards calls LevelSystem directly and so is
    // not held back by runPaid.
    if (runPaid) return;
    runPaid = true;
    LevelSystem();
}

void GamePlay::Doublerewards() {
    // Pays the run's full amounts once more: 200 gold paid at the win and 200 here make 400.
    // Diamonds and experience are repeated as well.
    LevelSystem();
}

void GamePlay::LevelSystem() {
    // Coins, diamonds and experience commit as one.
    PlayerPrefs::Batch payment("reward payment");
    // A missing wallet loses only its own part of the payment; the others are still paid. The
    // record comes last, because without one the method returns.
    if (coinManager)
        coinManager->AddCoin(Gold);
    else
        Debug::LogWarning("GamePlay: no coin wallet; {} coins are not paid", Gold);
    if (diamondManager)
        diamondManager->AddDiamond(Daimond);
    else
        Debug::LogWarning("GamePlay: no diamond wallet; {} diamonds are not paid", Daimond);
    PlayerData* record = PlayerRecord();
    if (!record) {
        Debug::LogWarning("GamePlay: no player record; {} experience is not paid", RewardXp);
        return;
    }
    PlayerData::Player& p = record->player;
    p.currentXP = CoinManager::Added(p.currentXP, RewardXp);
    // A payment raises the level by at most one, and the rest carries over. With 480 experience,
    // 500 required and 160 won, 640 leaves 140, the level goes up and the next one requires 760.
    if (p.currentXP >= p.requiredXP) {
        p.currentXP -= p.requiredXP;
        p.playerLevel += 1;
        p.requiredXP += 260;
    }
    // Saved at once, so experience won is not lost if the app dies before it quits.
    record->SaveData();
}

// Marks the active mission completed, then opens what follows it: the next mission, else the next
// group, else the next map. The selected flags of the last mission and the last group tell which
// case applies. It runs after a win and after a skip paid for by an ad.
void GamePlay::UnlockNextLevel() {
    PlayerPrefs::Batch progress("mission progress");
    EventHandlerMaps* model = eventHandlerMaps.get();
    Maps* M = model ? model->ActiveMap() : nullptr;
    MissionGroups* G = model ? model->ActiveMissionGroup() : nullptr;
    Missions* m = model ? model->ActiveMission() : nullptr;
    MapsData* data = mapsData.get();
    // The two emptiness tests protect the back() calls below, which need at least one element.
    if (!M || !G || !m || !data || G->missions.empty() || M->missionGroups.empty()) {
        Debug::LogWarning("GamePlay: no active map, group and mission; nothing is unlocked");
        return;
    }
    TotalMission = int(G->missions.size());
    TotalMissionGroup = int(M->missionGroups.size());
    TotalMap = int(data->maps.size());
    // Set before the model moves, because a group change looks for the first mission that is not
    // completed.
    m->Completed = true;
    // A selected last mission means that the group has been played to its end. In a group of
    // three, winning mission 0 selects 1 and winning 1 selects 2; winning 2 then finds the last
    // one selected and goes on to the groups.
    if (!G->missions.back().selected) {
        Debug::Log("MIssionNO {}", TotalMission);
        if (size_t(m->Id) + 1 < G->missions.size()) {
            Missions& next = G->missions[size_t(m->Id) + 1];
            if (!next.unlock) next.unlock = true;
            m->selected = false;
            next.selected = true;
            // Raises the mission event, so the flags are changed first and handlers see the next
            // mission already unlocked and selected.
            model->NextMission();
        }
    } else if (!M->missionGroups.back().selected) {
        G->Completed = true;
        if (size_t(G->Id) + 1 < M->missionGroups.size()) {
            MissionGroups& nextGroup = M->missionGroups[size_t(G->Id) + 1];
            nextGroup.unlock = true;
            nextGroup.selected = true;
            if (!nextGroup.missions.empty()) {
                nextGroup.missions[0].unlock = true;
                nextGroup.missions[0].selected = true;
            }
        }
        // Makes the next group active with its first incomplete mission, clears the selected flag
        // of the map's other groups and refreshes a live selection screen. The unlocks above come
        // first so that the screen can show them.
        model->ChangeMissionGroup(G->Id + 1);
        Debug::Log("MIssiongroup{}", TotalMissionGroup);
    } else if (size_t(M->Id) + 1 < data->maps.size() &&
               !data->maps[size_t(M->Id) + 1].missionGroups.empty()) {
        // The next map, its first group and that group's first mission are opened through their
        // flags alone; the active map stays the one just played.
        Maps& nextMap = data->maps[size_t(M->Id) + 1];
        M->Completed = true;
        nextMap.unlock = true;
        nextMap.selected = true;
        model->ChangeMissionGroup(G->Id + 1);
        Debug::Log("MIssionMAp {}", TotalMap);
        MissionGroups& first = nextMap.missionGroups[0];
        first.unlock = true;
        first.selected = true;
        if (!first.missions.empty()) {
            first.missions[0].unlock = true;
            first.missions[0].selected = true;
        }
    }
    // Reached from each of the cases, also when nothing was left to open, so the completed mission
    // is saved either way.
    data->SaveGame("");
}

void GamePlay::OnPlayerHealthChanged(int current, int starting) {
    ReportHealth(current, starting);
}

void GamePlay::OnPlayerHealthDeath() {
    // If the run has already ended, MissionFailed returns at once and this call alone puts the
    // fallen animal into the state.
    if (auto* controller = player ? player->GetComponent<animal::AnimalController>() : nullptr)
        controller->ActivateState(stateID);
    MissionFailed();
}

void GamePlay::OnRewardPaid(const RewardOutcome& outcome) {
    // A reward can arrive after its run is gone; one that was requested for another run must not
    // pay this one.
    if (outcome.run != this) return;
    if (outcome.skip) {
        UnlockNextLevel();
        // The level model has moved on: the success popup's restart starts the next mission.
        StateChanged.Invoke(RunState::Skipped, winLevelUp.get(), Results{});
    }
    // Tested apart from skip, so an outcome with both marks would unlock and pay. The amounts are
    // still those of the run that was played.
    if (outcome.doubled) Doublerewards();
}
