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
    // The first skill is selected when the panel opens, without a click.
    EXPECT_EQ(skills->selected(), 0);
    EXPECT_EQ(TextAt(kPanel + "/SkillDetail/txtSkillHeader"), skills->skills[0].name);

    Click(kPanel + "/SkillList/Skill1");
    const int price = skills->skills[1].priceDiamond;
    EXPECT_TRUE(Live(kPanel + "/SkillDetail/btnBuySkill"));
    EXPECT_TRUE(Live(kPanel + "/SkillList/Skill1/imgLock"));
    // Exactly the price, so the purchase must succeed and leave 0. A check that asked for more
    // than the price would fail here.
    Diamonds()->SetDiamond(price);
    Click(kPanel + "/SkillDetail/btnBuySkill");
    EXPECT_EQ(Diamonds()->Diamond(), 0);
    // The purchase has to show in three places: the player record, the buy button and the lock on
    // the list entry.
    EXPECT_TRUE(Record().skills[1].unlock);
    EXPECT_FALSE(Live(kPanel + "/SkillDetail/btnBuySkill"));
    EXPECT_FALSE(Live(kPanel + "/SkillList/Skill1/imgLock"));
    EXPECT_EQ(GlobalValue::CurrentPlayer(), 0) << "the chosen character stays";

    // An owned skill selected again shows no buy button; a locked one does.
    Click(kPanel + "/SkillList/Skill0");
    // Only skill 1 was bought, so skill 0 is still for sale.
    EXPECT_TRUE(Live(kPanel + "/SkillDetail/btnBuySkill"));
    Click(kPanel + "/SkillList/Skill1");
    EXPECT_FALSE(Live(kPanel + "/SkillDetail/btnBuySkill"));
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
