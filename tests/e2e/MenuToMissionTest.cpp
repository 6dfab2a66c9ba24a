// A fresh install from the splash through every menu into mission 0 and back to the menu with Home
// from the pause popup, then into mission 0 again, played to the win, and home from the success
// popup; each step reports its analytics event.
#include "tests/ui/MenuFixture.h"

#include "app/MissionBot.h"
#include "levels/EventHandlerMaps.h"
#include "levels/GamePlay.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace {

class MenuToMission : public MenuFixture {
protected:
    bool RunUntilScene(const std::string& name, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (SceneManager::GetActiveScene().name() == name) return true;
            Frames(1);
        }
        return SceneManager::GetActiveScene().name() == name;
    }
};

TEST_F(MenuToMission, FreshInstallPlaysMissionZeroAndComesBackWithHome) {
    engine->LoadSceneNow(content::kSplashScene);
    ASSERT_TRUE(RunUntilScene(content::kMainMenuScene));
    Frames(3);
    ASSERT_TRUE(Live(kMenu + "/Privacypolicy"));
    Click(kMenu + "/Privacypolicy/Card/btnAccept");
    EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), "2000");

    Click(kPlay);
    Click(kChars + "/TabUPGRADES");
    Click(kChars + "/TabSKILLS");
    Click(kChars + "/TabANIMALS");
    Click(kCharsPlay);
    ASSERT_TRUE(Live(kMaps));
    EXPECT_EQ(EventCount("MapSelection"), 1) << "the character selection reports leaving for the maps";
    EXPECT_EQ(EventCount("loading..togameplay"), 0);
    EXPECT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 0);
    Click(kStart);
    EXPECT_EQ(EventCount("loading..togameplay"), 1) << "the map selection's Start reports the loading";
    ASSERT_TRUE(RunUntilScene(content::kGameplayScene));
    EXPECT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 0);

    Frames(2);
    // Home on the mission's pause popup: back to the menu with nothing paid.
    auto* hud = FindObjectOfType<GamePlayUIHandler>();
    ASSERT_TRUE(hud && hud->btnPause) << "the mission has a HUD with a pause button";
    ASSERT_TRUE(ui::Click(hud->btnPause).ok);
    Frames(2);
    auto* popup = FindObjectOfType<PopupHandler>();
    ASSERT_TRUE(popup && popup->btnHome);
    ASSERT_TRUE(ui::Click(popup->btnHome).ok);
    EXPECT_EQ(EventCount("BacktoMainMenu"), 1);
    Frames(1);
    ASSERT_TRUE(RunUntilScene(content::kMainMenuScene, 5));
    Frames(3);
    EXPECT_TRUE(Live(kMenu));
    EXPECT_TRUE(Live(kTop));
    EXPECT_FALSE(Live(kMenu + "/Privacypolicy"));
    EXPECT_EQ(Screen(), Screens::Menu);
    EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), "2000");

    // Into mission 0 again, and this time the bot plays it to the win.
    Click(kPlay);
    Click(kCharsPlay);
    Click(kStart);
    ASSERT_TRUE(RunUntilScene(content::kGameplayScene));
    EXPECT_EQ(EventCount("MapSelection"), 2);
    EXPECT_EQ(EventCount("loading..togameplay"), 2);
    Frames(2);
    GamePlay* game = GamePlay::Registered();
    ASSERT_TRUE(game && game->player);
    MissionBot bot;
    for (int i = 0; i < 90 * 60 && !game->popup; ++i) {
        bot.Step();
        Frames(1);
    }
    ASSERT_TRUE(game->popup) << "mission 0 not won in 90 s";
    bot.Release();
    Frames(2);
    popup = game->popup->GetComponent<PopupHandler>();
    ASSERT_EQ(popup->windowType, PopupHandler::WindowType::LevelUp);
    EXPECT_GT(bot.bites(), 0);
    EXPECT_EQ(EventCount("LevelComplete==0"), 1);
    ASSERT_TRUE(ui::Click(popup->btnHome).ok);
    EXPECT_EQ(EventCount("BacktoMainMenu"), 2);
    Frames(1);
    ASSERT_TRUE(RunUntilScene(content::kMainMenuScene, 5));
    Frames(3);
    EXPECT_EQ(Screen(), Screens::Menu);
    EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), "2100") << "the win paid its 100 coins, Home nothing more";
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 51);
    EXPECT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 1) << "mission 1 is next";
}

} // namespace
