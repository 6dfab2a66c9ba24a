// Handles and destruction: Refs go null once their object is gone, never resolve to a slot's new
// tenant, and Destroy waits for the end of the frame (or a delay in scaled time).
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Destroys its target in Update and looks at it again later in the same frame.
class Killer : public Behaviour {
    KES_COMPONENT(Killer, Behaviour)
public:
    Ref<GameObject> target;
    bool aliveInLateUpdate = false;
    bool foundInLateUpdate = false;
    // Asks for destruction in the first frame. Once the target is gone its Ref reads as null, so
    // later frames do nothing.
    void Update() override {
        if (target) Destroy(target.get());
    }
    void LateUpdate() override {
        // Overwritten in each frame, so a test must read it after exactly one. After a second
        // frame it would be false, the target being gone by then.
        aliveInLateUpdate = bool(target);
        foundInLateUpdate = target && target->GetComponent<Recorder>() != nullptr;
    }
};

class EngineObjects : public EngineTest {};

TEST_F(EngineObjects, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("Victim");
    victim->AddComponent<Recorder>();
    auto* killer = GameObject::Create("Killer")->AddComponent<Killer>();
    killer->target = victim;
    Ref<GameObject> ref = victim;

    Frames(1);
    EXPECT_TRUE(killer->aliveInLateUpdate);
    EXPECT_TRUE(killer->foundInLateUpdate);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(ref.IsUnset()) << "a destroyed reference is not the same as one never set";
    EXPECT_EQ(CountOf("Victim.OnDestroy"), 1u);
}

TEST_F(EngineObjects, DestroyingAParentDestroysItsDescendants) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", child->transform());
    GameObject* bystander = GameObject::Create("Bystander");
    auto* component = grandchild->AddComponent<Recorder>();
    // Refs are used because the raw pointers dangle after the destruction, while a Ref can still
    // be asked and answers null.
    Ref<GameObject> refs[] = {root, child, grandchild};
    Ref<Recorder> componentRef = component;
    Ref<Transform> transformRef = child->transform();

    Destroy(root);
    Frames(1);
    for (auto& r : refs)
        EXPECT_EQ(r.get(), nullptr);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_EQ(transformRef.get(), nullptr);
    // Comparing the whole list shows both that the bystander survived and that no destroyed
    // descendant is still listed in the scene.
    EXPECT_EQ(SceneManager::GetActiveScene().objects(), std::vector<GameObject*>{bystander});
}

TEST_F(EngineObjects, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Frames(1);
    Destroy(r);
    // The request alone changes nothing: the component can still be found until the frame ends.
    EXPECT_EQ(go->GetComponent<Recorder>(), r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(CountOf("A.OnDestroy"), 1u);
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), go);
}

TEST_F(EngineObjects, DestroyingATransformIsRefused) {
    GameObject* go = GameObject::Create("A");
    Destroy(go->transform());
    Frames(1);
    EXPECT_TRUE(Logged("error", "Transform"));
    ASSERT_EQ(GameObject::Find("A"), go);
    EXPECT_EQ(go->transform()->gameObject(), go);
}

// A second Transform is a programming error: debug builds stop on it; elsewhere AddComponent
// answers null and the object keeps its one Transform.
TEST_F(EngineObjects, ASecondTransformIsRefusedWithNull) {
    // The threadsafe style starts the test binary afresh for the death check, instead of
    // continuing in a plain fork of this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject* go = GameObject::Create("A");
    Transform* first = go->transform();
    // Starts out non-null, so that a null found later must have come from AddComponent.
    Transform* second = first;
    // With NDEBUG the statement simply runs here and sets second. Otherwise it runs in a child
    // process that must die with this message, and second in this process keeps its old value.
    EXPECT_DEBUG_DEATH(second = go->AddComponent<Transform>(), "already has a Transform");
#ifdef NDEBUG
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(Logged("error", "A already has a Transform"));
#else
    (void)second; // only the release build gets an answer to check
#endif
    EXPECT_EQ(go->transform(), first);
    EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
}

struct DelayCase {
    float timeScale;
    int framesUntilGone; // -1: still there after 40 frames
};

TEST_F(EngineObjects, DestroyWithADelayCountsScaledTime) {
    // The delay is 0.5 and a tick is 0.125. At scale 1 that takes 4 ticks; at 0.5 each tick counts
    // 0.0625, so 8; at 2 each counts 0.25, so 2; at 0 scaled time stands still and the object
    // stays.
    const DelayCase cases[] = {{1.0f, 4}, {0.5f, 8}, {2.0f, 2}, {0.0f, -1}};
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.timeScale);
        Time::SetTimeScale(c.timeScale);
        Ref<GameObject> go = GameObject::Create("Timed");
        Destroy(go.get(), 0.5f);
        int frames = 0;
        // The limit of 40 ends the loop for the case where scaled time does not move.
        while (go && frames < 40) {
            engine().Tick(0.125);
            ++frames;
        }
        EXPECT_EQ(go ? -1 : frames, c.framesUntilGone);
        // Clears away the object that outlived the loop. Without a delay, destruction does not
        // depend on scaled time, and the tick below carries it out.
        if (go) Destroy(go.get());
        engine().Tick(0.125);
    }
}

TEST_F(EngineObjects, DestroyWithADelayOfWholeFramesIsOnTime) {
    for (int rate : {60, 50}) {
        SCOPED_TRACE(rate);
        // Neither 1/60 nor 1/50 is exact in binary, so a long run first lets rounding errors build
        // up in the clock. The delay must still end on the exact frame.
        Frames(1001, 1.0 / rate);
        Ref<GameObject> go = GameObject::Create("Timed");
        Destroy(go.get(), 0.5f);
        // At 60 frames a second the object must survive 29 frames and go in the 30th; at 50 it
        // survives 24 and goes in the 25th.
        Frames(rate / 2 - 1, 1.0 / rate);
        EXPECT_NE(go.get(), nullptr);
        Frames(1, 1.0 / rate);
        EXPECT_EQ(go.get(), nullptr);
    }
}

TEST_F(EngineObjects, HandleNeverResolvesToTheNextTenantOfItsSlot) {
    auto first = std::make_unique<Object>("first");
    Ref<Object> stale = first.get();
    const Handle old = stale.handle();
    first.reset();
    // The freed slot is handed out again; the old handle must not see the newcomer.
    std::vector<std::unique_ptr<Object>> later;
    bool reused = false;
    // The newcomers stay alive in the vector, so each takes another slot, until one has the index
    // of the destroyed object.
    for (int i = 0; i < 8 && !reused; ++i) {
        later.push_back(std::make_unique<Object>("later"));
        reused = later.back()->handle().index == old.index;
    }
    // Without real reuse the checks below would prove nothing, so the test stops here if it did
    // not happen.
    ASSERT_TRUE(reused);
    EXPECT_EQ(stale.get(), nullptr);
    // The index is the same, so the generation is what tells the two objects apart.
    EXPECT_NE(later.back()->handle().generation, old.generation);

    // Same for scene objects destroyed through the engine.
    Ref<GameObject> gone = GameObject::Create("Gone");
    Destroy(gone.get());
    Frames(1);
    for (int i = 0; i < 8; ++i)
        GameObject::Create("New");
    EXPECT_EQ(gone.get(), nullptr);
}

TEST_F(EngineObjects, RefsCompareByTheObjectTheyResolveTo) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> r1 = a, r2 = a, none;
    EXPECT_TRUE(r1 == r2);
    EXPECT_TRUE(r1 == a);
    EXPECT_TRUE(a == r1);
    EXPECT_TRUE(r1 != nullptr);
    // A Ref to the base class compares equal to a pointer of the derived class when both lead to
    // the same object.
    EXPECT_TRUE(Ref<Component>(a->transform()) == a->transform());
    EXPECT_TRUE(none == nullptr);
    EXPECT_TRUE(none.IsUnset());
    Destroy(a);
    Frames(1);
    EXPECT_TRUE(r1 == nullptr);
    EXPECT_TRUE(r1 == none) << "a destroyed reference reads as null";
}

} // namespace
} // namespace engine::test
