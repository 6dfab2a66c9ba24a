// A full-screen ad takes all input while it shows: the keys and gamepad buttons that would press
// a menu button, open the exit window or close the pause popup act on the ad alone; Escape closes
// the ad (a rewarded video asks first), and the exit window closes on Escape as STAY.
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "sdk/ads/PrimaryInterstitialAd.h"
#include "sdk/ads/PrimaryRewardedAd.h"
#include "tests/ads/AdNetworksFixture.h"
#include "tests/levels/MissionFixture.h"
#include "tests/ui/MenuFixture.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace {

template <class Base> class Keys : public WithAdNetworks<Base> {
protected:
    void Press(KeyCode key) {
        Input::SetKey(key, true);
        this->Frames(1);
        Input::SetKey(key, false);
        this->Frames(1);
    }
};

using AdInputMenuTest = Keys<MenuFixture>;

TEST_F(AdInputMenuTest, KeysAndTheGamepadUnderARewardedVideoActOnTheVideoOnly) {
    Networks(1.0, 0.0);
    OpenMenu();
    ASSERT_TRUE(Until([] { return AdsManager::Instence->rewardedVideoAd->IsLoaded(); }));
    Click(kTop + "/Bar/btnGoldReward");
    ASSERT_NE(Overlay(), nullptr);
    // What pressed "Rate us" and opened the exit window beneath the video.
    for (KeyCode key : {KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::Return, KeyCode::JoystickButton0})
        Press(key);
    EXPECT_TRUE(Application::openedURLs().empty()) << "nothing beneath the video was pressed";
    EXPECT_FALSE(MainMenu::isExit);
    // Escape acts on the video: it asks before the reward is lost, and asks nothing of the menu.
    Press(KeyCode::Escape);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(Overlay()->warningShown());
    EXPECT_FALSE(MainMenu::isExit);
    Press(KeyCode::Escape); // keep watching
    EXPECT_FALSE(Overlay()->warningShown());
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(Coins()->Coin(), 2200);
    EXPECT_FALSE(MainMenu::isExit);
    // The menu has its keys back: Escape opens the exit window, and Escape again answers STAY.
    Press(KeyCode::Escape);
    ASSERT_TRUE(MainMenu::isExit);
    Press(KeyCode::Escape);
    EXPECT_FALSE(MainMenu::isExit);
    EXPECT_FALSE(Live("Exit(Clone)"));
    EXPECT_TRUE(Live(kTop)) << "as STAY does, the top panel is back";
    EXPECT_FALSE(Application::quitRequested());
}

using AdInputMissionTest = Keys<MissionFixture>;

TEST_F(AdInputMissionTest, EscapeDuringThePauseInterstitialLeavesThePausePopupOpen) {
    Tree({{2}});
    Networks(1.0, 0.0);
    GameObject* object = GameObject::Create("AdsManager");
    object->AddComponent<AdsManager>()->fullscreenadID = {"unit-a"};
    ASSERT_TRUE(Until(
        [] { return AdsManager::Instence->FullScreenAD && AdsManager::Instence->FullScreenAD->IsLoaded(); }));
    Run();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>(); // the gameplay scene's
    Press(KeyCode::Escape);                                         // pause: the popup and its interstitial
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_NE(FindObjectOfType<PopupHandler>(), nullptr);
    Press(KeyCode::Escape);
    EXPECT_EQ(Overlay(), nullptr) << "Escape closed the ad";
    ASSERT_NE(FindObjectOfType<PopupHandler>(), nullptr) << "and nothing beneath it";
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f) << "the hunt stays paused";
    Press(KeyCode::Escape);
    EXPECT_EQ(FindObjectOfType<PopupHandler>(), nullptr) << "now Escape resumes";
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
