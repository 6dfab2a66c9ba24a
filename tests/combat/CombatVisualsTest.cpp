// The player's GUI bars, a creature's easing bar, and the one-time animation and camera tweaks.
#include "combat/EnemyHealth.h"
#include "combat/HealthBarC.h"
#include "combat/SetAnimationSpeedC.h"
#include "combat/ShakeCameraC.h"
#include "combat/UpperBodyAnimationMixC.h"
#include "engine/anim/Animation.h"
#include "engine/camera/FollowCamera.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "tests/combat/CombatFixture.h"

using namespace engine;

namespace {

using CombatVisualsTest = CombatFixture;

// Returns the first command that uses the string as its texture, or the first label with that
// text, and null if there is neither. The result points into the command list, so read it before
// the next GUI::BeginFrame.
const GUICommand* Drawn(const std::string& textureOrText) {
    for (const GUICommand& c : GUI::commands())
        if (c.texture == textureOrText || (c.kind == GUICommand::Kind::Label && c.text == textureOrText))
            return &c;
    return nullptr;
}

// With 75 of 100 health the bar is 120 wide, three quarters of the 160 its label spans. No mana
// still gives a command, of width 0, so an empty bar is found by Drawn rather than missing.
TEST_F(CombatVisualsTest, TheBarsSpanTheirPercentAndShowTheNumbers) {
    StatusC* player = Character("Hero", "Player");
    player->health = 75;
    player->mana = 0;
    player->exp = 50;
    player->level = 7;
    GameObject* hud = GameObject::Create("Bars");
    auto* bars = hud->AddComponent<HealthBarC>();
    bars->maxHpBar = "frame";
    bars->hpBar = "hp";
    bars->mpBar = "mp";
    bars->expBar = "xp";
    Frames(1);
    // OnGUI is called by hand after a new GUI frame begins, so the commands looked at below come
    // from this one call.
    GUI::BeginFrame();
    bars->OnGUI();
    struct Case {
        const char* what;
        Rect rect;
    } cases[] = {
        {"frame", {20, 20, 310, 115}}, {"hp", {152, 48, 120, 19}}, {"mp", {152, 71, 0, 19}},
        {"xp", {152, 94, 80, 8}},      {"7", {24, 86, 50, 50}},    {"75/100", {152, 48, 160, 19}},
        {"0/100", {152, 71, 160, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GUICommand* cmd = Drawn(c.what);
        // Stops the test here, since the next lines read through the pointer.
        ASSERT_TRUE(cmd);
        EXPECT_FLOAT_EQ(cmd->rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(cmd->rect.y, c.rect.y);
        EXPECT_NEAR(cmd->rect.width, c.rect.width, 1e-3f);
        EXPECT_FLOAT_EQ(cmd->rect.height, c.rect.height);
    }

    // No player: nothing at all.
    Destroy(player->gameObject());
    Frames(1);
    GUI::BeginFrame();
    // A newly added component has had no frame in which it could have found the old player.
    hud->AddComponent<HealthBarC>()->OnGUI();
    EXPECT_TRUE(GUI::commands().empty());
}

TEST_F(CombatVisualsTest, TheEnemyBarEasesTowardTheHealthFraction) {
    StatusC* monster = Character("Monster", "Enemy");
    // All three values are set together so the fraction starts at exactly 200/200.
    monster->maxHealth = monster->totalMaxHealth = monster->health = 200;
    GameObject* bar = GameObject::Create("Bar", monster->transform());
    auto* image = bar->AddComponent<Image>();
    image->type = Image::Type::Filled;
    bar->AddComponent<EnemyHealth>()->healthBar = image;
    // Lets the bar settle at full first, because the expected values below start from 1.0.
    Frames(30);
    EXPECT_NEAR(image->fillAmount(), 1.0f, 1e-4f);
    // Health drops from 200 to 100, so the bar's target becomes 0.5.
    monster->OnDamage(100, 0);
    Frames(1);
    // Each frame closes (frame time x 5) of the gap to half: the designed rate, which half or twice
    // the rate misses by far more than the tolerance (0.979 or 0.917 after the first frame).
    const float step = Time::deltaTime() * 5.0f;
    // At 60 frames a second the step is 5/60, about 0.083, so the first frame ends near 0.958.
    float expected = 1.0f - 0.5f * step;
    EXPECT_NEAR(image->fillAmount(), expected, 1e-4f) << "a step toward half, not a jump";
    // Repeats the easing by hand, one frame at a time. After these ten frames the remaining gap is
    // 0.5 x (11/12)^11, about 0.19, so the bar should stand near 0.69.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        expected += (0.5f - expected) * step;
    }
    EXPECT_NEAR(image->fillAmount(), expected, 1e-4f);
    // Two more seconds shrink the gap far below the tolerance, so this checks where the bar ends
    // and not how fast it moves.
    Frames(120);
    EXPECT_NEAR(image->fillAmount(), 0.5f, 0.01f);
}

TEST_F(CombatVisualsTest, OneTimeAnimationAndCameraTweaks) {
    GameObject* model = GameObject::Create("Model");
    auto* legacy = model->AddComponent<Animation>();
    legacy->AddClip(AnimationClip::Find("attack"), "slash");
    legacy->AddClip(AnimationClip::Find("run"), "run");
    GameObject* spine = GameObject::Create("Spine", model->transform());

    StatusC* character = Character();
    character->mainModel = model;
    auto* mix = character->gameObject()->AddComponent<UpperBodyAnimationMixC>();
    mix->upperBody = spine->transform();
    // The gap sits between two real clips to tell stopping from skipping: code that merely skipped
    // empty names would give "run" a mixing transform as well.
    mix->animationFile = {"slash", "", "run"};
    auto* speed = character->gameObject()->AddComponent<SetAnimationSpeedC>();
    speed->model = model;
    // Only "run" is listed, so it alone takes the component's default speed of 1.5, and "slash"
    // shows that unlisted clips keep 1.0.
    speed->animations = {"run"};
    // Left without a model on purpose; it is the source of the "Please assign the model" line
    // expected below.
    auto* unset = GameObject::Create("Unset")->AddComponent<SetAnimationSpeedC>();
    (void)unset;

    GameObject* cam = GameObject::Create("Main Camera");
    // The shaking object is given no reference to the camera, so the tagged camera and its
    // FollowCamera must exist before the first frame runs.
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* follow = cam->AddComponent<FollowCamera>();
    GameObject::Create("Shake")->AddComponent<ShakeCameraC>();
    Frames(1);

    EXPECT_EQ(legacy->GetState("slash")->mixingTransforms().size(), 1u);
    EXPECT_TRUE(legacy->GetState("run")->mixingTransforms().empty()) << "the list stops at the empty entry";
    EXPECT_FLOAT_EQ(legacy->GetState("run")->speed, 1.5f);
    EXPECT_FLOAT_EQ(legacy->GetState("slash")->speed, 1.0f);
    EXPECT_TRUE(Logged("info", "Please assign the model"));
    EXPECT_TRUE(follow->isShaking());
}

} // namespace
