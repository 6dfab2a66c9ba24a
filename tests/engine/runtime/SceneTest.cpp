// Scene loading: end-of-frame loads, build indexes, unknown names, objects that survive loads, and
// asynchronous loads with a worker-thread preparation step.
#include "tests/engine/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace engine::test {
namespace {

// Asks for a load in its first Update and records the active scene in that frame's LateUpdate.
class LoadRequester : public Behaviour {
    KES_COMPONENT(LoadRequester, Behaviour)
public:
    // Tests change target and async after AddComponent, which is early enough because they are
    // first read in Update.
    std::string target = "Two";
    bool async = false;
    // Filled in by the first Update of an async request, so a test can read it after one frame.
    std::shared_ptr<AsyncOperation> op;

    void Update() override {
        // Limits the component to one request, however many frames it lives.
        if (requested_) return;
        requested_ = true;
        if (!async) {
            SceneManager::LoadScene(target);
            return;
        }
        op = SceneManager::LoadSceneAsync(target);
    }
    void LateUpdate() override {
        // Written once, in the first LateUpdate, which follows the request in the same frame.
        if (!reported_) Record("LateUpdate in " + SceneManager::GetActiveScene().name());
        reported_ = true;
    }

private:
    bool requested_ = false, reported_ = false;
};

// Moves its own object out of the scene in Awake.
class Persist : public Behaviour {
    KES_COMPONENT(Persist, Behaviour)
public:
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};

class EngineScenes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture uses build indexes 1 to 3 and leaves 0 free, which the index lookups rely
        // on.
        RegisterScene("One", 1, [] { GameObject::Create("Old")->AddComponent<Recorder>(); });
        RegisterScene("Two", 2, [] { GameObject::Create("New")->AddComponent<Recorder>(); });
        // A scene with an expensive preparation step whose result the build receives.
        SceneDefinition big;
        big.name = "Big";
        big.buildIndex = 3;
        // May run on a worker thread, so it touches little shared state: it stores its thread id
        // in an atomic and reads prepareMillis, which tests set before they request the load.
        big.prepare = [this](LoadProgress& progress) -> std::any {
            prepareThread = std::this_thread::get_id();
            progress.Report(0.5f);
            std::this_thread::sleep_for(std::chrono::milliseconds(prepareMillis));
            progress.Report(1.0f);
            // Travels to build inside the std::any, where it is read back as an int.
            return 42;
        };
        big.build = [this](Scene&, std::any& prepared) {
            ++bigBuilds;
            // The pointer form of any_cast gives null on a different type instead of throwing, so
            // a lost result leaves receivedValue at 0 and fails the test's comparison.
            if (auto* v = std::any_cast<int>(&prepared)) receivedValue = *v;
            GameObject::Create("BigObject");
        };
        engine().RegisterScene(std::move(big));
        engine().LoadSceneNow("One");
        // Lets scene One settle, so that the entries of its Recorder can be cleared before the
        // test begins.
        Frames(1);
        CallLog().clear();
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }

    // Written by whichever thread prepares the scene and read by the test's thread.
    std::atomic<std::thread::id> prepareThread{};
    int prepareMillis = 0;
    int bigBuilds = 0;
    int receivedValue = 0;
};

TEST_F(EngineScenes, LoadSceneTakesEffectAtTheEndOfTheFrame) {
    Ref<GameObject> old = GameObject::Find("Old");
    GameObject::Create("Requester")->AddComponent<LoadRequester>();
    // The request is made in this frame's Update, and the scene changes before the call returns.
    Frames(1);
    EXPECT_EQ(Active(), "Two");
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    // Late in the frame of the request the old scene is still there.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"LateUpdate in One", "Old.OnDisable", "Old.OnDestroy",
                                                   "New.Awake", "New.OnEnable"}));
}

TEST_F(EngineScenes, ScenesAreFoundByNameAndBuildIndex) {
    // A negative build index makes a scene reachable by name without counting it: the total stays
    // at the fixture's three.
    RegisterScene("Unlisted", -1, [] {});
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    EXPECT_EQ(SceneManager::NameOfBuildIndex(2), "Two");
    EXPECT_EQ(SceneManager::NameOfBuildIndex(0), "");
    EXPECT_EQ(SceneManager::NameOfBuildIndex(-1), "");
    EXPECT_TRUE(SceneManager::Exists("Unlisted"));
    // Scene names are case-sensitive.
    EXPECT_FALSE(SceneManager::Exists("two"));

    SceneManager::LoadScene(2);
    // LoadScene has only queued the change; a frame must run before it is seen.
    EXPECT_EQ(Active(), "One");
    Frames(1);
    EXPECT_EQ(Active(), "Two");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
}

TEST_F(EngineScenes, UnknownScenesLogAnErrorAndChangeNothing) {
    GameObject* old = GameObject::Find("Old");
    SceneManager::LoadScene("Nowhere");
    SceneManager::LoadScene(9);
    // A failed async request returns a null operation, so callers have to check it before use.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync(-3), nullptr);
    engine().LoadSceneNow("Nowhere");
    Frames(3);
    // One error for each of the five failed requests above, whether by name, by index, async or
    // immediate.
    EXPECT_EQ(LoggedCount("error"), 5u);
    EXPECT_TRUE(Logged("error", "Nowhere"));
    EXPECT_EQ(Active(), "One");
    EXPECT_EQ(GameObject::Find("Old"), old);
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(EngineScenes, ObjectsMarkedToSurviveOutliveLoads) {
    // Marked in its own Awake, marked through a child, and marked by the scene's builder.
    RegisterScene("Home", 4, [] {
        GameObject::Create("Self")->AddComponent<Persist>();
        GameObject* root = GameObject::Create("Root");
        GameObject* child = GameObject::Create("Child", root->transform());
        child->AddComponent<Recorder>();
        // Marking a child takes its root along, so the hierarchy stays whole. The checks below
        // find both in the persistent scene, still linked.
        DontDestroyOnLoad(child);
        GameObject* built = GameObject::Create("Built");
        built->AddComponent<Recorder>();
        DontDestroyOnLoad(built);
        GameObject::Create("Local")->AddComponent<Recorder>();
    });
    SceneManager::LoadScene("Home");
    Frames(1);
    EXPECT_EQ(CountOf("Built.Awake"), 1u) << "an object moved by the builder still wakes";
    EXPECT_EQ(CountOf("Child.Awake"), 1u);
    // Start comes one frame after the load, as Awake did its work when the scene was built.
    Frames(1);
    EXPECT_EQ(CountOf("Built.Start"), 1u);

    // The order matters below: index 1 is Root and index 2 is Child.
    Ref<GameObject> survivors[] = {GameObject::Find("Self"), GameObject::Find("Root"),
                                   GameObject::Find("Child"), GameObject::Find("Built")};
    Ref<GameObject> local = GameObject::Find("Local");
    SceneManager::LoadScene("Two");
    Frames(1);
    // A second load shows that survivors last beyond the first change of scene.
    SceneManager::LoadScene("One");
    Frames(1);
    EXPECT_EQ(Active(), "One");
    EXPECT_EQ(local.get(), nullptr);
    for (auto& s : survivors) {
        ASSERT_NE(s.get(), nullptr);
        EXPECT_EQ(s->scene(), &engine().persistentScene()) << s->name;
    }
    EXPECT_EQ(survivors[2]->transform()->parent(), survivors[1]->transform());
    EXPECT_EQ(CountOf("Child.OnDestroy") + CountOf("Built.OnDestroy"), 0u);
    EXPECT_EQ(CountOf("Local.OnDestroy"), 1u);
}

TEST_F(EngineScenes, HeldBackAsyncLoadStopsAtNinetyPercentAndKeepsTheOldScene) {
    Ref<GameObject> old = GameObject::Find("Old");
    auto op = SceneManager::LoadSceneAsync("Big");
    ASSERT_NE(op, nullptr);
    // Holds the load before its final step: preparation may finish, but the scene is neither built
    // nor shown.
    op->SetAllowSceneActivation(false);
    float last = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_LE(op->progress(), 0.9f);
        // Progress may stand still but must not fall from one frame to the next.
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        EXPECT_FALSE(op->isDone());
    }
    EXPECT_FLOAT_EQ(last, 0.9f);
    EXPECT_EQ(Active(), "One");
    EXPECT_NE(old.get(), nullptr);
    EXPECT_EQ(bigBuilds, 0);

    op->SetAllowSceneActivation(true);
    // One frame is enough from here, because the preparation finished during the twenty before it.
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Active(), "Big");
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(bigBuilds, 1);
    EXPECT_EQ(receivedValue, 42);
    // Even with deterministic loads the preparation of an async load runs off the main thread.
    EXPECT_NE(prepareThread.load(), std::this_thread::get_id());
    EXPECT_NE(GameObject::Find("BigObject"), nullptr);
}

TEST_F(EngineScenes, DeterministicAsyncLoadPreparesInTheNextFrameAndShowsThen) {
    auto* requester = GameObject::Create("Requester")->AddComponent<LoadRequester>();
    requester->async = true;
    requester->target = "Big";
    Frames(1); // the request
    std::shared_ptr<AsyncOperation> op = requester->op;
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->progress(), 0.0f) << "the same progress on the same frame, on any machine";
    // The frame of the request ends with the old scene still active, although the request came
    // early in that frame, in Update.
    EXPECT_EQ(Active(), "One");
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Active(), "Big");
    EXPECT_NE(prepareThread.load(), std::this_thread::get_id());

    // Requested between frames: shown at the end of the next one.
    engine().LoadSceneNow("One");
    // No frame is running here, so the very next frame both prepares and shows the scene.
    op = SceneManager::LoadSceneAsync("Big");
    EXPECT_EQ(op->progress(), 0.0f);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Active(), "Big");
}

TEST_F(EngineScenes, FreeRunningAsyncLoadFinishesWhenTheWorkerDoes) {
    // Frames no longer wait for the worker, so the number of frames until completion depends on
    // real time.
    engine().SetDeterministicLoads(false);
    prepareMillis = 30;
    auto op = SceneManager::LoadSceneAsync("Big");
    float last = 0.0f;
    int frames = 0;
    // The frame limit keeps the test from hanging if the load does not complete.
    while (!op->isDone() && frames < 5000) {
        EXPECT_EQ(Active(), "One");
        Frames(1);
        ++frames;
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        // The frame that completes the load moves progress past 0.9, so the limit applies to the
        // frames before it.
        if (!op->isDone()) {
            EXPECT_LE(op->progress(), 0.9f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GT(frames, 1) << "the worker took 30 ms; frames went on meanwhile";
    EXPECT_EQ(Active(), "Big");
    EXPECT_EQ(receivedValue, 42);
}

TEST_F(EngineScenes, PlainLoadRunsThePreparationOnTheMainThread) {
    std::vector<std::string> loaded;
    // Collects the names of loaded scenes, to show that one load reports exactly once.
    SceneManager::sceneLoaded().Subscribe("test", [&](Scene* s) { loaded.push_back(s->name()); });
    SceneManager::LoadScene("Big");
    Frames(1);
    EXPECT_EQ(Active(), "Big");
    EXPECT_EQ(receivedValue, 42);
    // Unlike an async load, a plain one prepares in the calling frame's own thread, so a slow
    // preparation holds that frame up.
    EXPECT_EQ(prepareThread.load(), std::this_thread::get_id());
    EXPECT_EQ(loaded, std::vector<std::string>{"Big"});
}

TEST_F(EngineScenes, ANewerAsyncLoadReplacesAPendingOne) {
    auto first = SceneManager::LoadSceneAsync("Big");
    // Held back so that it is still pending when the second request arrives.
    first->SetAllowSceneActivation(false);
    Frames(2);
    auto second = SceneManager::LoadSceneAsync("Two");
    Frames(2);
    EXPECT_EQ(Active(), "Two");
    EXPECT_TRUE(second->isDone());
    // A replaced operation does not report done, and its scene is not built, so code waiting on
    // isDone of the first handle would go on waiting.
    EXPECT_FALSE(first->isDone());
    EXPECT_EQ(bigBuilds, 0);
}

} // namespace
} // namespace engine::test
