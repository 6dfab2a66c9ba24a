// Order of the lifecycle calls: Awake, OnEnable, Start, Update, OnDisable, OnDestroy, OnApplicationQuit.
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Reads in Start what another object set up in Awake.
class Reader : public Behaviour {
    KES_COMPONENT(Reader, Behaviour)
public:
    // Stays false if Start never runs, if no Provider is found, or if the Provider has not woken
    // yet.
    bool sawReady = false;
    void Start() override;
};

class Provider : public Behaviour {
    KES_COMPONENT(Provider, Behaviour)
public:
    bool ready = false;
    void Awake() override { ready = true; }
};

// Defined outside the class because it needs the complete Provider type, which is declared after
// Reader.
void Reader::Start() {
    Provider* p = FindObjectOfType<Provider>();
    sawReady = p && p->ready;
}

// Adds a component to its own object while waking.
class Adder : public Behaviour {
    KES_COMPONENT(Adder, Behaviour)
public:
    void Awake() override { gameObject()->AddComponent<Recorder>(); }
};

// Destroys another object from its own OnDestroy.
class Chain : public Behaviour {
    KES_COMPONENT(Chain, Behaviour)
public:
    // A Ref reads as null once its object is gone, so the check in OnDestroy covers both an unset
    // link and a target destroyed earlier.
    Ref<GameObject> next;
    void OnDestroy() override {
        Record(gameObject()->name + ".OnDestroy");
        if (next) Destroy(next.get());
    }
};

// Creates a recorded object during its first fixed step.
class FixedSpawner : public Behaviour {
    KES_COMPONENT(FixedSpawner, Behaviour)
public:
    void FixedUpdate() override {
        if (spawned_) return;
        spawned_ = true;
        // AddComponent wakes the Recorder before it returns, so logUpdates is set after Awake and
        // OnEnable but still in time for the first Update.
        GameObject::Create("Spawned")->AddComponent<Recorder>()->logUpdates = true;
    }

private:
    // Limits the spawning to one object, however many fixed steps follow.
    bool spawned_ = false;
};

class EngineLifecycle : public EngineTest {};

// Reader sits on the first object and Provider on the last. If each object were woken and started
// in turn, Reader would look before Provider was ready; sawReady is true only when the waking of
// the whole scene comes before the first Start.
TEST_F(EngineLifecycle, LoadedSceneWakesEveryComponentBeforeAnyStart) {
    RegisterScene("Level", 1, [] {
        GameObject* a = GameObject::Create("A");
        a->AddComponent<Recorder>();
        a->AddComponent<Reader>();
        GameObject* b = GameObject::Create("B", a->transform());
        b->AddComponent<Recorder>();
        GameObject* off = GameObject::Create("Off");
        // The component is disabled while the scene is still being built, before it wakes. It
        // therefore gets Awake but neither OnEnable nor OnDisable, and no Start in the frame that
        // follows.
        off->AddComponent<Recorder>()->SetEnabled(false);
        GameObject* c = GameObject::Create("C");
        c->AddComponent<Recorder>();
        c->AddComponent<Provider>();
    });
    engine().LoadSceneNow("Level");
    // Nothing starts before the first frame.
    const std::vector<std::string> woken = {"A.Awake",   "A.OnEnable", "B.Awake",   "B.OnEnable",
                                            "Off.Awake", "C.Awake",    "C.OnEnable"};
    EXPECT_EQ(CallLog(), woken);

    Frames(1);
    // The log is not cleared after loading, so the expected list begins with the waking calls and
    // adds the starts in the same object order.
    std::vector<std::string> expected = woken;
    for (const char* s : {"A.Start", "B.Start", "C.Start"})
        expected.push_back(s);
    EXPECT_EQ(CallLog(), expected);
    EXPECT_TRUE(FindObjectOfType<Reader>()->sawReady);
}

TEST_F(EngineLifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->logUpdates = true;
    // Created at run time: woken at once, started in the next frame.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    // The first of the three frames holds both Start and an Update, giving one Start and three
    // Updates.
    Frames(3);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update",
                                                   "A.Update"}));
}

TEST_F(EngineLifecycle, DisabledBehaviourGetsNoStartOrUpdateUntilEnabled) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // The component woke and was enabled inside AddComponent, so disabling it here brings one
    // OnDisable, and enabling it later makes the second OnEnable.
    r->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(r->starts, 0);
    EXPECT_EQ(r->updates, 0);
    EXPECT_EQ(r->fixedUpdates, 0);
    EXPECT_EQ(CountOf("A.OnDisable"), 1u);

    r->SetEnabled(true);
    EXPECT_EQ(CountOf("A.OnEnable"), 2u);
    Frames(2);
    EXPECT_EQ(r->starts, 1);
    EXPECT_EQ(r->updates, 2);
    // Disabling again pauses updates but never restarts.
    r->SetEnabled(false);
    // The count stays at 2 through these two frames. The one frame after enabling again brings it
    // to 3, while Start is not repeated.
    Frames(2);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(r->starts, 1);
    EXPECT_EQ(r->updates, 3);
}

TEST_F(EngineLifecycle, InactiveObjectWakesWhenActivated) {
    GameObject* go = GameObject::Create("A");
    // Deactivation has to come before AddComponent: on an active object the Recorder would wake at
    // once and the log would not stay empty.
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(CallLog().empty());
    go->SetActive(true);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    Frames(1);
    EXPECT_EQ(r->starts, 1);
    EXPECT_EQ(r->updates, 1);
}

TEST_F(EngineLifecycle, DestroyCallsOnDisableThenOnDestroyChildrenFirst) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject::Create("C", parent->transform())->AddComponent<Recorder>();
    Frames(1);
    // Drops the waking and starting calls, so that the log holds only what the destruction causes.
    CallLog().clear();
    Destroy(parent);
    EXPECT_TRUE(CallLog().empty()) << "destruction waits for the end of the frame";
    Frames(1);
    // OnDisable goes through the whole hierarchy before the first OnDestroy, and within each pass
    // the child comes before its parent.
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"C.OnDisable", "P.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
}

// Being on an inactive object, the Recorder never gets Awake. Destruction then skips OnDisable as
// well as OnDestroy, so the log stays empty.
TEST_F(EngineLifecycle, NeverWokenBehaviourGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Destroy(go);
    Frames(1);
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(EngineLifecycle, SceneUnloadDestroysTheOldSceneBeforeTheNewOneWakes) {
    RegisterScene("One", 1, [] { GameObject::Create("Old")->AddComponent<Recorder>(); });
    RegisterScene("Two", 2, [] { GameObject::Create("New")->AddComponent<Recorder>(); });
    engine().LoadSceneNow("One");
    Frames(1);
    CallLog().clear();
    // Unlike LoadSceneNow, this only asks for the change, which takes place during the next frame.
    // New.Start is missing from the expected log because the new scene wakes too late in that
    // frame to be started in it.
    SceneManager::LoadScene("Two");
    Frames(1);
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"}));
}

TEST_F(EngineLifecycle, QuitCallsOnApplicationQuitOnceOnActiveBehaviours) {
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject* off = GameObject::Create("Off");
    off->AddComponent<Recorder>();
    // Deactivated before quitting, so this object must be left out. The second Quit below must not
    // repeat the call on A.
    off->SetActive(false);
    Frames(1);
    engine().Quit();
    engine().Quit();
    EXPECT_TRUE(engine().hasQuit());
    EXPECT_EQ(CountOf("A.OnApplicationQuit"), 1u);
    EXPECT_EQ(CountOf("Off.OnApplicationQuit"), 0u);
}

TEST_F(EngineLifecycle, ComponentAddedDuringAwakeIsWokenToo) {
    // Adder logs nothing itself, so each counted call comes from the Recorder that it adds while
    // the scene is waking.
    RegisterScene("Level", 1, [] { GameObject::Create("A")->AddComponent<Adder>(); });
    engine().LoadSceneNow("Level");
    EXPECT_EQ(CountOf("A.Awake"), 1u);
    EXPECT_EQ(CountOf("A.OnEnable"), 1u);
    Frames(1);
    EXPECT_EQ(CountOf("A.Start"), 1u);
}

// A's OnDestroy asks for B's destruction, and B's asks for C's. A single frame has to carry out
// the whole chain, so requests made while others are being carried out may not wait for the next
// frame. C has no component to log, so its Ref is checked instead.
TEST_F(EngineLifecycle, DestructionRequestedFromOnDestroyHappensInTheSameFrame) {
    auto* a = GameObject::Create("A")->AddComponent<Chain>();
    auto* b = GameObject::Create("B")->AddComponent<Chain>();
    Ref<GameObject> c = GameObject::Create("C");
    a->next = b->gameObject();
    b->next = c;
    Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"A.OnDestroy", "B.OnDestroy"}));
    EXPECT_EQ(c.get(), nullptr);
}

TEST_F(EngineLifecycle, ObjectMadeInAFixedStepStartsBeforeThatFramesUpdate) {
    GameObject::Create("Spawner")->AddComponent<FixedSpawner>();
    engine().Tick(Time::fixedDeltaTime()); // exactly one fixed step
    // The spawner records nothing, so these are all calls on the new object. It wakes inside the
    // fixed step, and its Start comes between that step and the Update of the same frame.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                                                   "Spawned.Update"}));
}

} // namespace
} // namespace engine::test
