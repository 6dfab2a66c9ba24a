// The attribute panel through its plus buttons: prices, the health step, rounding and the texts.
#include "content/GameAssets.h"
#include "engine/input/Input.h"
#include "engine/platform/Format.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/runtime/Subsystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/MenuFixture.h"
#include "upgrades/UpgradeEffects.h"

#include "state/PlayerDataManager.h"
#include "upgrades/AttributeManager.h"
#include "upgrades/PlayerHealthManager.h"

using namespace engine;

namespace {

// Purchases go through the plus buttons, and their effects are read from the panel's texts and
// from the player record. The two can differ: the panel works with fractions where the record
// holds a rounded value.
class AttributeUpgradeTest : public MenuFixture {
protected:
    // The panel's manager is registered only by way of the upgrades tab, so the tests call this
    // before they buy or read anything.
    void OpenAttributes() {
        OpenMenu();
        Click(kPlay);
        Click(kChars + "/TabUPGRADES");
        ASSERT_NE(AttributeManager::Registered(), nullptr);
    }
    void Buy(const std::string& row) { Click(kPanel + "/" + row + "/btnPlus"); }
    std::string Row(const std::string& row, const std::string& part) const {
        return TextAt(kPanel + "/" + row + "/" + part);
    }
    std::string Summary(const std::string& field) const { return TextAt(kPanel + "/Summary/" + field); }
    // Looks the record up anew on each call, so no reference is kept across the closing and
    // reopening of screens.
    static PlayerData::Player& Record() { return FindObjectOfType<PlayerDataManager>()->playerData->player; }

    static inline const std::string kPanel = "CharacterSelection(Clone)/winAttribute";
};

TEST_F(AttributeUpgradeTest, HealthStepsShrinkTheRowKeepsTheFractionAndANewPanelStartsFromTheRecord) {
    OpenAttributes();
    EXPECT_EQ(Summary("txtPlayerHealth"), "100");
    // The prices of the first two health purchases, 20 and then 41.
    Coins()->SetCoin(20 + 41);
    Buy("HealthRow");
    // A step adds 3100 divided by the current health: 100 + 3100/100 = 131. The more health there
    // is, the smaller the next step.
    EXPECT_EQ(Summary("txtPlayerHealth"), "131");
    EXPECT_EQ(Row("HealthRow", "txtPrice"), "41");
    Buy("HealthRow");
    EXPECT_EQ(Coins()->Coin(), 0) << "exactly enough buys and leaves nothing";
    EXPECT_EQ(Summary("txtPlayerHealth"), "155");
    // The second step starts from 131: 131 + 3100/131 = 154.66. The manager keeps that fraction,
    // while the text and the record show 155.
    EXPECT_NEAR(PlayerHealthManager::Registered()->maxHealth, 154.66f, 0.01f);
    EXPECT_EQ(Record().maxHealth, 155);
    // The count starts at 1 and rises with each purchase, so two purchases give 3. The stored
    // price is the next one, 20 + 2 * 21 = 62.
    EXPECT_EQ(Record().currHealthCount, 3);
    EXPECT_EQ(Record().coinAgainstHealth, 62);
    EXPECT_EQ(Row("HealthRow", "txtLevel"), "3");

    // Too few coins: nothing changes.
    Coins()->SetCoin(61);
    // The next price is 62, so 61 is one coin short.
    Buy("HealthRow");
    EXPECT_EQ(Coins()->Coin(), 61);
    EXPECT_EQ(Row("HealthRow", "txtLevel"), "3");

    // Reopening the selection screen starts from the stored, rounded value: 155 + 3100/155 = 175.
    Click(kBack);
    Click(kPlay);
    Click(kChars + "/TabUPGRADES");
    Coins()->SetCoin(62);
    Buy("HealthRow");
    EXPECT_EQ(Summary("txtPlayerHealth"), "175");
    // The price goes on from the record as well: 62 + 21 = 83.
    EXPECT_EQ(Row("HealthRow", "txtPrice"), "83");
}

TEST_F(AttributeUpgradeTest, AttackDefenceAndSpeedTextsAndTheAttackLogLines) {
    OpenAttributes();
    // As the player feels them: the share of each strike defence takes off, the share each speed
    // adds (0.1 of movement, under its cap of 0.6, adds 9 %); the stored values stay as they are.
    EXPECT_EQ(Summary("txtDefence"), "10 %");
    EXPECT_EQ(Summary("txtMovementSpeed"), "+9 %");
    EXPECT_EQ(Summary("txtAttackSpeed"), "+18 %");
    Coins()->SetCoin(1000);

    Debug::Mark();
    Buy("AttackRow");
    EXPECT_TRUE(Logged("max Attack: 5"));
    EXPECT_TRUE(Logged("max Attack: 7"));
    EXPECT_EQ(Summary("txtDamage"), "7");
    EXPECT_EQ(Record().maxDamage, 7);

    Buy("DefenceRow");
    EXPECT_EQ(Summary("txtDefence"), "30 %");
    EXPECT_NEAR(Record().maxDefence, 0.3f, 1e-5f);

    Buy("SpeedRow");
    const float move = Record().maxMovementSpeed, attack = Record().maxAttackSpeed;
    EXPECT_GE(move, 0.3f - 1e-5f);
    EXPECT_LE(move, 0.4f + 1e-5f);
    EXPECT_GE(attack, 0.4f - 1e-5f);
    EXPECT_LE(attack, 0.5f + 1e-5f);
    auto shown = [](float bought, float cap) {
        return "+" + std::to_string(RoundToInt(UpgradeEffects::SpeedBonus(bought, cap) * 100.0f)) + " %";
    };
    EXPECT_EQ(Summary("txtMovementSpeed"), shown(move, 0.6f));
    EXPECT_EQ(Summary("txtAttackSpeed"), shown(attack, 0.8f));

    // Every row costs 20 first and 21 more each time, without a top level.
    EXPECT_EQ(Coins()->Coin(), 1000 - 3 * 20);
    for (int i = 0; i < 4; ++i)
        Buy("AttackRow");
    EXPECT_EQ(Row("AttackRow", "txtLevel"), "6");
    EXPECT_EQ(Row("AttackRow", "txtPrice"), std::to_string(20 + 21 * 5));
}

// What the window would draw: the texts of the attribute panel as they stand when the first frame
// that shows the panel is rendered.
class FirstDrawnPanel final : public engine::Subsystem {
public:
    void Render() override {
        GameObject* panel = FindByPath("CharacterSelection(Clone)/winAttribute", false);
        if (drawn || !panel || !panel->activeInHierarchy()) return;
        drawn = true;
        for (const char* path : {"HealthRow/txtPrice", "HealthRow/txtLevel", "Summary/txtPlayerHealth"})
            texts.push_back(panel->transform()->Find(path)->gameObject()->GetComponent<Text>()->text);
    }
    bool drawn = false;
    std::vector<std::string> texts;
};

// The tab opened by a pointer, as a player opens it: the click arrives in the frame's update, and
// the rows must show the record's level and price in the frame they first appear, not the layout's.
TEST_F(AttributeUpgradeTest, TheFirstDrawnFrameAfterAPurchaseAndARestartShowsTheRecord) {
    OpenAttributes();
    Coins()->SetCoin(20);
    Buy("HealthRow");
    ASSERT_EQ(Row("HealthRow", "txtPrice"), "41");

    // A quit and a fresh start of the game on the same data folder.
    engine.reset();
    engine::PlayerPrefs::Flush();
    engine = std::make_unique<Engine>();
    InstallSubsystems(*engine);
    content::RegisterAll(*engine);
    content::GameAssets::Of(*engine)->LoadSaves();
    auto* probe = static_cast<FirstDrawnPanel*>(engine->AddSubsystem(std::make_unique<FirstDrawnPanel>()));
    OpenMenu();
    Click(kPlay);
    ASSERT_FALSE(probe->drawn);

    GameObject* tab = At(kChars + "/TabUPGRADES");
    ASSERT_NE(tab, nullptr);
    const glm::vec2 at = tab->GetComponent<RectTransform>()->GetScreenRect().center();
    Input::SetMousePosition(at);
    Frames(1);
    Input::SetKey(KeyCode::Mouse0, true);
    Frames(1);
    Input::SetKey(KeyCode::Mouse0, false);
    Frames(1);
    ASSERT_TRUE(probe->drawn) << "the pointer opened the tab";
    EXPECT_EQ(probe->texts, (std::vector<std::string>{"41", "2", "131"}));
}

TEST_F(AttributeUpgradeTest, SwitchingTheTabAwaySavesTheRecord) {
    OpenAttributes();
    Coins()->SetCoin(20);
    Buy("AttackRow");
    Click(kChars + "/TabANIMALS");
    // Writes pending preferences out before a separate PlayerData loads them, so the check sees
    // what was saved and not the panel's live record.
    engine::PlayerPrefs::Flush();
    PlayerData saved;
    saved.LoadData();
    EXPECT_EQ(saved.player.maxDamage, 7);
    EXPECT_EQ(saved.player.coinAgainstAttack, 41);
}

} // namespace

namespace {

// Speed purchases pay less each time and never pass the cap: after twenty (about 5.0 of the
// record's sum) the bonus is almost the cap, never above it.
TEST(UpgradeEffects, SpeedBonusHasDiminishingReturnsToItsCap) {
    const float cap = 0.6f;
    EXPECT_EQ(UpgradeEffects::SpeedBonus(0.0f, cap), 0.0f);
    // The huge first gain lets the first purchase pass the "pays less" check, as there is no
    // earlier one to compare with.
    float last = 0.0f, lastGain = 1e9f;
    for (int purchases = 1; purchases <= 20; ++purchases) {
        // 0.1 is the starting speed and 0.25 the middle of the 0.2 to 0.3 that one purchase gives.
        // After twenty the sum is 5.1.
        const float bonus = UpgradeEffects::SpeedBonus(0.1f + 0.25f * float(purchases), cap);
        EXPECT_GT(bonus, last) << purchases;
        EXPECT_LT(bonus - last, lastGain) << "each purchase pays less, " << purchases;
        EXPECT_LE(bonus, cap);
        lastGain = bonus - last;
        last = bonus;
    }
    EXPECT_GT(last, 0.99f * cap);
    EXPECT_NEAR(UpgradeEffects::SpeedBonus(0.1f, cap), 0.1f, 0.01f)
        << "the first purchases pay nearly in full";
    // Defence is cut off at its cap instead of bending towards it: 2.5 gives 0.75, while 0.3 stays
    // 0.3.
    EXPECT_FLOAT_EQ(UpgradeEffects::DefenceShare(2.5f, 0.75f), 0.75f);
    EXPECT_FLOAT_EQ(UpgradeEffects::DefenceShare(0.3f, 0.75f), 0.3f);
}

} // namespace
