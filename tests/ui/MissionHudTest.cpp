// The mission HUD's labels and health bar range, and the popups' time scale and buttons.
#include "engine/input/Input.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UiActions.h"
#include "tests/levels/MissionFixture.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace {

using MissionHudTest = MissionFixture;

TEST_F(MissionHudTest, LabelsShowHealthWalletsLevelAndExperience) {
    Tree({{2}});
    // The record is filled before Run, so the HUD has to take its first values from it. The
    // experience slider works in points, not in a share from 0 to 1: 120 of 920 means a maximum of
    // 920 and a value of 120.
    record.player.playerLevel = 4, record.player.currentXP = 120, record.player.requiredXP = 920;
    GamePlay* game = Run();
    GamePlayUIHandler* hud = GamePlayUIHandler::Registered();
    Frames(1);
    EXPECT_EQ(hud->txtHealth->text, "100/100");
    EXPECT_EQ(hud->txtPlayerLevel->text, "LEVEL 4");
    EXPECT_EQ(hud->txtnextLevel->text, "120/920");
    EXPECT_FLOAT_EQ(hud->nextLevelSlider->maxValue, 920.0f);
    EXPECT_FLOAT_EQ(hud->nextLevelSlider->value(), 120.0f);
    EXPECT_EQ(hud->txtCoins->text, "0");
    // Called directly, with the current health first and the maximum second; text and bar are
    // checked without a frame in between.
    hud->UpdateHealth(80, 100);
    EXPECT_EQ(hud->txtHealth->text, "80/100");
    EXPECT_FLOAT_EQ(hud->healthSlider->value(), 80.0f);
    // A change through any wallet reaches the labels at once.
    game->coinManager->SetCoin(345);
    game->diamondManager->SetDiamond(27);
    EXPECT_EQ(hud->txtCoins->text, "345");
    EXPECT_EQ(hud->txtDiamonds->text, "27");
    // Going back to 0 from 345 and 27 is a real change, so it shows that an emptied wallet prints
    // "0" and doesn't keep the last amount.
    game->coinManager->SetCoin(0);
    game->diamondManager->SetDiamond(0);
    EXPECT_EQ(hud->txtCoins->text, "0");
    EXPECT_EQ(hud->txtDiamonds->text, "0");
}

TEST_F(MissionHudTest, TheHealthBarSpansTheUpgradedMaximumHealth) {
    Tree({{2}});
    record.player.maxHealth = 260; // above the bar template's 100
    Run();
    Slider* bar = GamePlayUIHandler::Registered()->healthSlider.get();
    EXPECT_FLOAT_EQ(bar->maxValue, 260.0f);
    EXPECT_FLOAT_EQ(bar->value(), 260.0f);
    EXPECT_EQ(GamePlayUIHandler::Registered()->txtHealth->text, "260/260");
    // 195 lies above 100, so a bar still limited to the template's range would stop at 100. With
    // the right range, 195 / 260 gives 0.75.
    GamePlayUIHandler::Registered()->UpdateHealth(195, 260);
    EXPECT_FLOAT_EQ(bar->value(), 195.0f) << "not held at the old maximum of 100";
    EXPECT_FLOAT_EQ(bar->normalizedValue(), 0.75f);
    GamePlayUIHandler::Registered()->UpdateHealth(0, 0); // no total to span: the range stays
    EXPECT_FLOAT_EQ(bar->maxValue, 260.0f);
}

TEST_F(MissionHudTest, PauseSlowsTimeToAThousandthAndResumeRestoresIt) {
    Tree({{2}});
    GamePlay* game = Run();
    // Two different numbers, so labels that were swapped would fail the checks below.
    game->Gold = 5, game->DisplayTotalKills = 2;
    // One frame with the key down and one with it up make a single press.
    Input::SetKey(KeyCode::Escape, true);
    Frames(1);
    Input::SetKey(KeyCode::Escape, false);
    Frames(1);
    ASSERT_TRUE(GamePlayUIHandler::Registered()->pausePopup);
    auto* popup = GamePlayUIHandler::Registered()->pausePopup->GetComponent<PopupHandler>();
    EXPECT_EQ(popup->txtGold->text, "5");
    EXPECT_EQ(popup->txtKills->text, "2");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
    ASSERT_TRUE(ui::Click(popup->btnResume).ok);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The time scale is checked straight after the click, but the popup gets one more frame to go.
    Frames(1);
    EXPECT_FALSE(GamePlayUIHandler::Registered()->pausePopup);
}

TEST_F(MissionHudTest, HomeFromASurvivalPausePaysTheEarningsAndAMissionPausePaysNothing) {
    // A normal mission holds its whole reward (100 coins) from the start; only a win pays it.
    const struct {
        bool survival;
        bool restart; // else Home
        int coins;
    } cases[] = {{false, false, 0}, {false, true, 0}, {true, false, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.survival ? "survival" : "mission") + (c.restart ? " Restart" : " Home"));
        Tree({{2}}, 1,
             c.survival ? std::vector<std::pair<int, int>>{{0, 0}} : std::vector<std::pair<int, int>>{});
        // Emptied on each pass, so the final total is that case's payout alone.
        GlobalValue::SetTotalCoins(0);
        GamePlay* game = Run();
        // The mission case confirms that 100 is already held before the pause, so a final total of
        // 0 means it was withheld, not that there was nothing to pay.
        if (c.survival)
            game->Totalkills();
        else
            EXPECT_EQ(game->Gold, 100);
        GamePlayUIHandler::Registered()->OnPauseClick();
        Frames(1);
        auto* popup = GamePlayUIHandler::Registered()->pausePopup->GetComponent<PopupHandler>();
        if (c.restart) {
            // Restart replays the same mission.
            ASSERT_TRUE(ui::Click(popup->btnRetart).ok);
            Frames(1);
            EXPECT_EQ(SceneManager::GetActiveScene().name(), "Run");
        } else {
            ASSERT_TRUE(ui::Click(popup->btnHome).ok);
        }
        // After Home no frame runs before this check, so the payout must be booked within the
        // click itself.
        EXPECT_EQ(GlobalValue::TotalCoins(), c.coins);
    }
}

} // namespace
