// The per-frame calls reach exactly the runnable behaviours, in attach order, also when the set
// changes during a pass; scenes keep their objects in creation order through mass destruction.
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Logs "<name>.Update" and runs a one-off action in its next Update.
class Actor : public Behaviour {
    KES_COMPONENT(Actor, Behaviour)
public:
    std::function<void()> action;
    void Update() override {
        Record(gameObject()->name + ".Update");
        // The member is emptied before the action runs, so the action happens once and may itself
        // set a new one for the next Update.
        if (action) std::exchange(action, nullptr)();
    }
};

// Declares only LateUpdate.
class LateOnly : public Behaviour {
    KES_COMPONENT(LateOnly, Behaviour)
public:
    int lateUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
};

// Declares its Update privately.
class PrivateUpdate : public Behaviour {
    KES_COMPONENT(PrivateUpdate, Behaviour)
public:
    int updates = 0;

private:
    // Private access does not alter virtual dispatch: a call through the base class still arrives
    // here.
    void Update() override { ++updates; }
};

// An intermediate class without its own registration declares the method; the concrete class
// below it does not.
class CountingBase : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Has no Update of its own, so its phases must be found through the inherited one.
class FromCountingBase : public CountingBase {
    KES_COMPONENT(FromCountingBase, CountingBase)
};

class FrameDispatch : public EngineTest {
protected:
    // Actors A, B, C on objects of those names, started.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"A", "B", "C"})
            actors.push_back(GameObject::Create(name)->AddComponent<Actor>());
        // Gets the actors past their start, so that tests see only plain Update calls.
        Frames(1);
        CallLog().clear();
    }
    // Runs one frame and returns a copy of the calls made in that frame alone.
    std::vector<std::string> Frame() {
        CallLog().clear();
        Frames(1);
        return CallLog();
    }

public:
    // Public because the case table's lambdas reach the actors through a FrameDispatch reference,
    // which protected access would not allow from a test's derived class.
    Actor& A() { return *actors[0]; }
    Actor& B() { return *actors[1]; }
    Actor& C() { return *actors[2]; }
    // Borrowed pointers in creation order, valid only until the engine is torn down.
    std::vector<Actor*> actors;
};

using Log = std::vector<std::string>;

TEST_F(FrameDispatch, ABehaviourBackFromDisableOrDeactivationKeepsItsPlaceInTheOrder) {
    A().SetEnabled(false);
    B().gameObject()->SetActive(false);
    EXPECT_EQ(Frame(), (Log{"C.Update"}));
    B().gameObject()->SetActive(true);
    // A comes back after B but must still run first: the order follows attachment, not the time of
    // enabling.
    A().SetEnabled(true);
    EXPECT_EQ(Frame(), (Log{"A.Update", "B.Update", "C.Update"}));
    // A parent's activation reaches the child's behaviour.
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    // C moves under an inactive parent and stops updating, though neither its own flag nor its
    // object's was touched.
    C().transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(Frame(), (Log{"A.Update", "B.Update"}));
    parent->SetActive(true);
    EXPECT_EQ(Frame(), (Log{"A.Update", "B.Update", "C.Update"}));
}

// Each case plants an action that fires inside one actor's Update, then compares two frames. The
// first shows the effect on the pass in progress. The second shows the settled order, because the
// action has been used up by then.
TEST_F(FrameDispatch, ChangesDuringAPassFollowTheOrderOfTheCalls) {
    struct Case {
        const char* what;
        std::function<void(FrameDispatch&)> before;   // ahead of the frame
        std::function<void(FrameDispatch&)> duringOf; // sets an action on one actor
        Log frame, next;
    };
    const Case cases[] = {
        {"disabling one whose turn is ahead skips it",
         nullptr,
         [](FrameDispatch& t) { t.A().action = [&t] { t.C().SetEnabled(false); }; },
         {"A.Update", "B.Update"},
         {"A.Update", "B.Update"}},
        {"deactivating one whose turn is ahead skips it",
         nullptr,
         [](FrameDispatch& t) { t.A().action = [&t] { t.C().gameObject()->SetActive(false); }; },
         {"A.Update", "B.Update"},
         {"A.Update", "B.Update"}},
        {"enabling one whose turn is ahead calls it",
         [](FrameDispatch& t) { t.C().SetEnabled(false); },
         [](FrameDispatch& t) { t.A().action = [&t] { t.C().SetEnabled(true); }; },
         {"A.Update", "B.Update", "C.Update"},
         {"A.Update", "B.Update", "C.Update"}},
        {"enabling one whose turn has passed waits for the next frame",
         [](FrameDispatch& t) { t.A().SetEnabled(false); },
         [](FrameDispatch& t) { t.B().action = [&t] { t.A().SetEnabled(true); }; },
         {"B.Update", "C.Update"},
         {"A.Update", "B.Update", "C.Update"}},
        {"off and on again in its own call runs once",
         nullptr,
         [](FrameDispatch& t) {
             // Switching itself off and on must neither add a second call in this pass nor cost B
             // its place in the next.
             t.B().action = [&t] {
                 t.B().SetEnabled(false);
                 t.B().SetEnabled(true);
             };
         },
         {"A.Update", "B.Update", "C.Update"},
         {"A.Update", "B.Update", "C.Update"}},
        {"a destroyed one still runs until the end of the frame",
         nullptr,
         [](FrameDispatch& t) { t.A().action = [&t] { Destroy(t.C().gameObject()); }; },
         {"A.Update", "B.Update", "C.Update"},
         {"A.Update", "B.Update"}},
        {"one created in a pass starts in the next frame",
         nullptr,
         [](FrameDispatch& t) { t.A().action = [] { GameObject::Create("D")->AddComponent<Actor>(); }; },
         {"A.Update", "B.Update", "C.Update"},
         {"A.Update", "B.Update", "C.Update", "D.Update"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh engine. GoogleTest has already called SetUp, so the teardown
        // comes first, and the last SetUp is matched by the framework's own teardown.
        TearDown();
        // SetUp appends, so without this A(), B() and C() would still return actors of the engine
        // just torn down.
        actors.clear();
        SetUp();
        // An empty std::function throws when called, and several cases leave this one null.
        if (c.before) c.before(*this);
        c.duringOf(*this);
        EXPECT_EQ(Frame(), c.frame);
        EXPECT_EQ(Frame(), c.next);
    }
}

TEST_F(FrameDispatch, EachClassGetsThePhasesItDeclares) {
    GameObject* go = GameObject::Create("X");
    auto* late = go->AddComponent<LateOnly>();
    auto* hidden = go->AddComponent<PrivateUpdate>();
    auto* inherited = go->AddComponent<FromCountingBase>();
    // An exact match: no phase may be reported beyond the declared one. Transform, next, reports
    // none.
    EXPECT_EQ(late->FramePhases(), kLateUpdatePhase);
    EXPECT_EQ(go->GetComponent<Transform>()->FramePhases(), 0);
    Frames(2);
    EXPECT_EQ(late->lateUpdates, 2);
    EXPECT_EQ(hidden->updates, 2);
    EXPECT_EQ(inherited->updates, 2);
}

TEST_F(FrameDispatch, ScenesKeepCreationOrderThroughDestroysAndMoves) {
    Scene& scene = engine().activeScene();
    std::vector<GameObject*> made;
    for (int i = 0; i < 40; ++i)
        made.push_back(GameObject::Create("O" + std::to_string(i)));
    // A few holes (left open), then many (closed); one object moves to the persistent scene.
    Destroy(made[5]);
    Destroy(made[17]);
    // Destruction takes effect at the end of a frame, so the first two holes exist only after
    // this.
    Frames(1);
    // Leaves the active scene without being destroyed, so it opens a hole by another route.
    DontDestroyOnLoad(made[20]);
    for (int i = 21; i < 40; i += 2)
        Destroy(made[size_t(i)]);
    Frames(1);
    // Created after the removals, it must go to the end and not into a freed place.
    GameObject::Create("Late");

    std::vector<std::string> names;
    for (GameObject* go : scene.objects())
        names.push_back(go->name);
    // Of the 40 objects, 2 + 1 + 10 are gone, leaving 27; with the three actors and "Late" that
    // makes 31.
    std::vector<std::string> expected = {"A", "B", "C"};
    for (int i = 0; i < 40; ++i)
        if (i != 5 && i != 17 && i != 20 && !(i > 20 && i % 2 == 1))
            expected.push_back("O" + std::to_string(i));
    expected.push_back("Late");
    EXPECT_EQ(names, expected);
    EXPECT_EQ(scene.objectCount(), expected.size());
    EXPECT_EQ(scene.GetRootGameObjects().size(), expected.size());
    EXPECT_EQ(GameObject::Find("O20"), made[20]);

    // Every remaining object still knows its place: destroying all of them empties the scene.
    for (GameObject* go : scene.objects())
        Destroy(go);
    // The loop above could walk the list safely because the objects only leave it here.
    Frames(1);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    // O20 is the one left, untouched by emptying the active scene.
    EXPECT_EQ(engine().persistentScene().objectCount(), 1u);
}

} // namespace
} // namespace engine::test
