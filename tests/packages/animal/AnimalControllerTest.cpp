// The player's animal in the shipped scene: a bite lands through the attack zone on an "Enemy" in
// front, with the extra 80 while the fire attack is on; movement follows the stick.
#include "packages/animal/AnimalController.h"
#include "combat/HitFlash.h"
#include "combat/RingScript.h"
#include "combat/StatusC.h"
#include "content/Content.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiActions.h"
#include "levels/GamePlay.h"
#include "sdk/ads/AdOverlay.h"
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
        // The hunt begins: the mission text no longer covers the world.
        game->CloseDailoge();
        Frames(1);
    }
    // A hare that stands still, `distance` away at `bearing` degrees right of the wolf's facing.
    StatusC* HareAt(float distance, float bearing = 0.0f) {
        Transform* t = game->player->transform();
        const Vector3 dir = Mathf::Euler(Vector3(0, bearing, 0)) * t->forward();
        GameObject* hare =
            Instantiate(Resources::Load("Hare"), t->position() + dir * distance, t->rotation());
        hare->GetComponent<StatusC>()->maxHealth = 500;
        hare->GetComponent<StatusC>()->health = 500;
        // It stands still for the test.
        Destroy(hare->GetComponent<Quorl::Example::SimpleAI>());
        // Nor does it bolt from the wolf beside it (disabled at once: it would act this frame).
        hare->GetComponent<PreyAI>()->SetEnabled(false);
        Frames(3);
        return hare->GetComponent<StatusC>();
    }
    StatusC* HareInFront() { return HareAt(1.6f); }
    float Bearing(StatusC* of) const {
        Vector3 to = of->transform()->position() - game->player->transform()->position();
        return Mathf::DeltaAngle(game->player->transform()->eulerAngles().y,
                                 std::atan2(to.x, to.z) * Mathf::Rad2Deg);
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
    // The flag is set by hand, so this checks only the extra damage and not how the fire attack is
    // started.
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
    // This wait also separates the trigger's bite from the one by key that follows.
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
        // The least ground distance, in units, to be covered in 60 frames. The run must pass twice
        // the walk's limit.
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
        // Height is dropped, so that only travel over the ground is measured.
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
    EXPECT_EQ(buttons->skillLabels[2]->text, "Fire Fury\nLOCKED");
    EXPECT_FALSE(buttons->skillButtons[2]->interactable);
    skills->skills[2].unlock = true; // 35 percent, 12 seconds
    Frames(1);
    EXPECT_EQ(buttons->skillLabels[2]->text, "3 Fire Fury\n+35%") << "the name the skill panel gives it";
    int before = hare->health;
    Input::SetKey(KeyCode::Alpha3, true);
    Frames(1);
    Input::SetKey(KeyCode::Alpha3, false);
    Frames(20);
    EXPECT_EQ(hare->health, before - (30 + 30 * 35 / 100));
    EXPECT_NEAR(skills->CoolDownLeft(2), 12.0f - 21.0f / 60.0f, 0.05f);
    EXPECT_EQ(buttons->skillLabels[2]->text, "Fire Fury\n12s") << "the HUD shows the cool-down";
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
    // The on-screen buttons show once the screen is touched.
    Input::NoteDevice(InputDevice::Touch);
    Frames(1);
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

namespace {

// The lunge's soft aim: the nearest animal inside the cone ahead and within the reach, none outside.
TEST_F(AnimalControllerTest, ABiteLungesAtTheNearestAnimalInsideTheConeAhead) {
    const float reach = controller->biteReach, cone = controller->lungeCone;
    struct Hare {
        float distance, bearing;
    };
    struct Case {
        std::vector<Hare> hares;
        int expected; // index into hares, -1: none
    } cases[] = {
        {{{2.9f, 0.0f}, {2.2f, cone - 15.0f}}, 1},       // the nearer, off to the side but inside
        {{{2.2f, cone + 20.0f}, {2.9f, -10.0f}}, 1},     // the nearer is outside the cone
        {{{reach + 0.5f, 0.0f}}, -1},                    // straight ahead but out of reach
        {{{1.5f, 180.0f}, {2.0f, -(cone + 10.0f)}}, -1}, // behind and beside
    };
    for (const Case& c : cases) {
        std::vector<StatusC*> hares;
        for (const Hare& h : c.hares)
            hares.push_back(HareAt(h.distance, h.bearing));
        GameObject* target = controller->LungeTarget();
        if (c.expected < 0)
            EXPECT_EQ(target, nullptr);
        else
            EXPECT_EQ(target, hares[size_t(c.expected)]->gameObject());
        for (StatusC* h : hares)
            Destroy(h->gameObject());
        Frames(2);
    }

    // The bite turns the wolf to face it, closes in and lands, with its sound and a shake.
    StatusC* hare = HareAt(2.8f, cone - 15.0f);
    auto* follow = GameObject::FindWithTag("MainCamera")->GetComponent<FollowCamera>();
    const int before = hare->health;
    Input::SetKey(KeyCode::J, true);
    Frames(1);
    Input::SetKey(KeyCode::J, false);
    Frames(int(controller->strikeDelay * 60) + 1);
    EXPECT_LT(hare->health, before);
    EXPECT_LT(std::fabs(Bearing(hare)), 8.0f) << "turned to face it";
    Vector3 gap = hare->transform()->position() - game->player->transform()->position();
    gap.y = 0.0f;
    EXPECT_LT(glm::length(gap), controller->lungeStop + 0.3f);
    EXPECT_EQ(controller->hitSound->playCount(), 1);
    EXPECT_TRUE(follow->isShaking());
    EXPECT_TRUE(hare->GetComponent<HitFlash>()->isFlashing()) << "the struck hare flashes";
    EXPECT_EQ(controller->bitesLanded(), 1);

    // With nothing ahead the bite swings at the air: the miss sound, no lunge.
    Destroy(hare->gameObject());
    Frames(60);
    const Vector3 at = game->player->transform()->position();
    Bite();
    EXPECT_EQ(controller->missSound->playCount(), 1);
    EXPECT_EQ(controller->hitSound->playCount(), 1);
    EXPECT_EQ(controller->bites(), 2);
    EXPECT_EQ(controller->bitesLanded(), 1);
    EXPECT_LT(glm::length(game->player->transform()->position() - at), 0.2f);
}

// A bite on a hare that has not noticed the wolf is an ambush: it deals ambushDamage times as much.
TEST_F(AnimalControllerTest, AnAmbushBiteDealsMore) {
    for (bool aware : {false, true}) {
        StatusC* hare = HareInFront();
        auto* prey = hare->GetComponent<PreyAI>();
        prey->noticeStalkRadius = 0.1f;                        // unaware of the wolf standing beside it
        hare->GetComponent<NavMeshAgent>()->SetEnabled(false); // and it stays where it is
        prey->SetEnabled(true);
        if (aware) prey->Alarm();
        Frames(2);
        ASSERT_EQ(prey->HasNoticed(), aware);
        const int before = hare->health;
        Bite();
        EXPECT_EQ(hare->health, before - (aware ? 30 : int(30 * controller->ambushDamage))) << aware;
        EXPECT_TRUE(prey->HasNoticed()) << "a bite is noticed";
        Destroy(hare->gameObject());
        Frames(60);
    }
}

// The stalk button, and a stick tilted a little without it, stalk; keys at full tilt walk.
TEST_F(AnimalControllerTest, StalkingIsHeldOrASmallTilt) {
    using Gait = animal::AnimalController::Gait;
    struct Case {
        const char* what;
        glm::vec2 stick;
        KeyCode key;
        bool stalkButton;
        Gait gait;
        float speed;
    } cases[] = {
        {"button", {0, 1}, KeyCode::None, true, Gait::Stalk, controller->stalkSpeed},
        {"pad button", {0, 1}, KeyCode::JoystickButton5, false, Gait::Stalk, controller->stalkSpeed},
        {"small tilt", {0, 0.3f}, KeyCode::None, false, Gait::Stalk, controller->stalkSpeed * 0.3f / 0.5f},
        {"full tilt", {0, 1}, KeyCode::None, false, Gait::Walk, controller->walkSpeed},
        {"key", {0, 0}, KeyCode::W, false, Gait::Walk, controller->walkSpeed},
        {"key and button", {0, 0}, KeyCode::W, true, Gait::Stalk, controller->stalkSpeed},
    };
    for (const Case& c : cases) {
        Input::SetGamepadAxes(c.stick, {0, 0}, 0);
        if (c.key != KeyCode::None) Input::SetKey(c.key, true);
        Input::SetKey(KeyCode::C, c.stalkButton);
        Frames(30); // past the keys' ramp-up
        EXPECT_EQ(controller->gait(), c.gait) << c.what;
        EXPECT_NEAR(controller->moveSpeed(), c.speed, 0.05f) << c.what;
        Input::ResetAll();
        Frames(5);
    }
}

// Running drains the breath; out of it the wolf walks with Shift held until enough is back, and
// walking and standing fill it again.
TEST_F(AnimalControllerTest, RunningDrainsTheBreathAndRestRefillsIt) {
    using Gait = animal::AnimalController::Gait;
    EXPECT_FLOAT_EQ(controller->breathShare(), 1.0f);
    Input::SetGamepadAxes({0, 1}, {0, 0}, 0);
    Input::SetKey(KeyCode::LeftShift, true);
    Frames(int(controller->stamina * 30));
    EXPECT_EQ(controller->gait(), Gait::Run);
    EXPECT_NEAR(controller->breathShare(), 0.5f, 0.03f);
    Frames(int(controller->stamina * 30) + 5);
    EXPECT_TRUE(controller->isExhausted());
    EXPECT_EQ(controller->gait(), Gait::Walk) << "out of breath, Shift walks";
    Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
    Frames(int(controller->staminaRestart * controller->stamina / controller->staminaRecovery * 60) + 5);
    Input::SetGamepadAxes({0, 1}, {0, 0}, 0);
    Frames(1);
    EXPECT_EQ(controller->gait(), Gait::Run) << "enough breath back to run";
    Input::ResetAll();
    Frames(int(controller->stamina / controller->staminaRecovery * 60) + 5);
    EXPECT_FLOAT_EQ(controller->breathShare(), 1.0f);
}

// While text or a popup covers the world, bite, fire, skills and stalk do nothing.
TEST_F(AnimalControllerTest, PlayActionsWaitWhileTextCoversTheWorld) {
    StatusC* hare = HareInFront();
    const int before = hare->health;
    game->DailogCanvas->SetActive(true);
    Frames(1);
    for (KeyCode k : {KeyCode::J, KeyCode::F, KeyCode::Alpha1})
        Input::SetKey(k, true);
    Input::SetKey(KeyCode::C, true);
    Input::SetGamepadAxes({0, 1}, {0, 0}, 0);
    Frames(30);
    EXPECT_EQ(hare->health, before);
    EXPECT_EQ(controller->bites(), 0);
    EXPECT_FALSE(controller->isFiring());
    EXPECT_EQ(controller->gait(), animal::AnimalController::Gait::Walk) << "stalk held does nothing";
    Input::ResetAll();
    Frames(2);
    game->DailogCanvas->SetActive(false);
    Bite();
    EXPECT_EQ(controller->bites(), 1);

    // The pause popup holds them too, once its interstitial (which takes all input) is closed.
    Frames(60); // past the last bite's interval
    GamePlayUIHandler::Registered()->OnPauseClick();
    Frames(2);
    if (sdk::AdOverlay* ad = sdk::AdOverlay::Current()) ad->OnCloseClick();
    Frames(2);
    ASSERT_EQ(sdk::AdOverlay::Current(), nullptr);
    Bite();
    Input::SetKey(KeyCode::Alpha1, true);
    Frames(2);
    Input::SetKey(KeyCode::Alpha1, false);
    EXPECT_EQ(controller->bites(), 1) << "no bite under the pause popup";
}

} // namespace

namespace {

// The on-screen stick and buttons show after a touch and hide again on keys or a gamepad.
TEST_F(AnimalControllerTest, TheOnScreenControlsShowAfterATouchOnly) {
    GameObject* stick = FindByPath("MObileCanvas/Stick", true);
    ASSERT_TRUE(stick);
    Frames(1);
    EXPECT_FALSE(stick->activeSelf()) << "played with keys so far";
    struct Step {
        const char* what;
        std::function<void()> input;
        bool shown;
    } steps[] = {
        {"touch", [] { Input::NoteDevice(InputDevice::Touch); }, true},
        {"key", [] { Input::SetKey(KeyCode::W, true); }, false},
        {"touch again", [] { Input::NoteDevice(InputDevice::Touch); }, true},
        {"stick",
         [] {
             Input::SetGamepadAxes({1, 0}, {0, 0}, 0);
         },
         false},
    };
    for (const Step& s : steps) {
        s.input();
        Frames(2);
        EXPECT_EQ(stick->activeSelf(), s.shown) << s.what;
        EXPECT_EQ(FindByPath("MObileCanvas/btnAttack", true)->activeSelf(), s.shown) << s.what;
        Input::SetKey(KeyCode::W, false);
        Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
        Frames(1);
    }
}

} // namespace
