// The player's animal in the shipped scene: a bite lands through the attack zone on an "Enemy" in
// front, with the extra 80 while the fire attack is on; movement follows the stick.
#include "packages/animal/AnimalController.h"
#include "combat/RingScript.h"
#include "combat/StatusC.h"
#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "levels/GamePlay.h"
#include "tests/GameFixture.h"
#include "ui/GamePlayUIHandler.h"
#include "ui/HuntHud.h"
#include "upgrades/HuntSkills.h"
#include "world/PreyAI.h"
#include "world/SimpleAI.h"

using namespace engine;

namespace {

class AnimalControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        EnterMission();
        game = GamePlay::Registered();
        ASSERT_TRUE(game && game->player);
        controller = game->player->GetComponent<animal::AnimalController>();
        ASSERT_TRUE(controller);
    }
    StatusC* HareInFront() {
        Transform* t = game->player->transform();
        GameObject* hare =
            Instantiate(Resources::Load("Hare"), t->position() + t->forward() * 1.6f, t->rotation());
        hare->GetComponent<StatusC>()->maxHealth = 500;
        hare->GetComponent<StatusC>()->health = 500;
        // It stands still for the test.
        Destroy(hare->GetComponent<Quorl::Example::SimpleAI>());
        // Nor does it bolt from the wolf beside it (disabled at once: it would act this frame).
        hare->GetComponent<PreyAI>()->SetEnabled(false);
        Frames(3);
        return hare->GetComponent<StatusC>();
    }
    void Bite() {
        Input::SetKey(KeyCode::J, true);
        Frames(1);
        Input::SetKey(KeyCode::J, false);
        Frames(20);
    }
    GamePlay* game = nullptr;
    animal::AnimalController* controller = nullptr;
};

TEST_F(AnimalControllerTest, ABiteDealsTheUpgradedDamagePlusEightyDuringTheFireAttack) {
    StatusC* hare = HareInFront();
    EXPECT_EQ(controller->attackDamage, 20 + 2 * 5) << "from the player record's maxDamage";
    int before = hare->health;
    Bite();
    EXPECT_EQ(hare->health, before - 30);
    Frames(60);
    game->Fire = true;
    before = hare->health;
    Bite();
    EXPECT_EQ(hare->health, before - 30 - 80);
    EXPECT_EQ(game->AttackSound->playCount(), 2);
}

TEST_F(AnimalControllerTest, TheGamepadTriggerAndLeftCtrlBiteToo) {
    StatusC* hare = HareInFront();
    int before = hare->health;
    Input::SetGamepadAxes({0, 0}, {0, 0}, 1.0f);
    Frames(1);
    Input::SetGamepadAxes({0, 0}, {0, 0}, 0.0f);
    Frames(60);
    EXPECT_EQ(hare->health, before - 30);
    before = hare->health;
    Input::SetKey(KeyCode::LeftControl, true);
    Frames(1);
    Input::SetKey(KeyCode::LeftControl, false);
    Frames(20);
    EXPECT_EQ(hare->health, before - 30);
}

TEST_F(AnimalControllerTest, TheStickWalksAndShiftRuns) {
    struct Case {
        bool run;
        float least;
    } cases[] = {{false, 4.0f}, {true, 8.0f}};
    for (const Case& c : cases) {
        Vector3 from = game->player->transform()->position();
        Input::SetGamepadAxes({0, 1}, {0, 0}, 0);
        Input::SetKey(KeyCode::LeftShift, c.run);
        Frames(60);
        Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
        Input::SetKey(KeyCode::LeftShift, false);
        Vector3 moved = game->player->transform()->position() - from;
        moved.y = 0;
        EXPECT_GT(glm::length(moved), c.least) << (c.run ? "run" : "walk");
        Frames(10);
    }
}

// A bought skill adds its damagePercent to the bite and then cools down for its coolDownTime; a
// locked one does nothing, as a key or as a button.
TEST_F(AnimalControllerTest, ASkillAddsItsDamageAndCoolsDown) {
    StatusC* hare = HareInFront();
    auto* skills = game->player->GetComponent<HuntSkills>();
    ASSERT_TRUE(skills) << "the mission gives the player its bought skills";
    ASSERT_EQ(skills->skills.size(), 4u);
    EXPECT_FALSE(skills->Use(2)) << "locked";
    auto* buttons = game->hud->GetComponent<HuntHud>();
    ASSERT_TRUE(buttons);
    Frames(1);
    EXPECT_EQ(buttons->skillLabels[2]->text, "LOCKED");
    EXPECT_FALSE(buttons->skillButtons[2]->interactable);
    skills->skills[2].unlock = true; // 35 percent, 12 seconds
    Frames(1);
    EXPECT_EQ(buttons->skillLabels[2]->text, "3: +35%");
    int before = hare->health;
    Input::SetKey(KeyCode::Alpha3, true);
    Frames(1);
    Input::SetKey(KeyCode::Alpha3, false);
    Frames(20);
    EXPECT_EQ(hare->health, before - (30 + 30 * 35 / 100));
    EXPECT_NEAR(skills->CoolDownLeft(2), 12.0f - 21.0f / 60.0f, 0.05f);
    EXPECT_EQ(buttons->skillLabels[2]->text, "12s") << "the HUD shows the cool-down";
    EXPECT_FALSE(buttons->skillButtons[2]->interactable);
    Frames(60);
    EXPECT_FALSE(skills->Use(2)) << "cooling down";
    Frames(int((12.0f - 80.0f / 60.0f) * 60.0f) + 2);
    EXPECT_EQ(skills->CoolDownLeft(2), 0.0f);
    before = hare->health;
    EXPECT_TRUE(skills->Use(2));
    Frames(20);
    EXPECT_EQ(hare->health, before - 40);
}

// One tap of the on-screen FIRE button is one fire attack, and its flame, fireball and blast are
// all gone once it has ended.
TEST_F(AnimalControllerTest, OneTapIsOneFireAttackWhoseEffectsEndWithIt) {
    game->CloseDailoge();
    Frames(2);
    auto* ring = game->player->GetComponent<RingScript>();
    ASSERT_TRUE(ring);
    GameObject* fire = FindByPath("MObileCanvas/btnFire", false);
    ASSERT_TRUE(fire);
    Debug::Mark();
    ASSERT_TRUE(ui::Click(fire->GetComponent<Button>()).ok);
    Frames(30);
    EXPECT_TRUE(controller->isFiring());
    EXPECT_TRUE(ring->Fireworks->activeSelf() || ring->FireAttack->activeSelf());
    auto flames = [&] {
        int n = 0;
        for (ParticleSystem* p : game->player->GetComponentsInChildren<ParticleSystem>())
            if (p->isVisible() && p->gameObject()->name != "RunDust") n += p->particleCount();
        return n;
    };
    EXPECT_GT(flames(), 0) << "the flames burn while the attack lasts";
    Frames(60 * 4);
    int attacks = 0;
    for (const std::string& line : Debug::LinesSinceMark())
        attacks += line.find("iss its Called") != std::string::npos;
    EXPECT_EQ(attacks, 1);
    EXPECT_FALSE(controller->isFiring());
    EXPECT_FALSE(ring->FireAttack->activeSelf());
    EXPECT_FALSE(ring->FireBall->activeSelf());
    EXPECT_FALSE(ring->Fireworks->activeSelf()) << "the blast ends with the attack";
    EXPECT_EQ(flames(), 0) << "and so does every flame, ember and spark";
}

} // namespace
