// The layout check: every menu screen, window and mission popup at each of its ad moments, at
// five window shapes: each interactive widget inside the window, none on another interactive
// widget or under a banner, no text cut by its box. And the check itself finds a planted overlap.
#include "app/UiDump.h"
#include "content/world/PauseMenu.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Screen.h"
#include "levels/GamePlay.h"
#include "sdk/ads/AdOverlay.h"
#include "tests/levels/MissionFixture.h"
#include "tests/ui/MenuFixture.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace {

// The first entry is the size CheckShapes restores when it is done. The first two share the 16:9
// ratio and differ only in scale; the others are 16:10, 4:3 and an ultra-wide of about 2.37:1.
constexpr glm::ivec2 kShapes[] = {{1280, 720}, {1920, 1080}, {1280, 800}, {1024, 768}, {2560, 1080}};

// Checks the screen as it is now at every window shape; each fault fails the test with the moment.
template <class Fixture> void CheckShapes(Fixture& f, const std::string& moment) {
    // Faults are added with ADD_FAILURE, which does not return, so one call reports the problems
    // of all five shapes and the test then goes on to its next screen.
    for (glm::ivec2 shape : kShapes) {
        Screen::SetResolution(shape.x, shape.y);
        // The frame lets the layout follow the new size before the audit reads it.
        f.Step();
        for (const UiAudit::Problem& p : UiLayoutProblems())
            ADD_FAILURE() << moment << " at " << shape.x << "x" << shape.y << ": " << p.Describe();
    }
    // The clicks between two checks must act on a screen laid out at the usual size, hence the
    // reset and one more frame.
    Screen::SetResolution(1280, 720);
    f.Step();
}

class MenuLayout : public MenuFixture {
public:
    // Public because CheckShapes is a free function and cannot call the fixture's protected
    // helpers. PopupLayout offers the same name, which is all the template asks of a fixture.
    void Step() { Frames(1); }
};

TEST_F(MenuLayout, EveryMenuScreenAtItsAdMoments) {
    OpenMenu(false);
    CheckShapes(*this, "the privacy notice");
    Click(kMenu + "/Privacypolicy/Card/btnAccept");
    CheckShapes(*this, "the main menu");
    Click(kBack);
    CheckShapes(*this, "the exit window");
    // Answering No also brings back the top panel, which the exit window had removed and which
    // holds the store button clicked next.
    Click("Exit(Clone)/Shade/Card/btnNo");
    Click(kTop + "/Bar/btnStore");
    CheckShapes(*this, "the store");
    Click("Store(Clone)/Shade/Card/btnClose");

    const char* pages[] = {"General", "Display", "Camera", "Controls"};
    // The argument only labels the failures. One call makes 4 pages times 5 shapes, 20 audits in
    // all.
    auto settingsTabs = [&](const std::string& from) {
        for (const char* page : pages) {
            Click(std::string("Settings(Clone)/Shade/Card/tab") + page);
            CheckShapes(*this, "settings from " + from + ", " + page);
        }
    };
    Click(kMenu + "/Side/btnSettings");
    settingsTabs("the main menu");
    // Settings opened from the main menu removes the top panel, so the window's own button closes
    // it. Opened from character selection the panel stays, and its back button does that job
    // below.
    Click("Settings(Clone)/Shade/Card/btnBack");

    Click(kPlay);
    const char* tabs[] = {"ANIMALS", "UPGRADES", "SKILLS"};
    for (const char* tab : tabs) {
        Click(kChars + "/Tab" + tab);
        CheckShapes(*this, std::string("character selection, ") + tab);
    }
    Click(kChars + "/TabANIMALS");
    Click(kChars + "/btnSettings");
    settingsTabs("character selection");
    Click(kBack);
    Click(kChars + "/btnStore");
    CheckShapes(*this, "the store from character selection");
    Click("Store(Clone)/Shade/Card/btnClose");

    Click(kCharsPlay);
    CheckShapes(*this, "map selection, missions");
    Click(kMaps + "/winMissions/btnAllMaps");
    CheckShapes(*this, "map selection, maps");
    Click(kBack);
    // Back left map selection altogether, even from the map panel, so it has to be opened again
    // before Start can be pressed.
    Click(kCharsPlay);
    Click(kStart);
    CheckShapes(*this, "the loading window");
}

TEST_F(MenuLayout, TheCheckFindsAPlantedOverlapAndABannerOverAButton) {
    GlobalValue::SetPrivacypoilcy(1); // accepted, the update notes not yet seen
    OpenMenu(false);
    CheckShapes(*this, "the update notes");
    Click(kMenu + "/UpdateDetail/Card/btnClose");
    // With nothing wrong beforehand, whatever is found below comes from the two faults planted
    // next.
    ASSERT_TRUE(UiLayoutProblems().empty());
    // A second button dropped onto PLAY, and the rectangle banner shown over the side buttons.
    GameObject* play = At(kPlay);
    GameObject* copy = Instantiate(play, play->transform()->parent());
    // The audit reports object paths, so the copy needs a name of its own to be told apart from
    // the original.
    copy->name = "btnPlanted";
    AdsManager::Instence->ShowBannerRactanguler();
    AdsManager::Instence->ChangeRactangularbannerPosition(1);
    Frames(1);
    // Each problem becomes "kind path other", so the order of the two widgets matters: PLAY first,
    // the planted copy second. Only the presence of the two expected entries is checked; further
    // problems do not fail the test.
    std::vector<std::string> found;
    for (const UiAudit::Problem& p : UiLayoutProblems())
        found.push_back(p.kind + " " + p.path + " " + p.other);
    EXPECT_NE(std::find(found.begin(), found.end(), "overlap " + kPlay + " " + kMenu + "/Side/btnPlanted"),
              found.end())
        << ::testing::PrintToString(found);
    EXPECT_NE(std::find(found.begin(), found.end(), "covered " + kMenu + "/Side/btnRate AdBannerRectangle"),
              found.end())
        << ::testing::PrintToString(found);
}

TEST_F(MenuLayout, TheFreeRoamPauseMenuAndItsSettings) {
    OpenMenu();
    // The pause menu is built over the menu scene here; the free-roam world is not loaded.
    content::PauseMenu* menu = content::PauseMenu::Create();
    Frames(1);
    menu->Open();
    CheckShapes(*this, "the free-roam pause menu");
    menu->OpenSettings();
    Frames(1);
    CheckShapes(*this, "settings from the free-roam pause menu");
    menu->Resume();
}

TEST_F(MenuLayout, TheMissionSceneWithItsTextAndItsHunt) {
    // The level model is made in the menu scene and survives the scene change, so the mission
    // scene loaded next finds it.
    OpenMenu();
    engine->LoadSceneNow(content::kGameplayScene);
    Frames(5);
    CheckShapes(*this, "the mission's text");
    GamePlay* game = GamePlay::Registered();
    ASSERT_NE(game, nullptr);
    // The hunt begins only when the mission text is closed, so the two moments are checked on
    // either side of this call.
    game->CloseDailoge();
    Frames(2);
    CheckShapes(*this, "the hunt");
}

class PopupLayout : public MissionFixture {
public:
    void Step() { Frames(1); }
};

TEST_F(PopupLayout, TheHudAndEveryPopupAtTheirAdMoments) {
    Tree({{3}});
    GameObject* ads = GameObject::Create("AdsManager");
    ads->AddComponent<AdsManager>()->fullscreenadID = {"unit-a"};
    GamePlay* game = Run();
    CheckShapes(*this, "the hud at the mission's start");
    ASSERT_TRUE(ui::Click(FindObjectOfType<GamePlayUIHandler>()->btnPause).ok);
    Frames(1);
    CheckShapes(*this, "the pause popup");
    ASSERT_TRUE(ui::Click(FindObjectOfType<PopupHandler>()->btnResume).ok);
    Frames(1);
    CheckShapes(*this, "the hud after resume");
    game->MissionSuccess();
    Frames(1);
    CheckShapes(*this, "the success popup");
    // The first mission has already ended in success, so failure is shown on a fresh run, with the
    // pointer to its new GamePlay.
    game = Run();
    game->MissionFailed();
    Frames(1);
    CheckShapes(*this, "the failure popup");
}

TEST_F(PopupLayout, TheAdOverlayAndItsWarning) {
    Run();
    sdk::AdOverlay::Options options;
    options.network = "first network";
    options.unit = "test-rewarded";
    options.rewarded = true;
    sdk::AdOverlay* overlay = sdk::AdOverlay::Open(options, nullptr, nullptr);
    ASSERT_NE(overlay, nullptr);
    CheckShapes(*this, "a rewarded video");
    // Closing a rewarded video early brings up the warning instead of ending the ad, and the
    // overlay stays for the last check.
    overlay->OnCloseClick();
    ASSERT_TRUE(overlay->warningShown());
    CheckShapes(*this, "a rewarded video's warning");
}

} // namespace
