// SendMessage through the per-class method tables: every receiver, argument conversion, no receiver.
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

class FloatTaker : public Behaviour {
    KES_COMPONENT(FloatTaker, Behaviour)
public:
    // Ties the names that SendMessage looks up to the member functions. Hit is also registered by
    // IntTaker with another parameter type, so one message has to be converted separately for each
    // receiver.
    static void RegisterMethods(MethodTable& t) {
        t.Add("Hit", &FloatTaker::Hit);
        t.Add("Ping", &FloatTaker::Ping);
    }
    void Hit(float v) { Record("float " + std::to_string(v)); }
    void Ping() { Record("ping"); }
};

class IntTaker : public Behaviour {
    KES_COMPONENT(IntTaker, Behaviour)
public:
    static void RegisterMethods(MethodTable& t) {
        t.Add("Hit", &IntTaker::Hit);
        t.Add("Say", &IntTaker::Say);
    }
    void Hit(int v) { Record("int " + std::to_string(v)); }
    void Say(const std::string& s) { Record("say " + s); }
};

// Inherits its parent's table and adds to it.
class DerivedTaker : public IntTaker {
    KES_COMPONENT(DerivedTaker, IntTaker)
public:
    // Hides IntTaker's function of the same name and does not call it. Only the new method is
    // listed here; Hit and Say still have to be reachable through the parent's table.
    static void RegisterMethods(MethodTable& t) { t.Add("Extra", &DerivedTaker::Extra); }
    void Extra() { Record("extra"); }
};

// Registers no methods. Placed between the two takers, it shows that a component without the
// method is passed over and does not stop the message.
class Silent : public Behaviour {
    KES_COMPONENT(Silent, Behaviour)
};

class EngineMessages : public EngineTest {
protected:
    // The order of the components fixes the order of the log: FloatTaker answers before IntTaker.
    GameObject* MakeTarget() {
        GameObject* go = GameObject::Create("Target");
        go->AddComponent<FloatTaker>();
        go->AddComponent<Silent>();
        go->AddComponent<IntTaker>();
        return go;
    }
};

TEST_F(EngineMessages, EveryComponentWithTheMethodReceivesItConverted) {
    struct Case {
        std::any arg;
        std::vector<std::string> calls;
    };
    // The arguments are held as float, int and double in turn. Conversion to int drops the
    // fraction, so 2.75 arrives as 2 and 1.5 as 1, while std::to_string prints floats with six
    // decimals.
    const Case cases[] = {
        {2.75f, {"float 2.750000", "int 2"}},
        {3, {"float 3.000000", "int 3"}},
        {1.5, {"float 1.500000", "int 1"}},
    };
    GameObject* go = MakeTarget();
    for (const Case& c : cases) {
        CallLog().clear();
        go->SendMessage("Hit", c.arg);
        EXPECT_EQ(CallLog(), c.calls);
    }
    CallLog().clear();
    // Silent has no Say, yet the message arrives: sending through one component addresses the
    // whole object. The next call passes a string literal, which has to be converted to
    // std::string.
    go->GetComponent<Silent>()->SendMessage("Say", std::string("hi"));
    go->SendMessage("Say", "there");
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"say hi", "say there"}));
    EXPECT_EQ(LoggedCount("error"), 0u);
}

TEST_F(EngineMessages, NoReceiverIsNoError) {
    GameObject* go = MakeTarget();
    go->SendMessage("Nobody");
    go->SendMessage("Nobody", 5);
    EXPECT_TRUE(CallLog().empty());
    // Neither form, with or without an argument, may log a warning or an error.
    EXPECT_EQ(LoggedCount("error") + LoggedCount("warning"), 0u);
}

TEST_F(EngineMessages, WrongArgumentTypeIsReportedAndNotCalled) {
    GameObject* go = MakeTarget();
    go->SendMessage("Hit", std::string("seven"));
    // A missing argument is a mismatch too: both Hit methods need a value, so neither is called.
    go->SendMessage("Hit");
    EXPECT_TRUE(CallLog().empty());
    EXPECT_TRUE(Logged("error", "Hit"));
}

TEST_F(EngineMessages, InactiveObjectsAndDisabledComponents) {
    GameObject* go = MakeTarget();
    go->GetComponent<FloatTaker>()->SetEnabled(false);
    go->SendMessage("Ping");
    EXPECT_EQ(CallLog(), std::vector<std::string>{"ping"}) << "disabled components still receive messages";
    go->SetActive(false);
    // The count must stay at the one ping sent before the object was deactivated.
    go->SendMessage("Ping");
    EXPECT_EQ(CountOf("ping"), 1u) << "inactive objects receive none";
}

TEST_F(EngineMessages, DerivedClassesInheritTheirParentsMethods) {
    GameObject* go = GameObject::Create("D");
    go->AddComponent<DerivedTaker>();
    // Registered only by IntTaker, and reached here through a component of the derived class.
    go->SendMessage("Hit", 4);
    go->SendMessage("Extra");
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"int 4", "extra"}));
}

TEST_F(EngineMessages, BroadcastReachesActiveDescendants) {
    GameObject* root = MakeTarget();
    GameObject* child = GameObject::Create("Child", root->transform());
    child->AddComponent<FloatTaker>();
    GameObject* off = GameObject::Create("Off", root->transform());
    off->AddComponent<FloatTaker>();
    off->SetActive(false);
    root->BroadcastMessage("Ping");
    // One ping comes from the root itself and one from the active child. The inactive child adds
    // none.
    EXPECT_EQ(CountOf("ping"), 2u);
}

} // namespace
} // namespace engine::test
