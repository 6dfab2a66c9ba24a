// The animator's state machine: parameters drive transitions, triggers fire once, the base layer
// reports the clip it plays, and the clips pose the model.
#include "engine/anim/Animator.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// A clip that puts every bone of the model at x = `mark`, so tests can see which clip posed it.
AnimationClip* Marker(const std::string& name, float length, float mark, WrapMode wrap = WrapMode::Loop) {
    // Only direct children are posed, and their y is kept. Time plays no part, so a blend of two
    // clips shows up as an x between their marks.
    return AnimationClip::Register(name, length, wrap, [mark](GameObject& model, float) {
        std::vector<Transform*> bones;
        for (int i = 0; i < model.transform()->childCount(); ++i)
            bones.push_back(model.transform()->GetChild(i));
        for (Transform* b : bones)
            b->SetLocalPosition(Vector3(mark, b->localPosition().y, 0));
    });
}

// The state graph shared by the tests: Idle and Walk swap on a bool, Walk fades to Run on a float,
// a trigger reaches Attack from any state, and Attack goes back to Idle when its clip is over.
class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Move", AnimatorParameterType::Bool);
        c->AddParameter("Attack", AnimatorParameterType::Trigger);
        c->AddParameter("Speed", AnimatorParameterType::Float);
        idle = c->AddState("Idle", Marker("test idle", 2.0f, 1.0f));
        walk = c->AddState("Walk", Marker("test walk", 1.2f, 2.0f));
        attack = c->AddState("Attack", Marker("test attack", 0.8f, 3.0f, WrapMode::ClampForever));
        run = c->AddState("Run", Marker("test run", 0.6f, 4.0f));
        // A duration of 0 switches with no fade, so tests can expect the new state after a single
        // frame. Only the change from Walk to Run blends, over 0.2 s.
        c->AddTransition(idle, walk, {{AnimatorConditionMode::If, "Move"}}).duration = 0.0f;
        c->AddTransition(walk, idle, {{AnimatorConditionMode::IfNot, "Move"}}).duration = 0.0f;
        c->AddTransition(walk, run, {{AnimatorConditionMode::Greater, "Speed", 5.0f}}).duration = 0.2f;
        c->AddTransition(AnimatorTransition::kAnyState, attack, {{AnimatorConditionMode::If, "Attack"}})
            .duration = 0.0f;
        // This transition has no condition and depends on exit time alone. Exit time counts in
        // clip lengths, so 1.0 means the end of the 0.8 s attack.
        auto& back = c->AddTransition(attack, idle);
        back.hasExitTime = true;
        back.exitTime = 1.0f;
        back.duration = 0.0f;
        controller = c;
        model = GameObject::Create("Model");
        bone = GameObject::Create("Bone", model->transform())->transform();
        animator = model->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::string Current() { return animator->GetCurrentAnimatorStateInfo(0).name; }
    std::shared_ptr<AnimatorController> controller;
    GameObject* model = nullptr;
    Transform* bone = nullptr;
    Animator* animator = nullptr;
    // The values AddState returned, which AddTransition takes as its end points.
    int idle = 0, walk = 0, attack = 0, run = 0;
};

TEST_F(AnimatorTest, BoolAndFloatParametersMoveBetweenStatesAndTheClipPosesTheModel) {
    Frames(1);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_EQ(bone->localPosition().x, 1.0f);
    animator->SetBool("Move", true);
    Frames(1);
    EXPECT_EQ(Current(), "Walk");
    // The pose is read one frame after the switch, so the check does not depend on whether the
    // switching frame already samples the new clip.
    Frames(1);
    EXPECT_EQ(bone->localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0).clip->length(), 1.2f);

    animator->SetFloat("Speed", 5.0f); // not greater than 5
    Frames(2);
    EXPECT_EQ(Current(), "Walk");
    animator->SetFloat("Speed", 6.0f);
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Run");
    // Three more frames add 0.05 s, well inside the 0.2 s fade, so both clips still have weight.
    // The 12 frames further down bring the total since the fade began past 0.25 s.
    Frames(3);
    float x = bone->localPosition().x; // between the walk (2) and run (4) poses
    EXPECT_GT(x, 2.0f);
    EXPECT_LT(x, 4.0f);
    Frames(12); // past the 0.2 s fade
    EXPECT_EQ(Current(), "Run");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(bone->localPosition().x, 4.0f);
}

TEST_F(AnimatorTest, TriggerFiresOnceAndExitTimeReturnsToIdle) {
    Frames(1);
    // Attack is entered through the any-state transition, here from Idle. GetBool also reads
    // triggers, which is how the test sees that the transition has reset this one.
    animator->SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(Current(), "Attack");
    EXPECT_FALSE(animator->GetBool("Attack")); // consumed by the transition
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.length, 0.8f);
    // The clip was registered as ClampForever, so it holds its end instead of looping, and the
    // exit time can take the state back to Idle.
    EXPECT_FALSE(info.loop);
    Frames(30); // 0.5 s: still attacking
    EXPECT_EQ(Current(), "Attack");
    // Together with the 30 frames before, this makes 1 s since the attack began.
    Frames(30); // past 0.8 s
    EXPECT_EQ(Current(), "Idle");
    // A trigger still set would send Idle straight back to Attack within these frames, because
    // that transition applies from any state.
    Frames(5);
    EXPECT_EQ(Current(), "Idle"); // the trigger did not stay set
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndReportsTheNewClipLength) {
    // No frame is stepped in this test: the state and its clip must be readable as soon as Play
    // returns.
    animator->Play("Attack");
    EXPECT_EQ(Current(), "Attack");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorClipInfo(0).at(0).clip->length(), 0.8f);
    // An unknown state name leaves the current state as it was and logs a warning instead of
    // failing.
    animator->Play("Nowhere");
    EXPECT_EQ(Current(), "Attack");
    EXPECT_TRUE(Logged("warning", "no state \"Nowhere\""));
}

TEST_F(AnimatorTest, UnknownParametersWarnAndReadAsZero) {
    // Setting an undeclared parameter does not create it, so the later read gives false although
    // true was written.
    animator->SetBool("stun", true);
    EXPECT_FALSE(animator->GetBool("stun"));
    EXPECT_TRUE(Logged("warning", "\"stun\" does not exist"));
    EXPECT_FALSE(animator->HasParameter("stun"));
    EXPECT_TRUE(animator->HasParameter("Move"));
}

} // namespace
} // namespace engine::test
