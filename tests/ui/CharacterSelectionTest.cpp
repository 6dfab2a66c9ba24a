// Character selection through the click path: browsing with wrap-around, buying, tabs, sharing.
#include "tests/ui/MenuFixture.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "ui/CharacterSelection.h"
#include "ui/TopPanelController.h"
#include "ui/UIManager.h"

#include <filesystem>
#include <functional>

using namespace engine;

namespace {

// Drives the character screen by clicking its buttons, then checks the screen object, the labels,
// the wallets and the stored GlobalValue and PlayerPrefs state against one another. OpenSelection
// must come first in a test: it loads the menu, runs an optional hook, clicks through and fills
// `screen`, which RosterSize and the tests dereference. The hook sits between the two steps so
// that stored unlocks are in place before the selection screen opens. Locked reads the state off
// the card instead, by whether the coin price button is live.
class CharacterSelectionTest : public MenuFixture {
protected:
    // `before` runs on the menu, after the first-run seeding.
    void OpenSelection(const std::function<void()>& before = {}) {
        OpenMenu();
        if (before) before();
        Click(kPlay);
        screen = CharacterSelection::Registered();
        ASSERT_NE(screen, nullptr);
    }
    int RosterSize() const { return int(screen->charactersData->characters.size()); }
    bool Locked() const { return Live(kBrowse + "/Card/btnBuyWithCoins"); }

    // Not owned: it points at the registered screen of the latest OpenSelection, so it has to be
    // fetched again after the menu is reloaded and must not be used once the back button has
    // closed the screen.
    CharacterSelection* screen = nullptr;
};

TEST_F(CharacterSelectionTest, BrowsingWrapsAtBothEndsAndRecreatesTheModel) {
    OpenSelection();
    const int n = RosterSize();
    ASSERT_GT(n, 2);
    EXPECT_EQ(screen->selected(), 0);
    GameObject* first = screen->shownModel();
    ASSERT_NE(first, nullptr);

    // Left from index 0 lands on the last index, n - 1, and right from there returns to 0; with
    // three characters that is 0, 2, 0.
    Click(kBrowse + "/btnLeft");
    EXPECT_EQ(screen->selected(), n - 1);
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::Next));
    Click(kBrowse + "/btnRight");
    EXPECT_EQ(screen->selected(), 0);
    EXPECT_NE(screen->shownModel(), nullptr);
    EXPECT_NE(screen->shownModel(), first) << "a fresh copy of the model";
    EXPECT_EQ(FindObjectsOfType<CharacterSelection>().size(), 1u);
}

TEST_F(CharacterSelectionTest, LockedCharacterShowsPricesAndKeepsTheCurrentOne) {
    OpenSelection();
    Click(kBrowse + "/btnRight");
    const auto& lynx = screen->charactersData->characters[1];
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Live(kBrowse + "/Card/btnBuyWithDiamonds"));
    EXPECT_FALSE(Live(kCharsPlay));
    EXPECT_EQ(TextAt(kBrowse + "/Card/btnBuyWithCoins/txtPriceCoins"), std::to_string(lynx.priceCoins));
    EXPECT_EQ(TextAt(kBrowse + "/Card/btnBuyWithDiamonds/txtPriceDiamonds"),
              std::to_string(lynx.priceDiamonds));
    EXPECT_EQ(TextAt(kBrowse + "/Card/txtPlayerName"), lynx.name);
    // Looking at index 1 must not store it: browsing changes the current player only when the
    // character reached is unlocked.
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 0);
}

TEST_F(CharacterSelectionTest, BrowsingOntoAnUnlockedCharacterMakesItCurrentAtOnce) {
    // Index 2 is unlocked while index 1 stays locked, so two steps to the right pass over a locked
    // character before reaching the unlocked one.
    OpenSelection([] { PlayerPrefs::SetInt(GlobalValue::UnlockKey(2), 1); });
    Click(kBrowse + "/btnRight");
    Click(kBrowse + "/btnRight");
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 2);
    EXPECT_TRUE(Live(kCharsPlay));
    // Leaving with the back button keeps it.
    Click(kBack);
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 2);
    GameObject* model = UIManager::Registered()->Character.get();
    ASSERT_NE(model, nullptr);
    // rfind from position 0 returning 0 is a prefix test, so a suffix added to the instance's name
    // does not matter.
    EXPECT_EQ(model->name.rfind("Snow Leopard", 0), 0u) << model->name;
}

// Buying the browsed character: exactly enough succeeds and leaves 0; one short opens the store.
TEST_F(CharacterSelectionTest, BuyingWithExactlyEnoughAndWithOneTooFew) {
    struct Case {
        bool diamonds;
        int shortBy;
    } cases[] = {{false, 0}, {false, 1}, {true, 0}, {true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.diamonds ? "diamonds" : "coins") +
                     (c.shortBy ? ", one short" : ", exact"));
        // The cases share one store of preferences: the exact coin purchase leaves character 1
        // unlocked and current, so both are undone before the menu is loaded again.
        PlayerPrefs::DeleteKey(GlobalValue::UnlockKey(1));
        GlobalValue::SetCurrentPlayer(0);
        OpenSelection();
        Click(kBrowse + "/btnRight");
        const auto& lynx = screen->charactersData->characters[1];
        const int price = c.diamonds ? lynx.priceDiamonds : lynx.priceCoins;
        // Only the wallet being tested is set. With a price of 500, shortBy 0 gives a balance of
        // 500 that must end at 0, while shortBy 1 gives 499, which must still be there after the
        // refusal.
        if (c.diamonds)
            Diamonds()->SetDiamond(price - c.shortBy);
        else
            Coins()->SetCoin(price - c.shortBy);
        const std::string profileBefore = screen->imgCharacterProfile->sprite;

        Click(kBrowse + (c.diamonds ? "/Card/btnBuyWithDiamonds" : "/Card/btnBuyWithCoins"));
        EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::other));
        const int balance = c.diamonds ? Diamonds()->Diamond() : Coins()->Coin();
        if (c.shortBy == 0) {
            EXPECT_EQ(balance, 0);
            EXPECT_EQ(PlayerPrefs::GetInt(GlobalValue::UnlockKey(1)), 1);
            EXPECT_TRUE(lynx.unlock);
            EXPECT_EQ(GlobalValue::CurrentPlayer(), 1);
            EXPECT_TRUE(Live(kCharsPlay));
            EXPECT_FALSE(Locked());
            EXPECT_EQ(TextAt(kTop + "/Bar/txtPlayerName"), lynx.name) << "the top panel shows the new one";
            EXPECT_EQ(screen->imgCharacterProfile->sprite, profileBefore) << "until the next InitPlayer";
            EXPECT_FALSE(Live("Store(Clone)"));
        } else {
            EXPECT_EQ(balance, price - 1);
            EXPECT_EQ(PlayerPrefs::GetInt(GlobalValue::UnlockKey(1)), 0);
            EXPECT_EQ(GlobalValue::CurrentPlayer(), 0);
            EXPECT_TRUE(Locked());
            EXPECT_TRUE(Live("Store(Clone)"));
        }
    }
}

TEST_F(CharacterSelectionTest, OtherTabsRemoveTheModelAndTheFirstTabBringsItBack) {
    OpenSelection();
    for (const char* tab : {"TabUPGRADES", "TabSKILLS"}) {
        SCOPED_TRACE(tab);
        Click(kChars + "/" + tab);
        // The model is given up with the tab, not merely hidden: shownModel gives null until the
        // first tab is clicked again.
        EXPECT_EQ(screen->shownModel(), nullptr);
        EXPECT_FALSE(Live(kBrowse));
    }
    EXPECT_TRUE(Live(kChars + "/winSkills"));
    EXPECT_TRUE(Live(kChars + "/TabSKILLS/Selected"));
    EXPECT_FALSE(Live(kChars + "/TabANIMALS/Selected"));
    Click(kChars + "/TabANIMALS");
    EXPECT_NE(screen->shownModel(), nullptr);
    EXPECT_TRUE(Live(kBrowse));
    EXPECT_EQ(LastSound(), SoundOf(SoundManager::Audio::other));
}

TEST_F(CharacterSelectionTest, ShareCopiesTheStoreLinkAndSaysSoOnScreen) {
    OpenSelection();
    Click(kChars + "/btnShare");
    const std::string link = "https://play.google.com/store/apps/details?id=games.kestrova.hunt";
    EXPECT_EQ(sdk::OsBridge::lastShare(), "Kestrova\n" + link);
    ASSERT_TRUE(Live(kChars + "/txtShareNotice"));
    EXPECT_NE(TextAt(kChars + "/txtShareNotice").find(link), std::string::npos) << "no clipboard headless";

    Click(kChars + "/btnRate");
    EXPECT_EQ(Application::openedURLs().back(), "market://details?id=games.kestrova.hunt");
    Click(kChars + "/btnDaimondReward");
    EXPECT_TRUE(AdsManager::Instence->coins) << "a rewarded video for 200 coins was asked for";
}

TEST_F(CharacterSelectionTest, TheRosterIsSavedWhenTheScreenGoes) {
    OpenSelection();
    // Removed once the screen is already open, so a file found at the end was written after this
    // point and is not left over from opening.
    std::filesystem::remove(CharactersData::SaveFilePath());
    Click(kBack);
    PlayerPrefs::Flush();
    EXPECT_TRUE(std::filesystem::exists(CharactersData::SaveFilePath()));
}

} // namespace
