// The skill panel: selection, purchase with exactly enough diamonds, and too few.
#include "tests/ui/MenuFixture.h"

#include "state/PlayerDataManager.h"
#include "upgrades/SkillsManager.h"

using namespace engine;

namespace {

// Reads the panel's own skill list for names and prices, so the tests hold when that data changes.
class SkillsTest : public MenuFixture {
protected:
    SkillsManager* OpenSkills() {
        OpenMenu();
        Click(kPlay);
        Click(kChars + "/TabSKILLS");
        return FindObjectOfType<SkillsManager>();
    }
    static PlayerData::Player& Record() { return FindObjectOfType<PlayerDataManager>()->playerData->player; }
    static inline const std::string kPanel = "CharacterSelection(Clone)/winSkills";
};

TEST_F(SkillsTest, BuyingWithExactlyEnoughUnlocksAndHidesTheBuyButton) {
    SkillsManager* skills = OpenSkills();
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->selected(), 0);
    EXPECT_EQ(TextAt(kPanel + "/SkillDetail/txtSkillHeader"), skills->skills[0].name);

    Click(kPanel + "/SkillList/Skill1");
    const int price = skills->skills[1].priceDiamond;
    EXPECT_TRUE(Live(kPanel + "/SkillDetail/btnBuySkill"));
    EXPECT_TRUE(Live(kPanel + "/SkillList/Skill1/imgLock"));
    Diamonds()->SetDiamond(price);
    Click(kPanel + "/SkillDetail/btnBuySkill");
    EXPECT_EQ(Diamonds()->Diamond(), 0);
    EXPECT_TRUE(Record().skills[1].unlock);
    EXPECT_FALSE(Live(kPanel + "/SkillDetail/btnBuySkill"));
    EXPECT_FALSE(Live(kPanel + "/SkillList/Skill1/imgLock"));
    // Bought, it reads as owned: "Owned" in place of its price, on the button and in the detail.
    EXPECT_FALSE(Live(kPanel + "/SkillList/Skill1/PriceTag"));
    EXPECT_TRUE(Live(kPanel + "/SkillList/Skill1/Owned"));
    EXPECT_EQ(TextAt(kPanel + "/SkillDetail/txtSkillPrice"), "Owned");
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 0) << "the chosen character stays";

    // An owned skill selected again shows no buy button; a locked one does.
    Click(kPanel + "/SkillList/Skill0");
    EXPECT_TRUE(Live(kPanel + "/SkillDetail/btnBuySkill"));
    EXPECT_EQ(TextAt(kPanel + "/SkillDetail/txtSkillPrice"),
              "Unlock with " + std::to_string(skills->skills[0].priceDiamond) + " diamonds");
    Click(kPanel + "/SkillList/Skill1");
    EXPECT_FALSE(Live(kPanel + "/SkillDetail/btnBuySkill"));

    // Opened again, every owned skill's button says so, whichever skill is selected first.
    Click(kBack);
    Click(kPlay);
    Click(kChars + "/TabSKILLS");
    EXPECT_EQ(FindObjectOfType<SkillsManager>()->selected(), 0);
    EXPECT_TRUE(Live(kPanel + "/SkillList/Skill1/Owned"));
    EXPECT_FALSE(Live(kPanel + "/SkillList/Skill1/imgLock"));
    EXPECT_TRUE(Live(kPanel + "/SkillList/Skill0/imgLock"));
    EXPECT_TRUE(Live(kPanel + "/SkillList/Skill0/PriceTag"));
}

TEST_F(SkillsTest, TooFewDiamondsOpenTheStoreAndUnlockNothing) {
    SkillsManager* skills = OpenSkills();
    // One diamond short for skill 0, which is already selected. The click must open the store and
    // leave both the diamonds and the record as they were.
    Diamonds()->SetDiamond(skills->skills[0].priceDiamond - 1);
    Click(kPanel + "/SkillDetail/btnBuySkill");
    EXPECT_TRUE(Live("Store(Clone)"));
    EXPECT_EQ(Diamonds()->Diamond(), skills->skills[0].priceDiamond - 1);
    EXPECT_FALSE(Record().skills[0].unlock);
}

} // namespace
