/*
 * Pins the link between the typed game settings and the PlayerPrefs entries behind them. Values
 * are set through one side and read through the other, so a key that changes its spelling fails
 * here even though setter and getter would still agree with each other. Nothing is held in
 * between: a getter goes to the store on each call, and an entry that was never written reads as
 * zero or an empty string.
 */
#include "state/GlobalValue.h"

#include "engine/platform/PlayerPrefs.h"
#include "tests/GameFixture.h"

using engine::PlayerPrefs;

using GlobalValueTest = GameFixture;

// No setter may run before these reads, since they show what an absent entry gives.
TEST_F(GlobalValueTest, FreshInstallReadsAbsentValues) {
    EXPECT_EQ(GlobalValue::FirstRun(), 0);
    EXPECT_EQ(GlobalValue::TotalCoins(), 0);
    EXPECT_EQ(GlobalValue::TotalDiamonds(), 0);
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 0);
    EXPECT_EQ(GlobalValue::SelectQuality(), 0);
    EXPECT_EQ(GlobalValue::BgVolume(), 0.0f);
    EXPECT_EQ(GlobalValue::SoundVolume(), 0.0f);
    EXPECT_EQ(GlobalValue::SaveMapData(), "");
    EXPECT_EQ(PlayerPrefs::GetInt(GlobalValue::UnlockKey(3)), 0);
}

TEST_F(GlobalValueTest, PropertiesUseTheirFixedKeys) {
    GlobalValue::SetFirstRun(1);
    GlobalValue::SetCurrentPlayer(2);
    GlobalValue::SetTotalCoins(2000);
    GlobalValue::SetTotalDiamonds(50);
    GlobalValue::SetSaveMapData("{}");
    GlobalValue::SetBgVolume(0.5f);
    GlobalValue::SetSoundVolume(0.25f);
    GlobalValue::SetSelectQuality(2);
    GlobalValue::SetPrivacypoilcy(1);
    GlobalValue::SetUpdatedetail(1);
    GlobalValue::SetTotalKills(7);
    // The raw keys are what existing stores contain. Changing one, even to mend its spelling,
    // would make values saved under the old key read as absent.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstRun"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayer"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 2000);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 50);
    EXPECT_EQ(PlayerPrefs::GetString("SaveMapData"), "{}");
    EXPECT_EQ(PlayerPrefs::GetFloat("BgVolume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("BtnVolume"), 0.25f); // not under "SoundVolume"
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundVolume"));
    EXPECT_EQ(PlayerPrefs::GetInt("qualityseting"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Privacy_"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("updatedetail"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("totalkils_"), 7);
}

TEST_F(GlobalValueTest, OwnershipKeyIsPrefixAndPlainDecimalIndex) {
    EXPECT_EQ(GlobalValue::UnlockKey(0), "playerunlcokkils_0");
    // Two-digit indexes show that the number is added without padding or separator: 10 gives
    // "_10".
    EXPECT_EQ(GlobalValue::UnlockKey(10), "playerunlcokkils_10");
    EXPECT_EQ(GlobalValue::UnlockKey(12), "playerunlcokkils_12");
}

TEST_F(GlobalValueTest, ReadsAreNotCached) {
    GlobalValue::SetTotalCoins(5);
    // Goes around the setter, so a value remembered by it would still be 5.
    PlayerPrefs::SetInt("TotalCoins", 9); // written by another route
    EXPECT_EQ(GlobalValue::TotalCoins(), 9);
}
