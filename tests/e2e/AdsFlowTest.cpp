// Rewarded videos through the whole game: the menu's FREE +200 on either network, then a mission
// won and its reward doubled, and a mission lost and skipped; and the same FREE +200 through the
// executable, kept over a quit and a fresh start.
#include "app/MissionBot.h"
#include "content/GameData.h"
#include "content/gameplay/GameplayContent.h"
#include "engine/runtime/Resources.h"
#include "levels/EventHandlerMaps.h"
#include "levels/GamePlay.h"
#include "sdk/ads/PrimaryRewardedAd.h"
#include "tests/ads/AdNetworksFixture.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/ui/MenuFixture.h"
#include "ui/PopupHandler.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace engine;

namespace {

// Drives rewarded ads inside the test process through the real menu and mission scenes, and in the
// last test through the built program. The in-process tests first fix which network can fill, then
// open the menu, press the button that offers a video, watch it to the end and compare the coin
// balance with the expected sum. Balances, networks and the registered mission objects are reached
// through static calls, so the order of steps within a test matters. The program test instead
// passes its state between two runs through one data folder.
class AdsFlow : public WithAdNetworks<MenuFixture> {
protected:
    // The networks as the game sets them up from ads.json, at the given fill rates.
    static void Shipped(double firstFill, double secondFill) {
        // This is a copy, so the changed fill rates reach the two networks without altering the
        // loaded game data.
        AdsSettings ads = content::GameData::Current().ads;
        ads.first.network.fillRate = firstFill;
        ads.second.network.fillRate = secondFill;
        sdk::PrimaryAdNetwork::Configure(ads.first.network, ads.first.appId);
        sdk::FallbackAdNetwork::Configure(ads.second.network, {ads.second.rewardedVideoPlacement});
    }
    void FreeCoins(double firstFill, double secondFill) {
        // The fill rates are set before the menu opens, so the ads that arrive during the 60
        // frames below already follow them.
        Shipped(firstFill, secondFill);
        OpenMenu();
        Frames(60); // the first ads and the second network's start-up arrive
        const int before = GlobalValue::TotalCoins();
        Click(kTop + "/Bar/btnGoldReward");
        ASSERT_TRUE(Until([] { return Overlay() != nullptr; }));
        // The first network is expected whenever it can fill, even if the second could too: rates
        // 1 and 1 give the first, 0 and 1 the second.
        EXPECT_EQ(Overlay()->options().network, firstFill > 0 ? "first network" : "second network");
        ASSERT_TRUE(WatchAndClose());
        EXPECT_EQ(GlobalValue::TotalCoins(), before + 200);
        EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), std::to_string(before + 200));
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
    // Plays the mission scene until its popup shows, closing the ads on the way.
    PopupHandler* PlayToPopup(bool win) {
        engine->LoadSceneNow(content::kGameplayScene);
        Frames(2);
        GamePlay* game = GamePlay::Registered();
        if (!game || !game->player) return nullptr;
        MissionBot bot;
        if (!win) {
            // To lose, the player is left without the bot and a creature is placed 1.5 units away
            // on both x and z, about 2.1 units off.
            game->CloseDailoge();
            Vector3 at = game->player->transform()->position() + Vector3(1.5f, 0.0f, 1.5f);
            Instantiate(Resources::Load(content::kCreatureTemplate), at, Quaternion(1, 0, 0, 0));
        }
        // The limit is 7200 frames, so a mission that never ends gives the caller null instead of
        // hanging the test.
        for (int i = 0; i < 120 * 60 && !game->popup; ++i) {
            if (win) bot.Step();
            Frames(1);
        }
        if (!game->popup) return nullptr;
        if (!WatchAndClose()) return nullptr; // the popup's interstitial
        return game->popup->GetComponent<PopupHandler>();
    }
};

TEST_F(AdsFlow, FreeCoinsWatchedToTheEndPay200) {
    FreeCoins(1.0, 1.0);
}

TEST_F(AdsFlow, FreeCoinsComeFromTheSecondNetworkWhenTheFirstFillsNothing) {
    FreeCoins(0.0, 1.0);
}

TEST_F(AdsFlow, DoubleRepaysAWonMissionAndSkipStartsTheMissionAfterALostOne) {
    Shipped(1.0, 0.0);
    OpenMenu();
    PopupHandler* success = PlayToPopup(true);
    ASSERT_TRUE(success && success->btnDouble);
    EXPECT_EQ(GlobalValue::TotalCoins(), 2100);
    // The button is pressed only once a video is loaded; otherwise the click could come before
    // there is an ad to watch.
    ASSERT_TRUE(Until([] { return AdsManager::Instence->rewardedVideoAd->IsLoaded(); }));
    ASSERT_TRUE(ui::Click(success->btnDouble).ok);
    ASSERT_TRUE(WatchAndClose());
    // The balance goes from 2100 to 2200, so doubling pays the mission's 100 coins once more, not
    // twice the whole balance.
    EXPECT_EQ(GlobalValue::TotalCoins(), 2200);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 52);

    // Mission 1 is lost; its Skip unlocks mission 2 and starts it.
    ASSERT_TRUE(ui::Click(success->btnNext).ok);
    Frames(3);
    ASSERT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 1);
    PopupHandler* failure = PlayToPopup(false);
    ASSERT_TRUE(failure && failure->btnSkip);
    ASSERT_TRUE(Until([] { return AdsManager::Instence->rewardedVideoAd->IsLoaded(); }));
    // The reference is taken before the click so that it follows the old mission object. It must
    // turn false while a new object is registered, which tells a restarted scene from one that
    // merely carried on.
    const Ref<GamePlay> lost = GamePlay::Registered();
    ASSERT_TRUE(ui::Click(failure->btnSkip).ok);
    ASSERT_TRUE(WatchAndClose());
    Frames(2);
    EXPECT_FALSE(lost) << "the mission scene started again";
    ASSERT_NE(GamePlay::Registered(), nullptr);
    EXPECT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 2);
    EXPECT_TRUE(EventHandlerMaps::Registered()->ActiveMission()->unlock);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GlobalValue::TotalCoins(), 2200) << "a skip pays no coins";
}

TEST(AdsProgram, FreeCoinsFromTheCommandLineSurviveAQuitAndAFreshStart) {
    engine::test::TempDir dir;
    // Both scripted runs share these arguments, and with them the data folder through which the
    // coins must survive.
    const std::string data = " --headless --data-dir " + dir.path().string() + " --script ";
    // The stream is a temporary, closed at the end of the statement, so the script is completely
    // written before the game starts to read it.
    std::ofstream(dir.path() / "watch.txt")
        << "wait-scene MainMenu\n"
           "frames 60\n"
           "click MainMenu(Clone)/Privacypolicy/Card/btnAccept\n"
           "click TopPanel(Clone)/Bar/btnGoldReward\n"
           "frames 40\n"
           "expect-text AdOverlay/Screen/Video/txtSource Test ad from the "
           "second network - Rewarded_Android\n"
           "frames 620\n"
           "expect-text AdOverlay/Screen/txtCountdown Reward earned - close the "
           "video\n"
           "click AdOverlay/Screen/btnClose\n"
           "frames 3\n"
           "expect-pref TotalCoins 2200\n"
           "dump "
        << (dir.path() / "dump.json").string() << "\nquit\n";
    // With rates 0 and 1 only the second network can serve the video, which is why the script
    // expects its name on the overlay.
    GameRun watched = Kestrova("--ads-fill 0,1" + data + (dir.path() / "watch.txt").string());
    ASSERT_EQ(watched.exitCode, 0) << watched.output;
    std::ifstream in(dir.path() / "dump.json");
    // The last argument turns exceptions off: a broken or absent dump gives a discarded value,
    // which the next check reports as a test failure.
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    EXPECT_EQ(dump["ads"]["pending"]["coins"], false);
    EXPECT_EQ(dump["ads"]["secondNetworkInitialized"], true);
    EXPECT_EQ(dump["ads"]["banner"]["code"], 1);
    EXPECT_EQ(dump["ads"]["overlay"], nullptr);
    // The ui section: every visible widget with its place, and the layout without a fault.
    const nlohmann::json& ui = dump["ui"];
    EXPECT_EQ(ui["screen"].size(), 2u);
    EXPECT_TRUE(ui["problems"].empty()) << ui["problems"];
    // Stays false if the button is not in the list at all, so a missing widget fails the check
    // after the loop too.
    bool back = false;
    for (const nlohmann::json& w : ui["widgets"])
        if (w["path"] == "TopPanel(Clone)/Bar/btnBack") {
            back = w["takesInput"] == true && w["rect"].size() == 4u && w["text"] == "<";
            EXPECT_EQ(w["textFits"], true);
        }
    EXPECT_TRUE(back) << "the top panel's back button is listed, usable, with its caption";

    // Neither network fills in this run, so the 2200 coins can only come from what the first run
    // stored. Both the saved value and the label on the panel are checked.
    std::ofstream(dir.path() / "again.txt") << "wait-scene MainMenu\nframes 5\nexpect-pref TotalCoins 2200\n"
                                               "expect-text TopPanel(Clone)/Bar/Coins/Amount 2200\nquit\n";
    GameRun again = Kestrova("--ads-fill 0,0" + data + (dir.path() / "again.txt").string());
    EXPECT_EQ(again.exitCode, 0) << again.output;

    // A rate of 1.5 is above the upper bound of 1 and must be refused with exit code 2; the limit
    // of one frame keeps the run short should it be accepted.
    GameRun bad = Kestrova("--headless --ads-fill 1.5,0 --frames 1");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--ads-fill needs two fill rates from 0 to 1"), std::string::npos)
        << bad.output;
}

} // namespace
