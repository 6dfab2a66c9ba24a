// Rewarded videos and second-network ads in a mission run: skipping a mission, doubling the reward,
// the time scale under the pause popup, and requests that do not outlive their run.
#include "ads/AdsManager.h"
#include "ads/VideoAdsManager.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiActions.h"
#include "sdk/ads/PrimaryBannerView.h"
#include "sdk/ads/PrimaryRewardedAd.h"
#include "tests/ads/AdNetworksFixture.h"
#include "tests/levels/MissionFixture.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace {

// Plays missions with ad managers built by hand instead of by the menu scene. A test sets up its
// mission tree, calls Managers and then Run, so that the networks are configured before the
// managers start and the managers exist before the mission does. From there it clicks popup
// buttons and reads the overlay, time scale, wallet totals and mission records. Popup searches
// anew on every call, because popups come and go with each pause, failure and restart; it gives
// null when none is open.
class AdsMissionTest : public WithAdNetworks<MissionFixture> {
protected:
    // The ad managers, created and started before the run as the menu would have them, the
    // second network up with its interstitial loaded.
    AdsManager& Managers(double firstFill, double secondFill) {
        Networks(firstFill, secondFill);
        GameObject* object = GameObject::Create("AdsManager");
        auto* ads = object->AddComponent<AdsManager>();
        ads->fullscreenadID = {"unit-a", "unit-b"};
        object->AddComponent<VideoAdsManager>()->_androidGameId = "game";
        // These frames also start the two components, whose ids are already set by now. If the
        // interstitial does not load in time, the wait ends without failing the test.
        Until([] { return sdk::FallbackAdNetwork::IsLoaded("Interstitial_Android"); });
        return *ads;
    }
    PopupHandler* Popup() { return FindObjectOfType<PopupHandler>(); }
};

TEST_F(AdsMissionTest, TheSkipRewardUnlocksTheNextMissionAndStartsItAtNormalTime) {
    Tree({{3}});
    AdsManager& ads = Managers(0.0, 1.0);
    GamePlay* game = Run();
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show. That is how
    // the test tells later that the failed run is gone while the popup template survived.
    const Ref<GamePlay> failedRun = game;
    const Ref<GameObject> successTemplate = game->winLevelUp;
    game->MissionFailed();
    Frames(2);
    ASSERT_TRUE(Overlay()) << "the failure shows an interstitial";
    ASSERT_TRUE(WatchAndClose());
    PopupHandler* popup = Popup();
    ASSERT_TRUE(popup && popup->btnSkip);
    ASSERT_TRUE(ui::Click(popup->btnSkip).ok);
    EXPECT_TRUE(ads.isSkip);
    ASSERT_TRUE(Until([] { return Overlay() != nullptr; }));
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(WatchAndClose());
    EXPECT_FALSE(ads.isSkip);
    EXPECT_TRUE(Mission(0, 0, 0).Completed);
    EXPECT_TRUE(Mission(0, 0, 1).unlock);
    // Looked up again, since `game` points into the run that the skip has replaced.
    ASSERT_NE(GamePlay::Registered(), nullptr);
    EXPECT_FALSE(failedRun) << "the scene was started again";
    EXPECT_EQ(EventHandlerMaps::Registered()->ActiveMission()->Id, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(successTemplate) << "the popup template the restart ran on is still there";
}

TEST_F(AdsMissionTest, EachWatchedDoubleRewardPaysTheMissionRewardOnceMore) {
    Tree({{2}});
    AdsManager& ads = Managers(1.0, 0.0);
    GamePlay* game = Run();
    game->MissionSuccess();
    ASSERT_TRUE(WatchAndClose()) << "the success interstitial";
    EXPECT_EQ(GlobalValue::TotalCoins(), 100);
    ASSERT_TRUE(Until([&] { return ads.rewardedVideoAd->IsLoaded(); }));
    // `paid` counts the payments so far, the mission's own being the first: at 2 the totals are
    // 200 coins and 4 diamonds, at 3 they are 300 and 6.
    for (int paid = 2; paid <= 3; ++paid) {
        ASSERT_TRUE(ui::Click(Popup()->btnDouble).ok);
        ASSERT_TRUE(WatchAndClose());
        EXPECT_EQ(GlobalValue::TotalCoins(), 100 * paid);
        EXPECT_EQ(GlobalValue::TotalDiamonds(), 2 * paid);
        ASSERT_NE(Popup(), nullptr) << "the popup stays open";
        // The next pass needs a loaded video at once: the second network never fills here, so
        // there is nothing to fall back on.
        ASSERT_TRUE(Until([&] { return ads.rewardedVideoAd->IsLoaded(); }));
    }
}

TEST_F(AdsMissionTest, ASecondNetworkAdOverThePausePopupGivesBackThePause) {
    Tree({{2}});
    Managers(0.0, 1.0);
    Run();
    ASSERT_TRUE(ui::Click(FindObjectOfType<GamePlayUIHandler>()->btnPause).ok);
    ASSERT_NE(Overlay(), nullptr);
    Frames(2);
    EXPECT_NE(Popup(), nullptr);
    // The ad stops time completely on top of the popup's own 0.001, so closing it has to restore
    // the value it found, not simply 1.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(WatchAndClose());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f) << "the hunt stays paused under \"PAUSED\"";
    ASSERT_TRUE(ui::Click(Popup()->btnResume).ok);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdsMissionTest, ASkipVideoStillOnItsWayWhenItsRunEndsIsNotShown) {
    Tree({{3}});
    AdsManager& ads = Managers(0.0, 1.0);
    GamePlay* game = Run();
    game->MissionFailed();
    Frames(2);
    ASSERT_TRUE(WatchAndClose()) << "the failure's interstitial";
    // The second network fetches the video (half a second); Home is pressed before it comes.
    ASSERT_TRUE(ui::Click(Popup()->btnSkip).ok);
    // Confirms the request is still open, otherwise pressing Home would have nothing to drop.
    ASSERT_TRUE(VideoAdsManager::Instance->rewardedWanted());
    ASSERT_TRUE(ui::Click(Popup()->btnHome).ok);
    Frames(3);
    ASSERT_EQ(GamePlay::Registered(), nullptr);
    EXPECT_FALSE(ads.isSkip) << "dropped with its run";
    // 120 frames are two seconds, well past the half-second load. The check after it shows that
    // the video did arrive, so the empty screen is not just a slow fetch.
    EXPECT_FALSE(Until([] { return Overlay() != nullptr; }, 120)) << "the video came for nothing";
    EXPECT_TRUE(sdk::FallbackAdNetwork::IsLoaded("Rewarded_Android")) << "kept for the next request";
    // The next request plays it at once and pays.
    ads.GetGold();
    // Checked without running a frame, because the video kept from the dropped request is already
    // loaded.
    ASSERT_NE(Overlay(), nullptr);
    ASSERT_TRUE(WatchAndClose());
    // Exactly the coin reward: neither the failed mission nor the dropped skip has added anything.
    EXPECT_EQ(GlobalValue::TotalCoins(), 200);
}

// Where the two banners are on screen, as the player sees them: "top", "top-left", ... or "off".
std::string OnScreen(const sdk::PrimaryBannerView& view) {
    const sdk::BannerStrip* strip = view.strip();
    // A view without a strip counts as off too, so the helper can be used before a banner has
    // loaded.
    if (!strip || !strip->shown()) return "off";
    const Rect r = strip->area();
    const float w = float(Screen::width()), h = float(Screen::height());
    // y grows upwards, so an area reaching the screen's height is at the top. The half pixel
    // absorbs rounding. "middle" is in none of the expectations, so a banner that touches neither
    // edge fails the comparison.
    const char* row = r.yMax() >= h - 0.5f ? "top" : r.yMin() <= 0.5f ? "bottom" : "middle";
    // An area that touches neither side gets no suffix: from x 480 to 800 on a screen 1280 wide, a
    // banner in the top row reads just "top".
    const char* column = r.xMin() <= 0.5f ? "-left" : r.xMax() >= w - 0.5f ? "-right" : "";
    return std::string(row) + column;
}

TEST_F(AdsMissionTest, TheBannersSitWhereEachMissionMomentPutsThem) {
    Tree({{3}});
    // With both networks empty no interstitial covers the popups, so their buttons can be clicked
    // without closing an ad first.
    AdsManager& ads = Managers(0.0, 0.0);
    // Runs one frame before reading, so that a position change made by the last click has reached
    // the strips.
    auto expect = [&](const std::string& moment, const std::string& top, const std::string& rectangle) {
        Frames(1);
        EXPECT_EQ(OnScreen(*ads.bannerview1), top) << moment;
        EXPECT_EQ(OnScreen(*ads.bannerview2), rectangle) << moment;
    };
    GamePlayUIHandler* hud = nullptr;
    GamePlay* game = Run();
    expect("start", "top", "off");
    hud = FindObjectOfType<GamePlayUIHandler>();
    ASSERT_TRUE(ui::Click(hud->btnPause).ok);
    expect("pause", "top-left", "bottom-left");
    ASSERT_TRUE(ui::Click(Popup()->btnResume).ok);
    expect("resume", "top", "off");
    ASSERT_TRUE(ui::Click(hud->btnPause).ok);
    Frames(1); // the popup binds its buttons on its first frame
    ASSERT_TRUE(ui::Click(Popup()->btnRetart).ok);
    Frames(2);
    expect("restart from pause", "top", "off");

    // Fetched again because the restart begins a new run, and the old pointer belongs to the
    // previous one.
    game = GamePlay::Registered();
    game->MissionFailed();
    expect("failure popup", "top-left", "bottom-left");
    ASSERT_TRUE(ui::Click(Popup()->btnRetart).ok);
    Frames(2);
    expect("restart from failure", "top", "off");

    game = GamePlay::Registered();
    game->MissionSuccess();
    Frames(2);
    expect("success popup", "top-left", "bottom-left");
    ASSERT_TRUE(ui::Click(Popup()->btnNext).ok);
    Frames(2);
    expect("next", "top", "off");

    // The next mission brings its own interface, so the earlier `hud` must not be used past this
    // point.
    hud = FindObjectOfType<GamePlayUIHandler>();
    ASSERT_TRUE(ui::Click(hud->btnPause).ok);
    Frames(1);
    ASSERT_TRUE(ui::Click(Popup()->btnHome).ok);
    Frames(3);
    expect("home", "top", "off");
}

TEST_F(AdsMissionTest, SkipAndDoubleRequestsGoWithTheirRunWhileCoinsStayPending) {
    Tree({{3}});
    // Neither network has anything to show, so the three requests below all stay pending together.
    AdsManager& ads = Managers(0.0, 0.0);
    GamePlay* game = Run();
    ads.GetGold();
    ads.SkipMission();
    ads.DoubleRewards();
    Frames(2);
    EXPECT_TRUE(ads.isSkip && ads.isdouble) << "no video came, the requests wait";
    game->MissionFailed();
    Frames(1);
    ASSERT_TRUE(ui::Click(Popup()->btnHome).ok);
    Frames(3);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    ASSERT_EQ(GamePlay::Registered(), nullptr);
    EXPECT_FALSE(ads.isSkip || ads.isdouble) << "dropped with their run";
    EXPECT_TRUE(ads.coins) << "coins stay pending";
    // Called directly, in place of a watched video. Only the coin request is left to pay: 200 with
    // no mission reward on top, and the mission stays uncompleted because the skip was dropped.
    ads.Reward();
    EXPECT_EQ(GlobalValue::TotalCoins(), 200) << "paid through the wallet alive now";
    EXPECT_FALSE(Mission(0, 0, 0).Completed);
}

} // namespace
