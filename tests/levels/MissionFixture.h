// A mission run without the generated world: a level tree of the test's own shape behind the level
// model, the wallets, the player record, and a mission controller with the real HUD and popup
// templates and two spawn points.
#pragma once

#include "content/GameData.h"
#include "content/gameplay/GameplayContent.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "levels/EventHandlerMaps.h"
#include "levels/GamePlay.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/GlobalValue.h"
#include "state/MyInitializer.h"
#include "state/PlayerDataManager.h"
#include "tests/GameFixture.h"
#include "ui/GamePlayUIHandler.h"

#include <string>
#include <vector>

// Builds a small mission scene around a level tree and a player record that the test itself owns.
// SetUp prepares the data folder and the record and registers the scene under the name "Run"; Tree
// fills the level tree; Run loads the scene, selects a mission and steps one frame. The scene's
// components hold pointers to the tree and the record, so a test can change or read either one
// directly while the run is live. Tree has to come before Run, since the selection uses indexes
// into it.
class MissionFixture : public GameFixture {
public:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        // A failure here is fatal, so the test body does not run without its data folder.
        ASSERT_TRUE(engine::Application::SetDataFolder(data.path(), &error)) << error;
        GlobalValue::SetFirstRun(1); // no seeding: the tests set the state they need
        record.player.playerLevel = 1;
        // One win pays 50 experience and a doubled one 100, both well below 400, so ordinary
        // payments cause no level-up.
        record.player.requiredXP = 400;
        record.player.maxHealth = 100;
        // The builder runs on each load, so each Run gets a new controller, while the tree and
        // record it points to stay the same.
        engine->RegisterScene({"Run", -1, nullptr, [this](engine::Scene&, std::any&) {
                                   using engine::GameObject;
                                   auto* init =
                                       GameObject::Create("MyInitializer")->AddComponent<MyInitializer>();
                                   init->mapsData = &tree;
                                   init->playerData = &record;
                                   GameObject* holder = GameObject::Create("Holder");
                                   holder->AddComponent<EventHandlerMaps>();
                                   holder->AddComponent<CoinManager>();
                                   holder->AddComponent<DiamondManager>();
                                   holder->AddComponent<PlayerDataManager>()->playerData = &record;
                                   auto* game = GameObject::Create("GamePlay")->AddComponent<GamePlay>();
                                   game->mapsData = &tree;
                                   game->upgradeLimits = content::GameData::Current().hunt.upgrades;
                                   game->winTopGamePlay = engine::Resources::Load(content::kHudTemplate);
                                   game->winLevelUp = engine::Resources::Load(content::kSuccessPopupTemplate);
                                   game->winLevelFailed =
                                       engine::Resources::Load(content::kFailurePopupTemplate);
                                   game->DailogCanvas = GameObject::Create("Dialog");
                                   // The text sits on the dialog object itself, so deactivating
                                   // that object hides both.
                                   game->DailogText = game->DailogCanvas->AddComponent<engine::Text>();
                                   for (int i = 0; i < 2; ++i)
                                       game->Location.push_back(GameObject::Create("Location")->transform());
                               }});
    }

    // `shape[i][j]` missions in group j of map i, each listing `animals` hares and paying 100 coins,
    // 2 diamonds and 50 experience; the groups in `survival` ({map, group}) are survival groups.
    void Tree(const std::vector<std::vector<int>>& shape, int animals = 1,
              const std::vector<std::pair<int, int>>& survival = {}) {
        // All maps are replaced, which drops earlier flags and invalidates references obtained
        // from Mission or Group.
        tree.maps.assign(shape.size(), Maps{});
        for (size_t i = 0; i < shape.size(); ++i) {
            tree.maps[i].missionGroups.resize(shape[i].size());
            for (size_t j = 0; j < shape[i].size(); ++j) {
                auto& missions = tree.maps[i].missionGroups[j].missions;
                missions.resize(size_t(shape[i][j]));
                for (Missions& m : missions) {
                    // The length of this list sets the number of kills to win: with three entries,
                    // the third report ends the mission.
                    m.animals.assign(size_t(animals), Animals{"Hare"});
                    m.rewardCoins = 100, m.rewardDiamond = 2, m.rewardXP = 50;
                    m.Description = "Hunt well";
                }
            }
        }
        tree.ResetData();
        // Modes are set after the reset, so the reset cannot undo them.
        for (auto [map, group] : survival)
            tree.maps[size_t(map)].missionGroups[size_t(group)].modeType = Mode::Survival;
    }

    // Loads the run with map / group / mission active, and runs its first frame.
    GamePlay* Run(int map = 0, int group = 0, int mission = 0) {
        engine->LoadSceneNow("Run");
        // The level model belongs to the scene, so the pointer is fetched again after each load.
        levels = EventHandlerMaps::Registered();
        levels->SelectMap(map);
        levels->SetMissionGroup(group);
        levels->SelectMission(mission);
        // The frame comes after the selection, so the controller starts with the chosen mission
        // already active.
        Frames(1);
        return GamePlay::Registered();
    }

    // The indexes are not checked, so they must lie within the shape given to Tree.
    Missions& Mission(int map, int group, int mission) {
        return tree.maps[size_t(map)].missionGroups[size_t(group)].missions[size_t(mission)];
    }
    MissionGroups& Group(int map, int group) { return tree.maps[size_t(map)].missionGroups[size_t(group)]; }

    // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, so 3.1 s gives 186 even
    // if the product falls slightly short.
    void Seconds(double s) { Frames(int(s * 60.0 + 0.5)); }

    MapsData tree;
    PlayerData record;
    // Null until the first Run.
    EventHandlerMaps* levels = nullptr;
};
