// Conditions on the game-wide event variables: each action on its target when the variable reaches
// the value, nothing below it, event ids outside the table refused, and when the checks run.
#include "combat/GlobalConditionC.h"
#include "engine/runtime/Objects.h"
#include "tests/combat/HuntedAnimalsFixture.h"

using namespace engine;

namespace {

using Action = GlobalConditionC::EvAction;

// Builds a condition and a target that counts the messages it receives. Tests set the condition's
// fields right after creation, before the first frame runs its check.
class GlobalConditionCTest : public HuntedAnimalsFixture {
protected:
    void SetUp() override {
        HuntedAnimalsFixture::SetUp();
        // The event table is static and survives scene loads, so it is cleared before and after
        // each test. A value left at 1 would let a later condition pass on its first frame.
        GlobalConditionC::eventVar.fill(0);
    }
    void TearDown() override {
        GlobalConditionC::eventVar.fill(0);
        HuntedAnimalsFixture::TearDown();
    }
    GlobalConditionC* Condition(Action action, GameObject* target, int eventId = 1, int value = 1) {
        GameObject* go = GameObject::Create("Condition");
        // A position away from the origin lets a test tell that a spawned copy was placed at the
        // condition and not left at a default place.
        go->transform()->SetPosition({3, 0, 4});
        auto* c = go->AddComponent<GlobalConditionC>();
        c->eventAction = action;
        c->targetObject = target;
        c->eventId = eventId;
        c->conditionValue = value;
        return c;
    }
    static GameObject* Target(bool active = true) {
        GameObject* t = GameObject::Create("Target");
        t->AddComponent<Pinged>();
        // The counter is added before the target is switched off, so even an inactive target has
        // one to read.
        t->SetActive(active);
        return t;
    }
};

// Passing means the variable is at least the value: 5 against 2 passes, 0 against 1 does not. A
// passing condition removes itself unless destroyWhenPass is off, even when it has no target to
// act on.
TEST_F(GlobalConditionCTest, EachActionWorksOnItsTargetOnceTheVariableReachesTheValue) {
    struct Case {
        const char* what;
        Action action;
        int var, value;
        bool hasTarget, targetActive;
        const char* msg;
        bool destroyWhenPass;
        // expected
        bool spawned, targetAlive, targetNowActive;
        int targetPings;
        bool selfAlive;
    } cases[] = {
        {"spawn with a message", Action::Spawn, 1, 1, true, true, "Ping", true, true, true, true, 0, false},
        {"below the value nothing happens", Action::Spawn, 0, 1, true, true, "Ping", true, false, true, true,
         0, true},
        {"enable activates and then messages", Action::Enable, 2, 2, true, false, "Ping", true, false, true,
         true, 1, false},
        {"enable without a message", Action::Enable, 5, 2, true, false, "", true, false, true, true, 0,
         false},
        {"delete", Action::Delete, 1, 1, true, true, "", true, false, false, false, 0, false},
        {"none only messages", Action::None, 1, 1, true, true, "Ping", true, false, true, true, 1, false},
        {"none without a target still passes", Action::None, 1, 1, false, true, "Ping", true, false, false,
         false, 0, false},
        {"delete without a target still passes", Action::Delete, 1, 1, false, true, "", true, false, false,
         false, 0, false},
        {"kept when destroyWhenPass is off", Action::Enable, 1, 1, true, false, "", false, false, true, true,
         0, true},
    };
    // Loading the scene again clears out copies, targets and conditions of the previous case, so
    // the lookup by name below cannot find an old clone.
    for (const Case& c : cases) {
        engine->LoadSceneNow("Empty");
        GlobalConditionC::eventVar[1] = c.var;
        // Held by Ref, because the delete action destroys the target and the checks below must be
        // able to see that. With no target the Ref is null and counts as not alive.
        Ref<GameObject> target = c.hasTarget ? Target(c.targetActive) : nullptr;
        GlobalConditionC* cond = Condition(c.action, target.get(), 1, c.value);
        cond->sendMsgTo = c.msg;
        cond->destroyWhenPass = c.destroyWhenPass;
        Ref<GameObject> self = cond->gameObject();
        Frames(2); // the check on the first frame, the removals at its end
        GameObject* copy = GameObject::Find("Target(Clone)");
        EXPECT_EQ(copy != nullptr, c.spawned) << c.what;
        if (copy) {
            EXPECT_EQ(copy->transform()->position(), Vector3(3, 0, 4)) << c.what;
            EXPECT_EQ(copy->GetComponent<Pinged>()->pings, 1) << c.what << ": the copy gets the message";
            EXPECT_EQ(target->GetComponent<Pinged>()->pings, 0) << c.what << ": the template does not";
        }
        EXPECT_EQ(bool(target), c.targetAlive) << c.what;
        if (target) {
            EXPECT_EQ(target->activeSelf(), c.targetNowActive) << c.what;
            // The enable case starts with an inactive target and expects one ping, so activation
            // has to come before the message.
            EXPECT_EQ(target->GetComponent<Pinged>()->pings, c.targetPings) << c.what;
        }
        EXPECT_EQ(bool(self), c.selfAlive) << c.what;
    }
}

TEST_F(GlobalConditionCTest, EventIdsOutsideTheTableAreRefusedAndTheEndsAreUsable) {
    // With every variable at 1, a usable id would pass the default condition at once. What holds
    // these conditions back can then only be the id itself.
    GlobalConditionC::eventVar.fill(1);
    // The table has 20 entries, 0 to 19, so -1 and 20 are the nearest ids outside it.
    for (int id : {-1, 20, 1000}) {
        // Marking inside the loop makes each id produce its own warning; one from an earlier id
        // would not count.
        Debug::Mark();
        Ref<GameObject> target = Target();
        GlobalConditionC* cond = Condition(Action::Delete, target.get(), id);
        Ref<GameObject> self = cond->gameObject();
        Frames(2);
        EXPECT_TRUE(Warned("outside 0..19")) << id;
        EXPECT_TRUE(target) << id;
        EXPECT_TRUE(self) << id << ": a refused condition has not passed";
    }
    for (int id : {0, 19}) {
        Ref<GameObject> target = Target();
        Condition(Action::Delete, target.get(), id);
        Frames(2);
        EXPECT_FALSE(target) << id;
    }
}

TEST_F(GlobalConditionCTest, WithBothChecksOffItNeverFiresByItself) {
    Ref<GameObject> target = Target();
    GlobalConditionC* cond = Condition(Action::Delete, target.get());
    // Both flags must be off before the first frame, or the start check would run. The variable is
    // raised only later, so neither the start nor the 30 frames after it may trigger the delete.
    cond->checkFromStart = false;
    cond->keepUpdate = false;
    Frames(2);
    GlobalConditionC::eventVar[1] = 1;
    Frames(30);
    EXPECT_TRUE(target);
    cond->gameObject()->SendMessage("CheckCondition"); // a scene event can still ask for the check
    Frames(1);
    EXPECT_FALSE(target);
}

TEST_F(GlobalConditionCTest, KeepUpdateFiresOnTheFrameTheValueIsReachedAndOnlyOnceWhenItPasses) {
    Ref<GameObject> tmpl = Target();
    GlobalConditionC* cond = Condition(Action::Spawn, tmpl.get(), 4, 3);
    cond->checkFromStart = false;
    cond->keepUpdate = true;
    Ref<GameObject> self = cond->gameObject();
    // 2 is one below the wanted 3, so ten frames of checking must spawn nothing. Raising it to 3
    // has to spawn within a single frame.
    GlobalConditionC::eventVar[4] = 2;
    Frames(10);
    EXPECT_EQ(GameObject::Find("Target(Clone)"), nullptr);
    GlobalConditionC::eventVar[4] = 3;
    Frames(1);
    EXPECT_NE(GameObject::Find("Target(Clone)"), nullptr);
    // The variable stays at 3 during these frames. A condition that kept checking after it passed
    // would add a copy on each one.
    Frames(10);
    // Find returns one object and cannot reveal duplicates, so the copies are counted among the
    // untagged objects, where targets belong because they are never given a tag.
    int copies = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
        copies += go->name == "Target(Clone)";
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(self);
}

// A missing template is reported but does not hold the condition back, so it is still removed and
// does not repeat the warning.
TEST_F(GlobalConditionCTest, ASpawnWithoutATemplateWarnsAndStillPasses) {
    GlobalConditionC::eventVar[1] = 1;
    Ref<GameObject> self = Condition(Action::Spawn, nullptr)->gameObject();
    Frames(2);
    EXPECT_TRUE(Warned("nothing to spawn"));
    EXPECT_FALSE(self);
}

} // namespace
