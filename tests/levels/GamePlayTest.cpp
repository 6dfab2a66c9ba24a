// The mission run: rewards at start, kill reports and their delays, success and failure with their
// payments, the once-per-run rules, double rewards, the level-up rule and the unlocking steps.
#include "combat/AiAnimalControler.h"
#include "combat/StatusC.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"
#include "tests/levels/MissionFixture.h"
#include "ui/PopupHandler.h"

#include <filesystem>

using namespace engine;

namespace {

using GamePlayTest = MissionFixture;

// Runs one mission controller at a time in the fixture's scene and checks its counters, the
// wallets, the player record, the level tree and the popup that opens. Each test shapes a level
// tree with Tree and then calls Run, in that order, because Run selects a mission inside that
// tree. From there a test either calls the controller directly or creates objects that report
// kills and lets frames pass until their delays run out. Tests that loop over several runs rebuild
// tree and scene each time, so state that outlives a scene, such as the player record, has to be
// reset by hand.
std::string PopupText(GamePlay* game, const char* field) {
    auto* popup = game->popup ? game->popup->GetComponent<PopupHandler>() : nullptr;
    if (!popup) return "(no popup)";
    // A field name other than gold, diamond or kills falls through to the reward label, so a
    // misspelt name reads the experience text instead of failing.
    Text* t = std::string(field) == "gold"      ? popup->txtGold.get()
              : std::string(field) == "diamond" ? popup->txtDiamond.get()
              : std::string(field) == "kills"   ? popup->txtKills.get()
                                                : popup->txtReward.get();
    return t ? t->text : "(no label)";
}

// A kill report as shipped: the death body of a hunted animal.
void ReportKill() {
    // The report comes 3 s after the body appears, so a caller has to let that time pass before it
    // checks any counter.
    GameObject::Create("Body")->AddComponent<AiAnimalControler>();
}

// Both rows carry the same rewards in their missions (100, 2 and 50 from Tree), so the zeros in
// the second row come from the survival mode alone.
TEST_F(GamePlayTest, RunStartTakesTheMissionRewardOrStartsASurvivalRunAtZero) {
    struct Case {
        bool survival;
        int gold, diamonds, xp;
        std::string text;
    } cases[] = {{false, 100, 2, 50, "Hunt well"},
                 {true, 0, 0, 0, " You have to kill every Animal to gain Coins "}};
    for (const Case& c : cases) {
        // The pair {0, 0} marks group 0 of map 0, the group that Run() selects by default.
        Tree({{2}}, 1,
             c.survival ? std::vector<std::pair<int, int>>{{0, 0}} : std::vector<std::pair<int, int>>{});
        GamePlay* game = Run();
        ASSERT_TRUE(game);
        EXPECT_EQ(game->Gold, c.gold);
        EXPECT_EQ(game->Daimond, c.diamonds);
        EXPECT_EQ(game->RewardXp, c.xp);
        // The HUD adds the objective and the controls after it.
        EXPECT_EQ(game->DailogText->text.rfind(c.text, 0), 0u) << game->DailogText->text;
        EXPECT_TRUE(game->DailogCanvas->activeSelf());
        EXPECT_TRUE(game->hud);
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(GamePlayTest, ClosingTheTextSpawnsEachListedAnimalOnceAtASpawnPoint) {
    Tree({{1}}, 3);
    GamePlay* game = Run();
    game->CloseDailoge();
    EXPECT_FALSE(game->DailogCanvas->activeSelf());
    EXPECT_TRUE(GamePlayUIHandler::Registered()->miniMap->activeSelf());
    size_t spawned = 0;
    // The spawn point is picked at run time, so the children of both points are added up: three
    // listed animals give 3 however they are spread.
    for (auto& point : game->Location)
        spawned += size_t(point->childCount());
    EXPECT_EQ(spawned, 3u);
    // The index must fall within the two points the fixture creates, so 0 and 1 are the valid
    // values.
    EXPECT_GE(game->locs, 0);
    EXPECT_LT(game->locs, 2);

    game->Location.clear(); // no spawn point: a warning, nothing placed
    game->SpawnAi();
    EXPECT_EQ(FindObjectsOfType<StatusC>().size(), 3u);
}

TEST_F(GamePlayTest, OnlyTheReportThatReachesTheTargetStartsTheSuccessAfterItsDelay) {
    // The death body reports 3 s after it appears and ends the mission 1.5 s later; the status's
    // own report is at once and ends it 1 s later.
    struct Case {
        bool fromStatus;
        double report, success;
    } cases[] = {{false, 3.0, 1.5}, {true, 0.0, 1.0}};
    for (const Case& c : cases) {
        Tree({{2}}, 3);
        // The record outlives the scene, so without this reset the second row would pass on the
        // best of 3 left by the first.
        record.player.maxHuntAnimal = 0;
        // Starting from 7 shows that the lifetime total is added to, not overwritten: 7 + 3 = 10,
        // while the run's own count ends at 3.
        GlobalValue::SetTotalKills(7);
        GamePlay* game = Run();
        // These references turn false once their object is destroyed, which the last check of the
        // loop relies on.
        std::vector<Ref<GameObject>> reporters;
        for (int kill = 0; kill < 3; ++kill) {
            GameObject* body = GameObject::Create("Body");
            if (c.fromStatus)
                body->AddComponent<StatusC>()->AnimalDead();
            else
                body->AddComponent<AiAnimalControler>();
            reporters.push_back(body);
            // The extra 0.1 s carries the run just past the report. After the third kill the
            // success delay has therefore already been running for about 0.1 s.
            Seconds(c.report + 0.1);
            EXPECT_EQ(game->NoOFAnimals, kill + 1);
        }
        EXPECT_EQ(game->DisplayTotalKills, 3);
        EXPECT_EQ(record.player.maxHuntAnimal, 3);
        EXPECT_EQ(GlobalValue::TotalKills(), 10);
        // For a death body this reaches 0.1 + 1.2 = 1.3 s after the last report, short of 1.5 s.
        // The next 0.4 s bring it to 1.7 s, past the delay. For the status's report the same steps
        // give 0.8 s and 1.2 s around 1 s.
        Seconds(c.success - 0.3);
        EXPECT_FALSE(game->popup) << "the success came early";
        Seconds(0.4);
        ASSERT_TRUE(game->popup);
        EXPECT_TRUE(Mission(0, 0, 0).Completed);
        // The status's report removes its object with the success; the body stays.
        EXPECT_EQ(bool(reporters.back()), !c.fromStatus);
    }
}

TEST_F(GamePlayTest, SurvivalKillsAddTheirPayToTheRunAndNeverEndIt) {
    // One listed animal would be a target of one in a normal mission, so two kills without a popup
    // show that a survival run has no target.
    Tree({{1}}, 1, {{0, 0}});
    GamePlay* game = Run();
    Ref<GameObject> body = GameObject::Create("Body");
    body->AddComponent<AiAnimalControler>();
    ReportKill();
    // Both bodies have reported by now, so the gold of 100 and the experience of 80 are the pay
    // for two kills together.
    Seconds(3.1);
    EXPECT_EQ(game->Gold, 100);
    EXPECT_EQ(game->RewardXp, 80);
    EXPECT_EQ(game->Daimond, 0);
    // This reaches 8.1 s after creation, just past the 3 s report plus the 5 s removal.
    Seconds(5.0);
    EXPECT_FALSE(body) << "a survival body is removed 5 s after its report";
    EXPECT_FALSE(game->popup);
    EXPECT_FALSE(Mission(0, 0, 0).Completed);
}

TEST_F(GamePlayTest, SuccessShowsTheResultsPaysSavesAndUnlocks) {
    // The group needs a second mission, because the success is expected to make mission 1 the
    // active one.
    Tree({{5, 5}});
    GamePlay* game = Run();
    // No kill is reported in this test, so the count shown in the popup is set by hand.
    game->DisplayTotalKills = 1;
    Debug::Mark();
    game->MissionSuccess();
    EXPECT_EQ(PopupText(game, "gold"), "100");
    EXPECT_EQ(PopupText(game, "diamond"), "2");
    EXPECT_EQ(PopupText(game, "kills"), "1");
    EXPECT_EQ(PopupText(game, "reward"), "50");
    EXPECT_EQ(game->coinManager->Coin(), 100);
    EXPECT_EQ(game->diamondManager->Diamond(), 2);
    EXPECT_EQ(record.player.currentXP, 50);
    // The record is on disk at once, not only when the app quits.
    PlayerPrefs::Flush();
    ASSERT_TRUE(std::filesystem::exists(PlayerData::FilePath()));
    // A separate object is loaded from disk, so the check cannot pass on values that exist only in
    // memory.
    PlayerData reread;
    reread.LoadData();
    EXPECT_EQ(reread.player.currentXP, 50);
    EXPECT_FALSE(GamePlayUIHandler::Registered()->miniMap->activeSelf());
    EXPECT_NE(GlobalValue::SaveMapData().find("\"Completed\":\"true\""), std::string::npos);
    EXPECT_EQ(levels->ActiveMission(), &Mission(0, 0, 1));
    EXPECT_EQ(Time::timeScale(), 1.0f) << "the success popup runs at normal time";
    // The popup could still change the time scale in its first frames, as the failure popup does,
    // so the scale is checked again after they have run.
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // Doubling pays the same amounts a second time on top of the first payment: 100 becomes 200, 2
    // becomes 4 and 50 becomes 100.
    game->Doublerewards();
    EXPECT_EQ(game->coinManager->Coin(), 200);
    EXPECT_EQ(game->diamondManager->Diamond(), 4);
    EXPECT_EQ(record.player.currentXP, 100);
}

TEST_F(GamePlayTest, FailureIsHandledOncePerRunAndPaysASurvivalRunOnce) {
    for (bool survival : {false, true}) {
        Tree({{2}}, 1,
             survival ? std::vector<std::pair<int, int>>{{0, 0}} : std::vector<std::pair<int, int>>{});
        // Coins and experience carry over from the first pass, so both are cleared to let each
        // pass check its own payment.
        GlobalValue::SetTotalCoins(0);
        record.player.currentXP = 0;
        GamePlay* game = Run();
        // Two kills are counted directly, without bodies or delays, and earn 100 gold and 80
        // experience for the failure to pay out.
        if (survival) game->Totalkills(), game->Totalkills();
        game->DisplayTotalKills = 2;
        game->MissionFailed();
        Ref<GameObject> first = game->popup;
        game->MissionFailed();
        EXPECT_EQ(game->popup, first) << "a second failure opens nothing";
        EXPECT_EQ(game->id, 1);
        EXPECT_EQ(FindObjectsOfType<PopupHandler>().size(), 1u);
        EXPECT_EQ(game->coinManager->Coin(), survival ? 100 : 0);
        EXPECT_EQ(record.player.currentXP, survival ? 80 : 0);
        if (survival) {
            EXPECT_EQ(PopupText(game, "diamond"), "0");
            EXPECT_EQ(PopupText(game, "gold"), "100");
        }
        // The slow time is checked only after the popup has had a frame to run.
        Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale(), PopupHandler::kSlowTime);
        if (!survival) continue;
        // Leaving a survival run from its failure popup pays nothing more.
        game->popup->GetComponent<PopupHandler>()->OnHomeClick();
        EXPECT_EQ(game->coinManager->Coin(), 100);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        // The time scale is back at once on the click, but the scene is checked a frame later.
        Frames(1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    }
}

// MissionSuccess is called directly in place of a late report. The failure has already ended the
// run, so it must not pay, complete the mission or open a second popup.
TEST_F(GamePlayTest, AKillReportAfterTheFailureChangesNothing) {
    Tree({{2}});
    GamePlay* game = Run();
    game->MissionFailed();
    game->MissionSuccess();
    EXPECT_EQ(game->coinManager->Coin(), 0);
    EXPECT_FALSE(Mission(0, 0, 0).Completed);
    EXPECT_EQ(FindObjectsOfType<PopupHandler>().size(), 1u);
}

// In the first row 250 + 400 = 650 passes 300, leaving 350 and one level more. In the second, 500
// - 100 leaves 400, which still exceeds the new requirement of 360, yet no second level is given.
// In the third, 60 stays below 100 and only the experience changes.
TEST_F(GamePlayTest, LevelSystemGainsAtMostOneLevelPerPayment) {
    struct Case {
        int xp, required, reward;
        int xpAfter, requiredAfter, levels;
    } cases[] = {{250, 300, 400, 350, 560, 1}, {0, 100, 500, 400, 360, 1}, {10, 100, 50, 60, 100, 0}};
    Tree({{1}});
    GamePlay* game = Run();
    for (const Case& c : cases) {
        // All rows share one run, so the level is put back to 3 each time.
        record.player.currentXP = c.xp, record.player.requiredXP = c.required, record.player.playerLevel = 3;
        game->Gold = game->Daimond = 0;
        game->RewardXp = c.reward;
        game->LevelSystem();
        EXPECT_EQ(record.player.currentXP, c.xpAfter) << c.xp << "+" << c.reward;
        EXPECT_EQ(record.player.requiredXP, c.requiredAfter);
        EXPECT_EQ(record.player.playerLevel, 3 + c.levels);
    }
}

TEST_F(GamePlayTest, UnlockingMovesTheFrontierGroupOrMapAndAlwaysSaves) {
    // Three maps: map 0 with two groups of five, map 1 with one group, map 2 with none.
    struct Case {
        const char* what;
        int group, mission;
        std::function<void(GamePlayTest&)> setup;
        std::function<void(GamePlayTest&)> check;
        const char* log;
    };
    // Each row sets flags, wins one mission and checks where the selection went. A group counts as
    // worked through once its last mission is selected, so in the fourth row winning mission 1
    // leads to group 1 rather than to mission 2.
    std::vector<Case> cases = {
        {"first mission of a fresh game", 0, 0, nullptr,
         [](GamePlayTest& t) {
             EXPECT_TRUE(t.Mission(0, 0, 0).Completed);
             EXPECT_FALSE(t.Mission(0, 0, 0).selected);
             EXPECT_TRUE(t.Mission(0, 0, 1).unlock && t.Mission(0, 0, 1).selected);
             EXPECT_EQ(t.levels->ActiveMission(), &t.Mission(0, 0, 1));
         },
         "MIssionNO 5"},
        {"a replay behind the frontier", 0, 1,
         [](GamePlayTest& t) {
             for (int i = 0; i <= 3; ++i)
                 t.Mission(0, 0, i).unlock = true;
             t.Mission(0, 0, 0).selected = false;
             t.Mission(0, 0, 3).selected = true;
         },
         [](GamePlayTest& t) {
             // Mission 2 becomes active while mission 3 keeps its selection, so replaying mission
             // 1 does not pull the frontier back.
             EXPECT_TRUE(t.Mission(0, 0, 2).selected);
             EXPECT_TRUE(t.Mission(0, 0, 3).selected);
             EXPECT_EQ(t.levels->ActiveMission(), &t.Mission(0, 0, 2));
         },
         "MIssionNO 5"},
        {"the end of a group", 0, 4, [](GamePlayTest& t) { t.Mission(0, 0, 4).selected = true; },
         [](GamePlayTest& t) {
             EXPECT_TRUE(t.Group(0, 0).Completed);
             EXPECT_TRUE(t.Group(0, 1).unlock && t.Group(0, 1).selected);
             EXPECT_FALSE(t.Group(0, 0).selected);
             EXPECT_TRUE(t.Mission(0, 1, 0).unlock && t.Mission(0, 1, 0).selected);
             EXPECT_EQ(t.levels->ActiveMissionGroup(), &t.Group(0, 1));
         },
         "MIssiongroup2"},
        {"a replay in a group already worked through", 0, 1,
         [](GamePlayTest& t) { t.Mission(0, 0, 4).selected = true; },
         [](GamePlayTest& t) { EXPECT_EQ(t.levels->ActiveMissionGroup(), &t.Group(0, 1)); }, "MIssiongroup2"},
        {"the end of a map", 1, 4,
         [](GamePlayTest& t) {
             t.Mission(0, 1, 4).selected = true;
             t.Group(0, 1).selected = true;
         },
         [](GamePlayTest& t) {
             EXPECT_TRUE(t.tree.maps[0].Completed);
             EXPECT_TRUE(t.tree.maps[1].unlock && t.tree.maps[1].selected);
             EXPECT_TRUE(t.Group(1, 0).unlock && t.Group(1, 0).selected);
             EXPECT_TRUE(t.Mission(1, 0, 0).unlock && t.Mission(1, 0, 0).selected);
             EXPECT_FALSE(t.Group(0, 0).selected || t.Group(0, 1).selected);
             // Only the flags move on to map 1 here; the level model still points at the map and
             // mission just won.
             EXPECT_EQ(t.levels->ActiveMap(), &t.tree.maps[0]);
             EXPECT_EQ(t.levels->ActiveMission(), &t.Mission(0, 1, 4));
         },
         "MIssionMAp 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tree({{5, 5}, {1}, {}});
        GamePlay* game = Run(0, c.group, c.mission);
        // The setup has to follow Run, which selects a mission and starts the controller; it may
        // be null when the fresh tree will do.
        if (c.setup) c.setup(*this);
        // The saved map is emptied first, so text found there afterwards must have been written by
        // the unlocking.
        GlobalValue::SetSaveMapData("");
        Debug::Mark();
        game->UnlockNextLevel();
        c.check(*this);
        EXPECT_TRUE(Mission(0, c.group, c.mission).Completed);
        bool logged = false;
        for (auto& line : Debug::LinesSinceMark())
            logged |= line.find(c.log) != std::string::npos;
        EXPECT_TRUE(logged) << c.log;
        EXPECT_FALSE(GlobalValue::SaveMapData().empty());
    }
}

TEST_F(GamePlayTest, WinningTheLastMissionOfTheLastMapOnlyCompletesItAndSaves) {
    Tree({{1}});
    GamePlay* game = Run();
    // With these flags set, a following group or map would be opened. As there is none, the group
    // and the map must stay uncompleted.
    Mission(0, 0, 0).selected = true;
    Group(0, 0).selected = true;
    GlobalValue::SetSaveMapData("");
    game->UnlockNextLevel();
    EXPECT_TRUE(Mission(0, 0, 0).Completed);
    EXPECT_FALSE(Group(0, 0).Completed);
    EXPECT_FALSE(tree.maps[0].Completed);
    EXPECT_FALSE(GlobalValue::SaveMapData().empty());
}

} // namespace
