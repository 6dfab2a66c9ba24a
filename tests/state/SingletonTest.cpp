/*
 * Checks that a Singleton type keeps one live instance: the first one stays, a later one destroys
 * its own object, and Instance() makes one when none exists. The tests tell copies apart by
 * TestManager's value: 1 is the first a scene builds, 2 a second beside it, 0 one made by
 * Instance(). Destruction is delayed, so several tests step a frame before they look.
 */
#include "state/Singleton.h"

#include "engine/runtime/Objects.h"
#include "engine/runtime/SceneManager.h"
#include "state/ScreenManager.h"
#include "tests/GameFixture.h"

using namespace engine;

namespace {

class TestManager final : public Singleton<TestManager> {
    KES_COMPONENT(TestManager, Singleton<TestManager>)
public:
    void Awake() override {
        Singleton<TestManager>::Awake();
        ++ownAwakeSteps; // runs even for a duplicate: its destruction waits for the end of the frame
    }
    int value = 0;
    static inline int ownAwakeSteps = 0;
};

class SingletonTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The counter is static and outlives each test's objects, so it has to start from zero
        // again.
        TestManager::ownAwakeSteps = 0;
    }
    // A scene with `count` manager objects; the first has `dontDestroy` as given.
    void RegisterManagers(const std::string& scene, int count, bool dontDestroy) {
        // Everything is captured by copy because the function runs at each load of the scene, long
        // after this method has returned.
        engine->RegisterScene(
            {scene, -1, nullptr, [=](Scene&, std::any&) {
                 for (int i = 0; i < count; ++i) {
                     auto* m = GameObject::Create("Manager" + std::to_string(i))->AddComponent<TestManager>();
                     m->value = i + 1;
                     m->dontDestroy = dontDestroy && i == 0;
                 }
             }});
    }
};

TEST_F(SingletonTest, SecondInstanceDestroysItsOwnObjectBeforeItStarts) {
    RegisterManagers("Two", 2, false);
    engine->LoadSceneNow("Two");
    EXPECT_EQ(TestManager::ownAwakeSteps, 2); // the duplicate's own creation step still ran once
    ASSERT_NE(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::Instance()->value, 1);
    // The duplicate is already gone though no frame was stepped: LoadSceneNow finishes pending
    // destruction itself.
    EXPECT_EQ(GameObject::Find("Manager1"), nullptr);
    EXPECT_EQ(engine->activeScene().objectCount(), 1u);
}

TEST_F(SingletonTest, DuplicateCreatedDuringAFrameIsGoneAtItsEnd) {
    RegisterManagers("One", 1, false);
    engine->LoadSceneNow("One");
    Ref<TestManager> late = GameObject::Create("Late")->AddComponent<TestManager>();
    EXPECT_TRUE(late) << "still there for the rest of the frame";
    // Outside a scene load the duplicate stays until a frame ends, so code in the same frame can
    // still reach it.
    Frames(1);
    EXPECT_FALSE(late);
    EXPECT_EQ(TestManager::Instance()->value, 1);
}

TEST_F(SingletonTest, InstanceFindsAnUnregisteredOneOrCreatesABareOne) {
    // No scene holds a manager: a new object named after the type carries a bare one.
    TestManager* created = TestManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "TestManager");
    EXPECT_EQ(created->value, 0);
    EXPECT_EQ(TestManager::Instance(), created);
    Destroy(created->gameObject());
    // The bare one has to be gone first, so that the value 1 below can come only from the scene's
    // own manager.
    Frames(1);
    RegisterManagers("One", 1, false);
    engine->LoadSceneNow("One");
    EXPECT_EQ(TestManager::Instance()->value, 1);
}

TEST_F(SingletonTest, DontDestroySurvivesLoadsAndWinsOverTheReloadedCopy) {
    RegisterManagers("Menu", 1, true);
    // A scene with no manager of its own, so whatever Instance() returns there must have survived
    // from "Menu".
    RegisterManagers("Other", 0, false);
    engine->LoadSceneNow("Menu");
    TestManager* first = TestManager::Instance();
    // Marks the surviving object: a reloaded copy would carry 1, so 42 at the end shows that the
    // first one was kept with its state.
    first->value = 42;
    SceneManager::LoadScene("Other");
    Frames(1);
    EXPECT_EQ(TestManager::Instance(), first);
    SceneManager::LoadScene("Menu"); // brings a second copy, which must not replace the first
    Frames(2);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<TestManager>().size(), 1u);
    EXPECT_EQ(first->value, 42);
}

TEST_F(SingletonTest, ScreenManagerStartsOnTheSplashScreen) {
    auto* sm = GameObject::Create("Holder")->AddComponent<ScreenManager>();
    EXPECT_EQ(sm->screens, Screens::Splash);
    EXPECT_EQ(ScreenManager::Instance(), sm);
}

} // namespace
