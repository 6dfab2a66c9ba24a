// Far and unseen models are posed less often, on frames of their own, while their animation
// state runs on exactly as a near model's does.
#include "engine/anim/AnimationLod.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

TEST(AnimationLod, PeriodByDistanceAndView) {
    struct Case {
        float distance;
        bool inView;
        int period;
    } cases[] = {
        {0.0f, true, 1},  {40.0f, true, 1},  {40.0f, false, 1}, {41.0f, true, 2},  {80.0f, true, 2},
        {81.0f, true, 4}, {160.0f, true, 4}, {161.0f, true, 8}, {41.0f, false, 8}, {500.0f, false, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnimationLod::Period(c.distance, c.inView), c.period)
            << c.distance << (c.inView ? " seen" : " unseen");
}

class AnimationLodTest : public EngineTest {
protected:
    // A model whose one clip counts the times it posed the model.
    Animator* Model(const char* name, const Vector3& at, int& poses) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Walk",
                             AnimationClip::Register(std::string("lod test ") + name, 1.0f, WrapMode::Loop,
                                                     [&poses](GameObject&, float) { ++poses; }));
        GameObject* model = GameObject::Create(name);
        GameObject::Create("Bone", model->transform());
        model->transform()->SetPosition(at);
        Animator* animator = model->AddComponent<Animator>();
        animator->SetController(controller);
        return animator;
    }
};

TEST_F(AnimationLodTest, FarAndUnseenModelsArePosedLessOftenAndKeepTheirTime) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>(); // at the origin, looking along +z
    int nearPoses = 0, farPoses = 0, behindPoses = 0;
    Animator* nearModel = Model("near", Vector3(0, 0, 10), nearPoses);
    Animator* farModel = Model("far", Vector3(0, 0, 300), farPoses);
    Model("behind", Vector3(0, 0, -60), behindPoses);
    Frames(1); // starts
    nearPoses = farPoses = behindPoses = 0;
    Frames(64);
    EXPECT_EQ(nearPoses, 64);
    EXPECT_EQ(farPoses, 8);
    EXPECT_EQ(behindPoses, 8);
    EXPECT_FLOAT_EQ(farModel->GetCurrentAnimatorStateInfo(0).normalizedTime,
                    nearModel->GetCurrentAnimatorStateInfo(0).normalizedTime);

    // Come near, and it is posed on every frame again.
    farModel->transform()->SetPosition(Vector3(0, 0, 20));
    farPoses = 0;
    Frames(5);
    EXPECT_EQ(farPoses, 5);
}

TEST_F(AnimationLodTest, WithoutACameraEveryModelIsPosedEveryFrame) {
    int poses = 0;
    Model("alone", Vector3(0, 0, 1000), poses);
    Frames(1);
    poses = 0;
    Frames(10);
    EXPECT_EQ(poses, 10);
}

} // namespace
} // namespace engine::test
