// Whole missions in the shipped gameplay scene, played through the input layer: the bot wins
// mission 0 and Next starts mission 1; creatures kill the player and Restart replays the mission;
// a survival run dies and is paid once. Each end reports its analytics event.
#include "app/MissionBot.h"
#include "combat/StatusC.h"
#include "content/gameplay/GameplayContent.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiActions.h"
#include "levels/EventHandlerMaps.h"
#include "levels/GamePlay.h"
#include "packages/animal/AnimalController.h"
#include "state/CoinManager.h"
#include "state/GlobalValue.h"
#include "tests/GameFixture.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/PopupHandler.h"
#include "world/PreyAI.h"
#include "world/QuorlSystem.h"

using namespace engine;

namespace {

class MissionPlayTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Application::SetDataFolder(data.path(), &error)) << error;
        // A fresh game: the menu seeds it, then the mission scene loads on what the menu leaves.
        engine->LoadSceneNow(content::kMainMenuScene);
        Frames(5);
    }
    GamePlay* Play() {
        engine->LoadSceneNow(content::kGameplayScene);
        Frames(2);
        return GamePlay::Registered();
    }
    // Runs frames with the bot at the controls until `done` or `seconds` of game time.
    bool PlayUntil(const std::function<bool()>& done, double seconds, MissionBot* bot = nullptr) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            if (bot) bot->Step();
            Frames(1);
        }
        return done();
    }
    // A creature next to the player.
    void Ambush(GamePlay* game) {
        Vector3 at = game->player->transform()->position() + Vector3(1.5f, 0.0f, 1.5f);
        Instantiate(Resources::Load(content::kCreatureTemplate), at, Quaternion(1, 0, 0, 0));
    }
    static PopupHandler::WindowType Shown(GamePlay* game) {
        return game->popup->GetComponent<PopupHandler>()->windowType;
    }
};

TEST_F(MissionPlayTest, TheBotWinsMissionZeroAndNextStartsMissionOne) {
    GamePlay* game = Play();
    ASSERT_TRUE(game && game->player);
    MissionBot bot;
    ASSERT_TRUE(PlayUntil([&] { return bool(game->popup); }, 90, &bot)) << "no popup after 90 s";
    Frames(2);
    EXPECT_EQ(Shown(game), PopupHandler::WindowType::LevelUp);
    EXPECT_GT(bot.bites(), 0);
    EXPECT_EQ(GlobalValue::TotalCoins(), 2000 + 100);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 50 + 1);
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->ActiveMission()->Id, 1);
    EXPECT_TRUE(levels->ActiveMission()->unlock);
    EXPECT_EQ(EventCount("LevelComplete==0"), 1) << "the win is reported once, with its mission group";
    EXPECT_EQ(EventCount("Levelfailed==0"), 0);

    Ref<GamePlay> previous = game;
    ASSERT_TRUE(ui::Click(game->popup->GetComponent<PopupHandler>()->btnNext).ok);
    Frames(3);
    EXPECT_FALSE(previous) << "the scene was reloaded";
    GamePlay* next = GamePlay::Registered();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Gold, 150);
    // The mission's description, then its objective (and the controls).
    EXPECT_EQ(next->DailogText->text.rfind(levels->ActiveMission()->Description + "\n\nObjective: " +
                                               levels->ActiveMission()->missionObjective + ".",
                                           0),
              0u)
        << next->DailogText->text;
    EXPECT_TRUE(next->DailogCanvas->activeSelf());
}

TEST_F(MissionPlayTest, CreaturesKillThePlayerAndTheMissionFails) {
    GamePlay* game = Play();
    ASSERT_TRUE(game && game->player);
    game->CloseDailoge();
    Ambush(game);
    ASSERT_TRUE(PlayUntil([&] { return bool(game->popup); }, 120)) << "the player survived";
    EXPECT_EQ(Shown(game), PopupHandler::WindowType::LevelFail);
    EXPECT_EQ(game->id, 1);
    Frames(2);
    // The fallen animal lies in its death state under the popup; the flash and the minimap are gone.
    ASSERT_TRUE(game->player);
    auto* controller = game->player->GetComponent<animal::AnimalController>();
    EXPECT_TRUE(controller && controller->isDead());
    EXPECT_FALSE(GamePlayUIHandler::Registered()->miniMap->activeSelf());
    EXPECT_FALSE(GamePlayUIHandler::Registered()->DamageIMage->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), PopupHandler::kSlowTime);
    EXPECT_EQ(GlobalValue::TotalCoins(), 2000) << "a failed mission pays nothing";
    EXPECT_EQ(EventCount("Levelfailed==0"), 1);
    EXPECT_EQ(EventCount("LevelComplete==0"), 0);

    // Restart from the failure popup replays the mission and reports it.
    Ref<GamePlay> failed = game;
    ASSERT_TRUE(ui::Click(game->popup->GetComponent<PopupHandler>()->btnRetart).ok);
    EXPECT_EQ(EventCount("restartmission"), 1);
    Frames(3);
    EXPECT_FALSE(failed) << "the scene was reloaded";
    ASSERT_TRUE(GamePlay::Registered());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), content::kGameplayScene);
    EXPECT_EQ(EventCount("Levelfailed==0"), 1);
}

TEST_F(MissionPlayTest, ASurvivalRunDiesAndIsPaidOnce) {
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    ASSERT_TRUE(levels);
    levels->SelectMap(2);
    levels->SetMissionGroup(2);
    ASSERT_EQ(levels->ActiveMissionGroup()->modeType, Mode::Survival);
    GamePlay* game = Play();
    ASSERT_TRUE(game && game->player);
    MissionBot bot;
    ASSERT_TRUE(PlayUntil([&] { return game->DisplayTotalKills >= 1; }, 90, &bot)) << "no kill";
    EXPECT_EQ(game->Gold, 50);
    EXPECT_EQ(game->RewardXp, 40);
    bot.Release();
    // The fallen animal comes back at one of the scene's spawn points.
    const size_t hunted = levels->ActiveMission()->animals.size();
    auto living = [] {
        size_t n = 0;
        for (PreyAI* prey : FindObjectsOfType<PreyAI>())
            n += !Quorl::QuorlSystem::IsPopulation(prey->gameObject()) &&
                 !prey->GetComponent<StatusC>()->isDead();
        return n;
    };
    EXPECT_TRUE(PlayUntil([&] { return living() == hunted; }, 10)) << "no animal came back";
    Ambush(game);
    ASSERT_TRUE(PlayUntil([&] { return bool(game->popup); }, 120));
    Frames(2);
    EXPECT_EQ(Shown(game), PopupHandler::WindowType::LevelFail);
    const int paid = GlobalValue::TotalCoins();
    EXPECT_EQ(paid, 2000 + game->Gold);
    EXPECT_EQ(game->popup->GetComponent<PopupHandler>()->txtDiamond->text, "0");
    ASSERT_TRUE(ui::Click(game->popup->GetComponent<PopupHandler>()->btnHome).ok);
    EXPECT_EQ(GlobalValue::TotalCoins(), paid) << "Home after the failure pays nothing more";
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), content::kMainMenuScene);
    EXPECT_EQ(EventCount("Levelfailed==2"), 1) << "the survival group's failure";
    EXPECT_EQ(EventCount("BacktoMainMenu"), 1);
}

} // namespace

namespace {

class MissionReplayTest : public MissionPlayTest {
protected:
    GamePlay* Win(GamePlay* game) {
        MissionBot bot;
        EXPECT_TRUE(PlayUntil([&] { return bool(game->popup); }, 90, &bot)) << "no popup";
        bot.Release();
        Frames(2);
        return game;
    }
};

// Restart on the success popup replays the mission just won; the skip reward's operation still
// starts the mission the level model has moved on to.
TEST_F(MissionReplayTest, RestartReplaysTheWonMissionAndStartNextMissionPlaysTheNext) {
    GamePlay* game = Win(Play());
    ASSERT_EQ(Shown(game), PopupHandler::WindowType::LevelUp);
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    ASSERT_EQ(levels->ActiveMission()->Id, 1) << "winning moved the selection on";
    Ref<GamePlay> won = game;
    ASSERT_TRUE(ui::Click(game->popup->GetComponent<PopupHandler>()->btnRetart).ok);
    Frames(3);
    GamePlay* replay = GamePlay::Registered();
    ASSERT_TRUE(replay && !won) << "the scene was reloaded";
    EXPECT_EQ(levels->ActiveMission()->Id, 0);
    EXPECT_EQ(replay->Gold, 100) << "mission 0's reward";

    Win(replay);
    ASSERT_EQ(Shown(replay), PopupHandler::WindowType::LevelUp);
    Ref<GamePlay> replayed = replay;
    replay->popup->GetComponent<PopupHandler>()->StartNextMission();
    Frames(3);
    GamePlay* next = GamePlay::Registered();
    ASSERT_TRUE(next && !replayed);
    EXPECT_EQ(levels->ActiveMission()->Id, 1);
    EXPECT_EQ(next->Gold, 150);
}

// Every popup shows its own run's numbers, not what an earlier run wrote on the shared template.
TEST_F(MissionReplayTest, AFailedMissionAfterASurvivalRunShowsItsOwnNumbers) {
    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    levels->SelectMap(2);
    levels->SetMissionGroup(2);
    GamePlay* survival = Play();
    survival->Totalkills();
    survival->DisplayTotalKills = 1;
    survival->MissionFailed();
    Frames(2);
    auto* shown = survival->popup->GetComponent<PopupHandler>();
    EXPECT_EQ(shown->txtGold->text, "50");
    EXPECT_EQ(shown->txtKills->text, "1");

    levels->SelectMap(0);
    levels->SetMissionGroup(0);
    GamePlay* mission = Play();
    mission->MissionFailed();
    Frames(2);
    shown = mission->popup->GetComponent<PopupHandler>();
    EXPECT_EQ(shown->txtGold->text, "0");
    EXPECT_EQ(shown->txtReward->text, "0");
    EXPECT_EQ(shown->txtKills->text, "0");
    EXPECT_EQ(shown->txtDiamond->text, "0");
}

} // namespace
