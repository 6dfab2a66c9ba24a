// Level1 as built: the adventurer takes the player record's upgrades and bought skills (the others
// locked on the bar), the damage zones and the experience orbs act on the player, the gate waits for
// its kills, and the lookout rock is climbed by its ramp and hurts when jumped off.
#include "combat/GlobalConditionC.h"
#include "combat/StatusC.h"
#include "content/GameAssets.h"
#include "content/level1/Level1Content.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "state/PlayerData.h"
#include "tests/GameFixture.h"
#include "ui/SkillBarC.h"

using namespace engine;

namespace {

// Runs each test from the main menu with event counters at zero. A test first changes Record() if
// it needs to, then calls Enter(), which loads Level1 and returns the player. The order matters,
// because the adventurer takes the record's values as the level is entered.
class Level1SceneTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Application::SetDataFolder(data.path(), &error)) << error;
        // eventVar is static and outlives a test. Clearing it here and again in TearDown keeps
        // kills counted in one test from opening the gate in another.
        GlobalConditionC::eventVar.fill(0);
        engine->LoadSceneNow(content::kMainMenuScene);
        Frames(5);
        // Lines logged while the menu started are left out, so LoggedFalling sees only what the
        // test itself caused.
        engine::Debug::Mark();
    }
    void TearDown() override {
        GlobalConditionC::eventVar.fill(0);
        GameFixture::TearDown();
    }
    static bool LoggedFalling() {
        for (const std::string& line : engine::Debug::LinesSinceMark())
            if (line.find("Falling ") != std::string::npos) return true;
        return false;
    }
    PlayerData::Player& Record() { return content::GameAssets::Of(*engine)->playerData()->player; }
    GameObject* Enter() {
        engine->LoadSceneNow(content::kLevel1Scene);
        Frames(3);
        return GameObject::FindWithTag("Player");
    }
    // Puts the player at `at` and lets the physics see it.
    void Place(GameObject* player, Vector3 at) {
        player->transform()->SetPosition(at);
        Frames(3);
    }
};

TEST_F(Level1SceneTest, TheAdventurerTakesTheRecordsUpgradesAndBoughtSkills) {
    Record().maxHealth = 140;
    Record().maxDamage = 7;
    Record().maxDefence = 0.3f;
    Record().skills[2].unlock = true;
    GameObject* player = Enter();
    ASSERT_NE(player, nullptr);
    auto* status = player->GetComponent<StatusC>();
    EXPECT_EQ(status->totalMaxHealth, 140);
    EXPECT_EQ(status->health, 140);
    // The upgrade counts double on top of 20: with maxDamage 7 the expected value is 20 + 14 = 34.
    // Below, a maxDefence of 0.3 shows up as 3 whole points of def.
    EXPECT_EQ(status->addAtk, 20 + 2 * 7);
    EXPECT_EQ(status->def, 3);
    auto* attack = player->GetComponent<rpg::CharacterAttack>();
    // Only skills[2] was unlocked above, so the other three slots must hold no skill.
    for (int k : {0, 1, 3})
        EXPECT_EQ(attack->SkillAt(k), nullptr) << k;
    const rpg::SkillSetting* fury = attack->SkillAt(2);
    ASSERT_NE(fury, nullptr);
    EXPECT_EQ(fury->coolDown, Record().skills[2].coolDownTime);
    ASSERT_TRUE(fury->skillTemplate);
    // The record's percentage is a bonus on top of the full 100, so a record value of 50 would
    // give a bullet of 150.
    EXPECT_EQ(fury->skillTemplate->GetComponent<rpg::Bullet>()->damagePercent,
              100 + Record().skills[2].damagePercent);

    auto* bar = FindObjectOfType<SkillBarC>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->SlotText(0).find("LOCKED"), std::string::npos);
    EXPECT_EQ(bar->SlotText(2).find("LOCKED"), std::string::npos);
    // Key 3 casts it: the fireball flies and the cool-down runs.
    Input::SetKey(KeyCode::Alpha3, true);
    Frames(1);
    Input::SetKey(KeyCode::Alpha3, false);
    // Half a second at 60 frames a second for the cast to get going; the cool-down has to outlast
    // it to be seen still running.
    Frames(30);
    EXPECT_GT(attack->CooldownLeft(2), 0.0f);
    EXPECT_NE(bar->SlotText(2).find(" s"), std::string::npos) << bar->SlotText(2);
}

TEST_F(Level1SceneTest, ZonesHurtOnEntryOrbsGiveExperienceAndTheGateWaitsForThreeKills) {
    GameObject* player = Enter();
    ASSERT_NE(player, nullptr);
    auto* status = player->GetComponent<StatusC>();
    const int full = status->health;
    Place(player, GameObject::Find("Thorn Field")->transform()->position() + Vector3(0, 0.05f, 0));
    // The zone deals 12 less the player's def, so a def of 3 would cost 9. Reading def from the
    // status keeps the check right when the shipped record changes.
    EXPECT_EQ(status->health, full - (12 - status->def));
    Frames(30);
    EXPECT_EQ(status->health, full - (12 - status->def)) << "once per entry";

    const int exp = status->exp;
    Place(player, GameObject::Find("Exp Orb 0")->transform()->position() - Vector3(0, 0.8f, 0));
    EXPECT_EQ(status->exp, exp + 40);
    EXPECT_EQ(GameObject::Find("Exp Orb 0"), nullptr) << "taken";

    ASSERT_NE(GameObject::Find("North Gate"), nullptr);
    // Sets the counter directly instead of fighting. One kill short must leave the gate standing
    // and the exact number must remove it, which pins the comparison on both sides.
    GlobalConditionC::eventVar[content::kMonsterKillEvent] = content::kGateKills - 1;
    Frames(2);
    EXPECT_NE(GameObject::Find("North Gate"), nullptr);
    GlobalConditionC::eventVar[content::kMonsterKillEvent] = content::kGateKills;
    Frames(2);
    EXPECT_EQ(GameObject::Find("North Gate"), nullptr);
}

TEST_F(Level1SceneTest, TheLookoutIsClimbedByItsRampAndTheDropOffItHurts) {
    GameObject* player = Enter();
    ASSERT_NE(player, nullptr);
    auto* status = player->GetComponent<StatusC>();
    const Vector3 rock = GameObject::Find("Lookout Rock")->transform()->position();
    // The rock's centre lies 2.25 above the ground. The player starts 13 units south of it, just
    // above ground level.
    const float ground = rock.y - 2.25f;
    Place(player, rock + Vector3(0.0f, -2.25f + 0.1f, -13.0f));
    // The stick towards world north (up the ramp), turned into the camera's frame each frame.
    auto push = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Vector3 f = GameObject::FindWithTag("MainCamera")->transform()->forward();
            f.y = 0.0f;
            f = glm::normalize(f);
            const Vector3 right(f.z, 0.0f, -f.x);
            // Splits world north into the camera's right and forward parts. With the camera facing
            // +x, f is (1, 0, 0) and right is (0, 0, -1), so the stick reads (-1, 0), full left.
            // This is worked out anew each frame because the camera may turn while the player
            // walks.
            Input::SetGamepadAxes({glm::dot(Vector3(0, 0, 1), right), glm::dot(Vector3(0, 0, 1), f)}, {0, 0},
                                  0);
            Frames(1);
        }
        // Lets go of the stick, since the axes would otherwise stay set during later Frames calls.
        Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
    };
    push(150);
    EXPECT_GT(player->transform()->position().y, ground + 4.0f) << "on top";
    // The climb must cost no health, so that the loss checked at the end can only come from the
    // drop.
    EXPECT_EQ(status->health, status->totalMaxHealth);
    push(90); // off the north edge
    // The stick is released by now; these frames give the player time to land before height and
    // health are read.
    Frames(60);
    EXPECT_LT(player->transform()->position().y, ground + 0.5f);
    EXPECT_LT(status->health, status->totalMaxHealth) << "the fall hurt";
    EXPECT_TRUE(LoggedFalling());
}

} // namespace
