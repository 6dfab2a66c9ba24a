// The menu scene's screen flow through the click path: notices, the forward flow into the loading
// window, the back button for every screen, the exit window and the store window.
#include "tests/ui/MenuFixture.h"

#include "engine/ui/Canvas.h"

#include "app/MenuDump.h"
#include "app/ScriptDriver.h"
#include "content/level1/Level1Content.h"
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "levels/EventHandlerMaps.h"
#include "ui/CharacterSelection.h"
#include "ui/ExitManager.h"
#include "ui/Loading.h"
#include "ui/SettingsManager.h"
#include "ui/TopPanelController.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

class MenuFlow : public MenuFixture {};

TEST_F(MenuFlow, FirstStartShowsThePrivacyNoticeAndStoresTheUpdateNotesAsSeen) {
    OpenMenu(/*acceptPrivacy=*/false);
    EXPECT_TRUE(Live(kMenu + "/Privacypolicy"));
    EXPECT_FALSE(Live(kMenu + "/UpdateDetail"));
    // A new player never sees the update notes: they are marked as seen while the privacy notice
    // is up. The policy itself is stored only when it is accepted.
    EXPECT_EQ(GlobalValue::Updatedetail(), 1) << "stored at once";
    EXPECT_EQ(GlobalValue::Privacypoilcy(), 0);

    // The notice takes the whole screen, the top panel too: it is dimmed with the rest and cannot
    // be used until the notice is answered.
    const Canvas* notice = At(kMenu + "/Privacypolicy")->GetComponent<Canvas>();
    ASSERT_NE(notice, nullptr);
    // The higher sorting order puts the notice above the top panel, both in what is drawn and in
    // what a click reaches.
    EXPECT_GT(notice->sortingOrder, At(kTop)->GetComponent<Canvas>()->sortingOrder);
    // Calls ui::Click directly because the fixture's Click would fail the test on a refused click,
    // and a refusal is what is expected here.
    EXPECT_FALSE(ui::Click(At(kTop + "/Bar/btnGoldReward")->GetComponent<Button>()).ok);

    Click(kMenu + "/Privacypolicy/Card/btnAccept");
    EXPECT_FALSE(Live(kMenu + "/Privacypolicy"));
    EXPECT_EQ(GlobalValue::Privacypoilcy(), 1);

    // A later start shows neither notice.
    engine->LoadSceneNow(content::kMainMenuScene);
    Frames(3);
    // Both answers come from what was stored during the first start; nothing is set by hand in
    // between.
    EXPECT_FALSE(Live(kMenu + "/Privacypolicy"));
    EXPECT_FALSE(Live(kMenu + "/UpdateDetail"));
}

TEST_F(MenuFlow, AcceptedPolicyWithoutSeenNotesShowsTheUpdateNotesOnce) {
    // Only the policy is set. OpenMenu with its default argument would mark the notes as seen too,
    // and neither notice would appear.
    GlobalValue::SetPrivacypoilcy(1);
    OpenMenu(false);
    EXPECT_FALSE(Live(kMenu + "/Privacypolicy"));
    ASSERT_TRUE(Live(kMenu + "/UpdateDetail"));
    Click(kMenu + "/UpdateDetail/Card/btnClose");
    EXPECT_FALSE(Live(kMenu + "/UpdateDetail"));
    EXPECT_EQ(GlobalValue::Updatedetail(), 1);
}

TEST_F(MenuFlow, DecliningThePolicyQuitsWithoutStoringIt) {
    OpenMenu(false);
    Click(kMenu + "/Privacypolicy/Card/btnDecline");
    // Quitting is only a request that the test can read; the fixture clears it before and after
    // each test.
    EXPECT_TRUE(Application::quitRequested());
    // With nothing stored, the next start asks again.
    EXPECT_EQ(GlobalValue::Privacypoilcy(), 0);
}

TEST_F(MenuFlow, MainMenuToCharacterSelectionToMapSelectionToTheLoadedGameplayScene) {
    OpenMenu();
    EXPECT_EQ(Screen(), Screens::Menu);
    UIManager* factory = UIManager::Registered();
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(factory->Character.get(), nullptr) << "the current character's model stands on the menu";
    EXPECT_TRUE(Live(kTop));

    Click(kPlay);
    EXPECT_EQ(Screen(), Screens::CharacterSelection);
    EXPECT_FALSE(Live(kMenu));
    EXPECT_EQ(factory->Character.get(), nullptr) << "the menu model goes with the menu";
    // The menu's camera is off during character selection and comes back on with map selection,
    // checked below.
    EXPECT_FALSE(factory->cam->activeSelf());
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::play));
    EXPECT_TRUE(Live(kTop));

    // The count covers the log since the test began, so each step compares with a fresh baseline
    // and expects exactly one more request.
    int interstitials = InterstitialsAsked();
    Click(kCharsPlay);
    EXPECT_FALSE(Live(kChars));
    ASSERT_TRUE(Live(kMaps));
    EXPECT_EQ(Screen(), Screens::MapSelection);
    EXPECT_TRUE(factory->cam->activeSelf());
    EXPECT_EQ(InterstitialsAsked(), interstitials + 1);

    EventHandlerMaps* levels = EventHandlerMaps::Registered();
    ASSERT_NE(levels, nullptr);
    // The open map screen is one of these listeners. The level model outlives the screen, so the
    // screen must unsubscribe as it closes, or a later mission change would call into a destroyed
    // object.
    const size_t listeners = levels->MissionChanged.count();
    interstitials = InterstitialsAsked();
    Click(kStart);
    EXPECT_FALSE(Live(kTop)) << "the top panel is removed";
    EXPECT_FALSE(Live(kMaps));
    EXPECT_TRUE(Live("Loading(Clone)"));
    EXPECT_EQ(levels->MissionChanged.count(), listeners - 1) << "the screen left the level model";
    EXPECT_EQ(InterstitialsAsked(), interstitials + 1);
    EXPECT_EQ(TopBanner().position(), sdk::AdPosition::TopLeft);
    EXPECT_TRUE(RectBanner().shown());
    EXPECT_EQ(RectBanner().position(), sdk::AdPosition::BottomLeft);

    // Loading takes a varying number of frames. The loop stops as soon as the gameplay scene is
    // active, and its limit of 120 turns a load that never ends into a failed check instead of a
    // hang.
    for (int i = 0; i < 120 && SceneManager::GetActiveScene().name() != content::kGameplayScene; ++i)
        Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), content::kGameplayScene);
    EXPECT_EQ(levels, EventHandlerMaps::Registered()) << "the level model survives into the mission";
}

// Reaches each screen identifier, presses back, and checks where the menu ends up.
TEST_F(MenuFlow, BackButtonStepsBackByTheCurrentScreen) {
    // Each case is split in two because the loop further down does the same work between the
    // halves: it sets the banners, presses back and checks the sound.
    struct Case {
        const char* name;
        std::function<void()> reach;
        std::function<void()> check;
    };
    std::vector<Case> cases = {
        {"Menu", [] {},
         [&] {
             // On the main menu, back opens the exit window, which takes the top panel away but
             // leaves the menu standing behind it.
             EXPECT_TRUE(Live("Exit(Clone)"));
             EXPECT_FALSE(Live(kTop));
             EXPECT_TRUE(MainMenu::isExit);
             EXPECT_TRUE(Live(kMenu));
         }},
        {"Settings opened from character selection",
         [&] {
             Click(kPlay);
             Click(kChars + "/btnSettings");
             // A failed ASSERT inside a lambda leaves only that lambda, so the loop would still
             // press back and run the check.
             ASSERT_EQ(Screen(), Screens::Settings);
         },
         [&] {
             EXPECT_FALSE(Live("Settings(Clone)"));
             // The identifier becomes Menu although character selection is what the player sees,
             // so it does not by itself tell which screen is shown.
             EXPECT_EQ(Screen(), Screens::Menu);
             EXPECT_TRUE(Live(kChars)) << "the selection screen stays";
             EXPECT_EQ(TopBanner().position(), sdk::AdPosition::Top);
             EXPECT_FALSE(RectBanner().shown());
         }},
        {"CharacterSelection", [&] { Click(kPlay); },
         [&] {
             EXPECT_FALSE(Live(kChars));
             EXPECT_TRUE(Live(kMenu));
             EXPECT_NE(UIManager::Registered()->Character.get(), nullptr);
             EXPECT_EQ(Screen(), Screens::Menu);
             // Going back rebuilds the main menu, which must not add a second panel beside the one
             // already there.
             EXPECT_EQ(FindObjectsOfType<TopPanelController>().size(), 1u) << "one top panel";
         }},
        {"MapSelection",
         [&] {
             Click(kPlay);
             Click(kCharsPlay);
         },
         [&] {
             EXPECT_FALSE(Live(kMaps));
             EXPECT_TRUE(Live(kChars));
             EXPECT_EQ(Screen(), Screens::CharacterSelection);
             EXPECT_EQ(TopBanner().position(), sdk::AdPosition::Top);
         }},
        {"MissionGroups",
         [&] {
             Click(kPlay);
             Click(kCharsPlay);
             Click(kMaps + "/winMissions/btnAllMaps");
             // The identifier is written directly because back decides by it, and not by which of
             // the two panels is visible.
             FindObjectOfType<ScreenManager>()->screens = Screens::MissionGroups;
         },
         [&] {
             EXPECT_TRUE(Live(kMaps + "/winMissions"));
             EXPECT_FALSE(Live(kMaps + "/winMaps"));
             EXPECT_FALSE(Live(kMaps + "/winMissions/missionGroupParent/Group0")) << "groups cleared";
             EXPECT_EQ(TopBanner().position(), sdk::AdPosition::Bottom);
         }},
    };
    // Back does nothing for these identifiers: the menu, the top panel and the identifier stay as
    // they were. Even Exit opens no window, since it is the Menu identifier that does so.
    for (Screens nothing : {Screens::Splash, Screens::Store, Screens::Exit}) {
        // The lambdas run after this loop has ended, so they copy the loop variable; capturing it
        // by reference would leave them with a dangling one.
        cases.push_back({ScreenName(nothing),
                         [nothing] { FindObjectOfType<ScreenManager>()->screens = nothing; },
                         [&, nothing] {
                             EXPECT_EQ(Screen(), nothing);
                             EXPECT_TRUE(Live(kMenu));
                             EXPECT_TRUE(Live(kTop));
                             EXPECT_FALSE(Live("Exit(Clone)"));
                         }});
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the scene anew gives every case the same start, wherever the previous one left
        // the menu.
        OpenMenu();
        c.reach();
        // Away from the top, so that moving it back shows.
        TopBanner().SetPosition(sdk::AdPosition::BottomRight);
        // Shown on purpose, so that a check that finds it hidden proves that back hid it.
        RectBanner().Show();
        Click(kBack);
        EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::exit));
        c.check();
        // The flag is static and outlives the scene, so the first case would otherwise hand it on,
        // still true, to the next.
        MainMenu::isExit = false;
    }
}

TEST_F(MenuFlow, ExitWindowNoRestoresTheTopPanelAndYesQuits) {
    OpenMenu();
    Click(kBack);
    ASSERT_TRUE(Live("Exit(Clone)"));
    // Escape answers STAY; held on, it does not open the window again.
    Input::SetKey(KeyCode::Escape, true);
    Frames(3);
    Input::SetKey(KeyCode::Escape, false);
    // The game needs a frame with the key up before the later press can count as a new one.
    Frames(1);
    EXPECT_TRUE(FindObjectsOfType<ExitManager>().empty());
    EXPECT_FALSE(MainMenu::isExit);
    EXPECT_TRUE(Live(kTop));
    Click(kBack);
    ASSERT_TRUE(Live("Exit(Clone)"));

    Click("Exit(Clone)/Shade/Card/btnNo");
    EXPECT_FALSE(Live("Exit(Clone)"));
    EXPECT_FALSE(MainMenu::isExit);
    EXPECT_TRUE(Live(kTop));
    EXPECT_EQ(TopBanner().position(), sdk::AdPosition::Top);
    EXPECT_FALSE(RectBanner().shown());
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::other));

    // With no window open, the same key acts as the back button and opens the exit window.
    Input::SetKey(KeyCode::Escape, true);
    Frames(2);
    Input::SetKey(KeyCode::Escape, false);
    ASSERT_TRUE(Live("Exit(Clone)"));
    Click("Exit(Clone)/Shade/Card/btnYes");
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MenuFlow, StoreWindowOpensFromTheTopPanelAndFollowsTheWallets) {
    OpenMenu();
    Click(kTop + "/Bar/btnStore");
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::store));
    ASSERT_TRUE(Live("Store(Clone)/Shade/Card/winGifts"));
    EXPECT_EQ(TopBanner().position(), sdk::AdPosition::BottomLeft);
    EXPECT_FALSE(RectBanner().shown());

    // The amounts change through the managers while the window is open, and both the store and the
    // top panel must follow without being reopened.
    Coins()->SetCoin(1234);
    Diamonds()->SetDiamond(7);
    EXPECT_EQ(TextAt("Store(Clone)/Shade/Card/txtCoins"), "1234");
    EXPECT_EQ(TextAt("Store(Clone)/Shade/Card/txtDiamonds"), "7");
    EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), "1234");
    EXPECT_EQ(TextAt(kTop + "/Bar/Diamonds/Amount"), "7");

    Click("Store(Clone)/Shade/Card/winGifts/GoldGift/btnWatch");
    // The ad networks fill nothing in tests, so the flag showing which reward was asked for is as
    // far as this goes; no coins arrive.
    EXPECT_TRUE(AdsManager::Instence->coins) << "a rewarded video for 200 coins was asked for";
    // Put up by hand to show that closing the store leaves it alone, unlike closing the exit
    // window, which hides it.
    RectBanner().Show();
    Click("Store(Clone)/Shade/Card/btnClose");
    EXPECT_FALSE(Live("Store(Clone)"));
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::exit));
    EXPECT_EQ(TopBanner().position(), sdk::AdPosition::Top);
    EXPECT_TRUE(RectBanner().shown()) << "closing the store moves the top banner only";
    // The closed window no longer listens to the wallet.
    Coins()->SetCoin(5);
    EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), "5");
}

TEST_F(MenuFlow, MainMenuSettingsReplacesTheMenuAndItsDoneButtonRebuildsIt) {
    OpenMenu();
    Click(kMenu + "/Side/btnSettings");
    EXPECT_FALSE(Live(kMenu));
    // Opened from the main menu, the settings take away the menu, the top panel and the character
    // model; opened from character selection, they leave that screen in place.
    EXPECT_FALSE(Live(kTop));
    EXPECT_EQ(UIManager::Registered()->Character.get(), nullptr);
    EXPECT_EQ(Screen(), Screens::Settings);
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::store));
    EXPECT_EQ(TopBanner().position(), sdk::AdPosition::BottomLeft);
    EXPECT_TRUE(RectBanner().shown());
    EXPECT_EQ(RectBanner().position(), sdk::AdPosition::BottomRight);

    // No back button is left on screen, so the window's own button has to rebuild everything that
    // was removed.
    Click("Settings(Clone)/Shade/Card/btnBack");
    EXPECT_FALSE(Live("Settings(Clone)"));
    EXPECT_TRUE(Live(kMenu));
    EXPECT_TRUE(Live(kTop));
    EXPECT_NE(UIManager::Registered()->Character.get(), nullptr);
    EXPECT_EQ(Screen(), Screens::Menu);
    EXPECT_EQ(TopBanner().position(), sdk::AdPosition::Top);
    EXPECT_FALSE(RectBanner().shown());
}

TEST_F(MenuFlow, RateOpensTheStorePageThroughTheCheckedPath) {
    OpenMenu();
    Click(kMenu + "/Side/btnRate");
    // Must stop the test when the list is empty, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(Application::openedURLs().empty());
    EXPECT_EQ(Application::openedURLs().back(), "market://details?id=games.kestrova.hunt");
}

TEST_F(MenuFlow, MoreGamesOpensTheStudioPageThroughTheOtherGamesLink) {
    OpenMenu();
    // A baseline, so that the click is shown to open exactly one page.
    const size_t before = Application::openedURLs().size();
    Click(kMenu + "/Side/btnMoreGames");
    ASSERT_EQ(Application::openedURLs().size(), before + 1);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test and the rest of the address may vary.
    EXPECT_EQ(Application::openedURLs().back().rfind("https://play.google.com/store/apps/developer", 0), 0u);
}

} // namespace

namespace {

class MenuInput : public MenuFixture {};

TEST_F(MenuInput, KeyboardNavigationMovesBetweenMenuButtonsAndSubmitPressesOne) {
    OpenMenu();
    // Navigation moves from the current selection, so one is set first.
    At(kPlay)->GetComponent<Button>()->Select();
    ASSERT_TRUE(ui::Navigate(MoveDirection::Down));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), At(kMenu + "/Side/btnExplore"));
    // Submit presses whatever is selected, here the Explore button reached by moving down from
    // PLAY.
    ASSERT_TRUE(ui::Submit().ok);
    Frames(1);
    // Explore opens the loading window onto the free-roam world.
    ASSERT_TRUE(Live("Loading(Clone)"));
    // Only the target scene is read; the test does not wait for it to load.
    EXPECT_EQ(At("Loading(Clone)")->GetComponent<Loading>()->nextSceneToLoad, content::kLevel1Scene);
}

TEST_F(MenuInput, TheDumpNamesTheScreenAndWhatItShows) {
    RegisterMenuDump();
    OpenMenu();
    Click(kPlay);
    Click(kCharsPlay);
    nlohmann::json menu = ScriptDriver::Dump()["menu"];
    EXPECT_EQ(menu["screen"], "MapSelection");
    EXPECT_EQ(menu["mapSelection"]["map"], "Birchwood Valley");
    EXPECT_EQ(menu["mapSelection"]["detail"]["objective"], "Hunt a hare");
    EXPECT_EQ(menu["mapSelection"]["missions"].size(), 5u);
    // Index 1 is the second mission, which is locked for a new player.
    EXPECT_EQ(menu["mapSelection"]["missions"][1]["locked"], true);
    // The dump carries the text the panel displays, hence a string and not a number.
    EXPECT_EQ(menu["topPanel"]["coins"], "2000");
    // A screen that is not open has no entry at all, so its absence is tested with contains;
    // indexing a non-const json object would add an empty entry.
    EXPECT_FALSE(menu.contains("characterSelection"));
    // The section is registered with the driver and not with the scene, so it is removed here to
    // keep it out of later tests.
    ScriptDriver::RemoveDumpSection("menu");
}

} // namespace
