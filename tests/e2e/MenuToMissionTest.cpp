// A fresh install from the splash through every menu into mission 0 and back to the menu with Home.
#include "tests/ui/MenuFixture.h"

#include "levels/EventHandlerMaps.h"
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
    EXPECT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 0);
    Click(kStart);
    ASSERT_TRUE(RunUntilScene(content::kGameplayScene));
    EXPECT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 0);

    Frames(2);
    // Home on the mission's pause popup.
    auto* hud = FindObjectOfType<GamePlayUIHandler>();
    ASSERT_TRUE(hud && hud->btnPause) << "the mission has a HUD with a pause button";
    ASSERT_TRUE(ui::Click(hud->btnPause).ok);
    Frames(2);
    auto* popup = FindObjectOfType<PopupHandler>();
    ASSERT_TRUE(popup && popup->btnHome);
    ASSERT_TRUE(ui::Click(popup->btnHome).ok);
    Frames(1);
    ASSERT_TRUE(RunUntilScene(content::kMainMenuScene, 5));
    Frames(3);
    EXPECT_TRUE(Live(kMenu));
    EXPECT_TRUE(Live(kTop));
    EXPECT_FALSE(Live(kMenu + "/Privacypolicy"));
    EXPECT_EQ(Screen(), Screens::Menu);
    EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), "2000");
}

} // namespace
