// Event<Args...>: handler order, removal of one match, edits during a raise, destroyed targets.
#include "engine/core/Event.h"

#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Each handler logs the listener's name, the method and the value, so the call log shows who ran
// and in what order. The methods that edit the event use its pointer unchecked, so a test must set
// it before raising.
struct Listener : Object {
    explicit Listener(std::string n) : Object(std::move(n)) {}
    Event<int>* event = nullptr;
    Listener* victim = nullptr;

    void On(int v) { Record(name + ".On " + std::to_string(v)); }
    void Other(int v) { Record(name + ".Other " + std::to_string(v)); }
    void Leave(int v) {
        Record(name + ".Leave " + std::to_string(v));
        event->Unsubscribe(this, &Listener::Leave);
    }
    void RemoveVictim(int v) {
        Record(name + ".RemoveVictim " + std::to_string(v));
        event->Unsubscribe(victim, &Listener::On);
    }
    // Subscribes again on each raise, so after two raises a.Other is held twice; the second copy
    // would first be heard in a third raise.
    void AddLate(int v) {
        Record(name + ".AddLate " + std::to_string(v));
        event->Subscribe(this, &Listener::Other);
    }
};

class Receiver : public Behaviour {
    KES_COMPONENT(Receiver, Behaviour)
public:
    void On(int) { Record("receiver"); }
};

class EngineEvent : public EngineTest {};

TEST_F(EngineEvent, HandlersRunInSubscriptionOrder) {
    Event<int> e;
    Listener a("a"), b("b");
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Subscribe("lambda", [](int v) { Record("lambda " + std::to_string(v)); });
    // A second method on a target already subscribed takes its own place at the end and is not
    // grouped with a.On.
    e.Subscribe(&a, &Listener::Other);
    e.Invoke(7);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"a.On 7", "b.On 7", "lambda 7", "a.Other 7"}));
}

TEST_F(EngineEvent, UnsubscribeRemovesOneMatchingHandler) {
    Event<int> e;
    Listener a("a"), b("b");
    e.Subscribe(&a, &Listener::On);
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::On);
    e.Subscribe("k", [](int) { Record("k"); });
    e.Subscribe("k", [](int) { Record("k"); });

    // a.On is held twice, around b.On. The earlier one goes, which is why b.On comes before the
    // remaining a.On in the log.
    e.Unsubscribe(&a, &Listener::On);
    e.Unsubscribe(&a, &Listener::Other); // not subscribed: nothing happens
    e.Unsubscribe("k");
    e.Unsubscribe("missing");
    e.Invoke(1);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"b.On 1", "a.On 1", "k"}));
    // Five subscriptions less one a.On and one "k" leave three; the two calls that match nothing
    // do not change the count.
    EXPECT_EQ(e.count(), 3u);
}

TEST_F(EngineEvent, EditsDuringARaiseApplyFromTheNextRaise) {
    Event<int> e;
    Listener a("a"), b("b"), c("c");
    a.event = b.event = c.event = &e;
    b.victim = &c;
    e.Subscribe(&a, &Listener::Leave);        // removes itself
    e.Subscribe(&b, &Listener::RemoveVictim); // removes c.On, which comes later
    e.Subscribe(&a, &Listener::AddLate);      // adds a.Other at the end
    e.Subscribe(&c, &Listener::On);

    e.Invoke(1);
    EXPECT_EQ(CallLog(),
              (std::vector<std::string>{"a.Leave 1", "b.RemoveVictim 1", "a.AddLate 1", "c.On 1"}));
    CallLog().clear();
    // The list is now b.RemoveVictim, a.AddLate, a.Other. RemoveVictim runs again although c.On is
    // already gone, so its second Unsubscribe finds no match.
    e.Invoke(2);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"b.RemoveVictim 2", "a.AddLate 2", "a.Other 2"}));
}

TEST_F(EngineEvent, HandlersOfDestroyedTargetsAreSkipped) {
    Event<int> e;
    auto gone = std::make_unique<Listener>("gone");
    Listener stays("stays");
    e.Subscribe(gone.get(), &Listener::On);
    e.Subscribe(&stays, &Listener::On);
    gone.reset();
    // A new object in the freed slot is not the old target.
    std::vector<std::unique_ptr<Listener>> newcomers;
    // Several objects are made so that one may take the freed slot. A handler that resolved to it
    // would log "newcomer.On 3".
    for (int i = 0; i < 4; ++i)
        newcomers.push_back(std::make_unique<Listener>("newcomer"));
    e.Invoke(3);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"stays.On 3"}));

    // Scene objects destroyed through the engine too.
    auto* r = GameObject::Create("R")->AddComponent<Receiver>();
    e.Subscribe(r, &Receiver::On);
    Destroy(r->gameObject());
    // Destroy waits for the end of the frame, so this raise still reaches the receiver. After
    // Frames(1) the next raise does not, which leaves a count of one.
    e.Invoke(4);
    Frames(1);
    e.Invoke(5);
    EXPECT_EQ(CountOf("receiver"), 1u);
}

} // namespace
} // namespace engine::test
