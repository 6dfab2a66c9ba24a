// The player's animal in the shipped scene: a bite lands through the attack zone on an "Enemy" in
// front, with the extra 80 while the fire attack is on; movement follows the stick.
#include "packages/animal/AnimalController.h"
#include "combat/StatusC.h"
#include "content/Content.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "levels/GamePlay.h"
#include "tests/GameFixture.h"
#include "world/PreyAI.h"
#include "world/SimpleAI.h"

using namespace engine;

namespace {

// Steers the player's animal in the gameplay scene by simulated input and reads the outcome from a
// hare's health or the player's position. SetUp goes through the main menu scene first and leaves
// game and controller ready for the tests. HareInFront supplies a target that stays put, and Bite
// taps the key and waits for the strike to land. Input is held state, so a press lasts until the
// test releases it.
class AnimalControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(Application::SetDataFolder(data.path(), &error)) << error;
        engine->LoadSceneNow(content::kMainMenuScene);
        Frames(5);
        engine->LoadSceneNow(content::kGameplayScene);
        Frames(2);
        game = GamePlay::Registered();
        ASSERT_TRUE(game && game->player);
        controller = game->player->GetComponent<animal::AnimalController>();
        ASSERT_TRUE(controller);
    }
    StatusC* HareInFront() {
        Transform* t = game->player->transform();
        // 1.6 units along the player's own forward axis keeps the hare within reach of the bite
        // whichever way the player faces.
        GameObject* hare =
            Instantiate(Resources::Load("Hare"), t->position() + t->forward() * 1.6f, t->rotation());
        // 500 outlasts the bites of a test: 30 and then 110 leave 360, so no death gets in the
        // way.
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
    // Keeps the bites apart so that the second is an attack of its own, which the sound count of 2
    // confirms.
    Frames(60);
    game->Fire = true;
    before = hare->health;
    // With the flag on, the bite takes 30 + 80 = 110.
    Bite();
    EXPECT_EQ(hare->health, before - 30 - 80);
    EXPECT_EQ(game->AttackSound->playCount(), 2);
}

TEST_F(AnimalControllerTest, TheGamepadTriggerAndLeftCtrlBiteToo) {
    StatusC* hare = HareInFront();
    int before = hare->health;
    // The third value is the trigger, pulled for one frame and then let go, so that one bite
    // follows.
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
        // Only ground distance counts, so a slope or a drop cannot help reach the limit.
        moved.y = 0;
        EXPECT_GT(glm::length(moved), c.least) << (c.run ? "run" : "walk");
        // Lets the animal settle, so that the walk does not carry over into the run's starting
        // position.
        Frames(10);
    }
}

} // namespace
