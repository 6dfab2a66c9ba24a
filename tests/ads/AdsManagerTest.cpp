// The ad manager in the menu scene on the two simulated networks: interstitial units in turn, the
// fallback to the second network, rewarded videos and what they pay, banner position codes, and
// the network's events taken on the main thread.
#include "ads/AdsManager.h"
#include "ads/VideoAdsManager.h"
#include "engine/runtime/Time.h"
#include "sdk/ads/AdNotice.h"
#include "sdk/ads/PrimaryBannerView.h"
#include "sdk/ads/PrimaryInterstitialAd.h"
#include "sdk/ads/PrimaryRewardedAd.h"
#include "tests/ads/AdNetworksFixture.h"
#include "tests/ui/MenuFixture.h"

#include <atomic>
#include <thread>

using namespace engine;

namespace {

// Runs the ad manager inside the menu scene: Open configures both simulated networks, loads the
// menu and records the wallet totals, then the tests call the manager's requests directly and read
// back overlays, log lines and balances. Networks has to come before OpenMenu, so that the fill
// rates are in place when the scene's managers start. Coins and Diamonds are differences from the
// totals recorded in Open, so they mean nothing before it has run.
class AdsManagerTest : public WithAdNetworks<MenuFixture> {
protected:
    // The menu with both networks ready: the first network's ads loaded (when it fills) and the
    // second network initialised with its interstitial loaded.
    AdsManager& Open(double firstFill, double secondFill, bool waitForLoads = true) {
        Networks(firstFill, secondFill);
        OpenMenu();
        // The result is dropped: if the interstitial never loads, the wait ends after 600 frames,
        // ten seconds of game time, and Open carries on without failing the test.
        if (waitForLoads) Until([] { return sdk::FallbackAdNetwork::IsLoaded("Interstitial_Android"); });
        startCoins = GlobalValue::TotalCoins();
        startDiamonds = GlobalValue::TotalDiamonds();
        return *AdsManager::Instence;
    }
    // What the ads paid since the menu opened (a first start seeds the wallets).
    int Coins() const { return GlobalValue::TotalCoins() - startCoins; }
    int Diamonds() const { return GlobalValue::TotalDiamonds() - startDiamonds; }
    int startCoins = 0, startDiamonds = 0;
};

TEST_F(AdsManagerTest, InterstitialUnitsAreUsedInTurnByEveryRequest) {
    AdsManager& ads = Open(0.0, 0.0);
    ads.fullscreenadID = {"unit-a", "unit-b", "unit-c"};
    ads.AdsIdnum = 0;
    std::vector<std::string> units;
    // Nothing fills here, so the turn is seen to move with each request and not with each load.
    // The fourth pass must wrap from unit-c back to unit-a.
    for (int i = 0; i < 4; ++i) {
        ads.RequestFullScreen();
        units.push_back(ads.FullScreenAD->unitId());
    }
    EXPECT_EQ(units, (std::vector<std::string>{"unit-a", "unit-b", "unit-c", "unit-a"}));
    EXPECT_TRUE(Logged("request iss Send ==2"));

    // A shown interstitial's close and a show that found nothing loaded each ask for the next unit.
    Networks(1.0, 0.0);
    // Back at the start of the turn: the request below takes unit-a, the close of that ad unit-b,
    // and the show that finds nothing unit-c.
    ads.AdsIdnum = 0;
    ads.RequestFullScreen();
    ASSERT_TRUE(Until([&] { return ads.FullScreenAD->IsLoaded(); }));
    ads.ShowInterstitialAd();
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(ads.FullScreenAD->unitId(), "unit-b");
    EXPECT_TRUE(Logged("iss request send on cloased"));
    Networks(0.0, 0.0);
    // The unit-b requested on the close has had at most a few frames of its half-second load, so
    // this show finds nothing ready and must move on to unit-c.
    ads.ShowInterstitialAd();
    EXPECT_EQ(ads.FullScreenAD->unitId(), "unit-c");
}

TEST_F(AdsManagerTest, NothingLoadedShowsTheSecondNetworksInterstitialInTheSameCall) {
    AdsManager& ads = Open(0.0, 1.0);
    ASSERT_FALSE(ads.FullScreenAD->IsLoaded());
    const int before = ads.AdsIdnum;
    ads.ShowInterstitialAd();
    ASSERT_NE(Overlay(), nullptr) << "the second network's loaded interstitial is on screen at once";
    EXPECT_EQ(Overlay()->options().network, "second network");
    EXPECT_NE(ads.AdsIdnum, before) << "and a new first-network interstitial was requested";
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "time stands still under a second-network ad";

    // Its completion pays nothing, even with a reward pending, and gives the time back.
    ads.coins = true;
    // The pending flag was set by hand without asking for a video, so a payment here could come
    // only from the interstitial's completion.
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(ads.coins);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, CoinsWithNoVideoLoadedArePaidByTheSecondNetworksVideoWatchedToTheEnd) {
    AdsManager& ads = Open(0.0, 1.0);
    // Closed early, the second network's video pays nothing and says so.
    ads.GetGold();
    // CloseEarly first waits for an overlay, which covers the time the second network needs to
    // fetch the video.
    ASSERT_TRUE(CloseEarly());
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(ads.coins);
    EXPECT_FALSE(Logged("rewared Player"));
    ASSERT_NE(sdk::AdNotice::Current(), nullptr);
    EXPECT_EQ(sdk::AdNotice::Current()->text(), "Reward not earned");
    ASSERT_TRUE(Until([] { return sdk::AdNotice::Current() == nullptr; })) << "the notice goes by itself";

    // The coin request is still pending from the closed video. Asking again sets the same flag
    // instead of adding a second request, so one watched video pays 200 and not 400.
    ads.GetGold();
    EXPECT_TRUE(Logged("request Rewarded"));
    ASSERT_TRUE(Until([] { return Overlay() != nullptr; })) << "fetched, then shown";
    EXPECT_TRUE(Overlay()->options().rewarded);
    EXPECT_EQ(Overlay()->options().unit, "Rewarded_Android");
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(Coins(), 200);
    EXPECT_FALSE(ads.coins);
    EXPECT_TRUE(Logged("rewared Player"));
    EXPECT_EQ(TextAt(kTop + "/Bar/Coins/Amount"), std::to_string(startCoins + 200));
}

TEST_F(AdsManagerTest, AVideoClosedEarlyLeavesItsKindPendingForTheNextWatchedOne) {
    AdsManager& ads = Open(1.0, 0.0);
    // Open waits for the second network's interstitial only, so the first network's video needs
    // its own wait.
    ASSERT_TRUE(Until([&] { return ads.rewardedVideoAd->IsLoaded(); }));
    ads.GetGold();
    ASSERT_TRUE(Until([] { return Overlay() != nullptr; }));
    ASSERT_TRUE(ClickOverlay("btnClose"));
    ASSERT_TRUE(Overlay()->warningShown()) << "an early close asks first";
    // Keeping on watching must only take the warning away: CloseEarly below needs the same overlay
    // to be there still and to raise the warning again.
    ASSERT_TRUE(ClickOverlay("Warning/btnKeepWatching"));
    EXPECT_FALSE(Overlay()->warningShown());
    ASSERT_TRUE(CloseEarly());
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(ads.coins);
    EXPECT_TRUE(Logged("HandleRewardedAdClosed event received"));

    ASSERT_TRUE(Until([&] { return ads.rewardedVideoAd->IsLoaded(); })) << "reloaded after the close";
    // Coins are still pending when diamonds are asked for, so this one video settles both: 200
    // coins, 1 diamond, and both flags cleared.
    ads.GetDaimond();
    ASSERT_TRUE(WatchAndClose());
    EXPECT_EQ(Coins(), 200);
    EXPECT_EQ(Diamonds(), 1);
    EXPECT_FALSE(ads.coins || ads.daimond);
    EXPECT_TRUE(Logged("HandleRewardedAdRewarded event received for 1 Reward"));
    EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
}

TEST_F(AdsManagerTest, BeforeTheSecondNetworkIsReadyAFallbackShowsAndPaysNothing) {
    AdsManager& ads = Open(0.0, 1.0, false);
    // Guards the premise: the wait was skipped in Open, and if the network were already up the
    // rest would test the ordinary fallback.
    ASSERT_FALSE(sdk::FallbackAdNetwork::isInitialized());
    ads.GetGold();
    ads.ShowInterstitialAd();
    // Two seconds, four times the load delay, so an ad that was merely late would be on screen by
    // now.
    Frames(120);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(ads.coins) << "the request stays pending";
    EXPECT_TRUE(sdk::FallbackAdNetwork::isInitialized()) << "the network came up meanwhile";
}

TEST_F(AdsManagerTest, PositionCodesMoveTheBannersAndOtherCodesChangeNothing) {
    AdsManager& ads = Open(1.0, 0.0);
    ASSERT_TRUE(Until([&] { return ads.bannerview1->strip()->visible(); }))
        << "the menu shows the top banner";
    EXPECT_FALSE(ads.bannerview2->shown()) << "the rectangle waits for a screen to show it";
    using P = sdk::AdPosition;
    const std::pair<int, P> top[] = {{1, P::Top},    {2, P::TopLeft},    {3, P::TopRight},
                                     {4, P::Bottom}, {5, P::BottomLeft}, {6, P::BottomRight}};
    // Read as labels[code - 1], so the order has to follow the codes 1 to 6: code 5 reads entry 4,
    // "bottom-left".
    const char* labels[] = {"top", "top-left", "top-right", "bottom", "bottom-left", "bottom-right"};
    for (auto [code, where] : top) {
        ads.ChangebannerPosition(code);
        EXPECT_EQ(ads.bannerview1->position(), where) << code;
        // The strip's label names the place it is in, as the player sees it.
        Frames(1);
        EXPECT_EQ(ads.bannerview1->strip()->text(),
                  std::string("Test ad - banner 320x50 - ") + labels[code - 1]);
    }
    // 0 and 7 lie just outside the valid codes. The loop above ended on code 6, so bottom-right is
    // what an ignored code must leave in place.
    for (int code : {0, 7, -1}) {
        ads.ChangebannerPosition(code);
        EXPECT_EQ(ads.bannerview1->position(), P::BottomRight) << code;
    }
    // The rectangle has its own two codes, 1 for bottom-left and 2 for bottom-right. Codes 3 and 0
    // are sent while it sits at bottom-right and must not move it.
    ads.ChangeRactangularbannerPosition(2);
    EXPECT_EQ(ads.bannerview2->position(), P::BottomRight);
    ads.ChangeRactangularbannerPosition(3);
    ads.ChangeRactangularbannerPosition(0);
    EXPECT_EQ(ads.bannerview2->position(), P::BottomRight);
    ads.ChangeRactangularbannerPosition(1);
    EXPECT_EQ(ads.bannerview2->position(), P::BottomLeft);

    ads.OnApplicationQuit();
    EXPECT_TRUE(ads.bannerview1->destroyed() && ads.bannerview2->destroyed());
    ads.ShowBanner();
    ads.ChangebannerPosition(1);
    EXPECT_FALSE(ads.bannerview1->shown()) << "a destroyed banner does nothing";
}

TEST_F(AdsManagerTest, TheNetworksEventsAreRaisedOnItsThreadAndHandledOnTheMainOne) {
    AdsManager& ads = Open(1.0, 0.0);
    ASSERT_TRUE(Until([&] { return ads.rewardedVideoAd->IsLoaded(); }));
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> raisedOnNetwork{false};
    // This handler runs on the thread that raises the event, expected to be the network's, while
    // the test reads the flag on the main one; hence the atomic.
    ads.rewardedVideoAd->OnUserEarnedReward.Add(
        [&](sdk::Reward) { raisedOnNetwork = sdk::PrimaryAdNetwork::thread().IsNetworkThread(); });
    // A default id names no thread, so the comparison with `main` also fails when the wallet was
    // never paid.
    std::thread::id paidOn;
    CoinManager* wallet = FindObjectOfType<CoinManager>();
    // The wallet invokes its change event inside the call that stores the balance, so the handler
    // sees the thread that did the paying.
    wallet->CoinChanged.Subscribe("test", [&](int) { paidOn = std::this_thread::get_id(); });
    ads.GetGold();
    ASSERT_TRUE(WatchAndClose());
    EXPECT_TRUE(raisedOnNetwork);
    EXPECT_EQ(paidOn, main);
    EXPECT_EQ(Coins(), 200);
    // The handler holds a reference to the local `paidOn`, and the wallet lives on until teardown;
    // left subscribed, a later change would write to a dead variable.
    wallet->CoinChanged.Unsubscribe("test");
}

} // namespace
