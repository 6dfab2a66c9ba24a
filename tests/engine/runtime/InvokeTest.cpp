// Invoke and InvokeRepeating: firing times, inactive objects, cancelling, destroyed owners.
#include "engine/runtime/InvokeScheduler.h"
#include "engine/runtime/RoutineScheduler.h"
#include "tests/engine/EngineFixture.h"

#include <fmt/format.h>

namespace engine::test {
namespace {

// Checks when delayed and repeating calls fire by having Caller write "name@frame" entries to the
// call log and comparing that log with an expected list. The scheduler reaches Caller's methods by
// the names put in the method table. The fixture makes one Caller at frame 0 and advances the
// engine in quarter-second frames, so a frame number divided by four is the elapsed time in
// seconds. The last test drives bare scheduler objects instead of the engine.
class Caller : public Behaviour {
    KES_COMPONENT(Caller, Behaviour)
public:
    static void RegisterMethods(MethodTable& t) {
        t.Add("Ping", &Caller::Ping);
        t.Add("Pong", &Caller::Pong);
        t.Add("Again", &Caller::Again);
    }
    void Ping() { Record(fmt::format("ping@{}", Time::frameCount())); }
    void Pong() { Record(fmt::format("pong@{}", Time::frameCount())); }
    // Schedules itself again from inside the call.
    void Again() {
        Record(fmt::format("again@{}", Time::frameCount()));
        // 0.25 s is one frame of Quarters, so the next entry lands exactly one frame later.
        Invoke("Again", 0.25f);
    }
};

class EngineInvoke : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        caller = GameObject::Create("C")->AddComponent<Caller>();
    }
    // 0.25 is exact in binary floating point, so the frame sums carry no rounding error.
    void Quarters(int n) {
        for (int i = 0; i < n; ++i)
            engine().Tick(0.25);
    }
    Caller* caller = nullptr;
};

TEST_F(EngineInvoke, InvokeFiresOnceOnTime) {
    caller->Invoke("Ping", 1.0f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    // Three frames reach 0.75 s, still short of the 1 s delay.
    Quarters(3);
    EXPECT_TRUE(CallLog().empty());
    // Goes on to 2 s, so a second firing of the one-shot would show in the log.
    Quarters(5);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"ping@4"});
    // Without a name the question covers whatever this behaviour has pending.
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(EngineInvoke, InvokeRepeatingFiresEveryPeriod) {
    // First due at 0.5 s, frame 2, then every 0.75 s, three frames apart: 5 and 8.
    caller->InvokeRepeating("Ping", 0.5f, 0.75f);
    Quarters(9);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"ping@2", "ping@5", "ping@8"}));
    EXPECT_TRUE(caller->IsInvoking("Ping"));

    // A period of zero is refused with an error and leaves nothing pending.
    caller->InvokeRepeating("Pong", 0.0f, 0.0f);
    EXPECT_TRUE(Logged("error", "period"));
    EXPECT_FALSE(caller->IsInvoking("Pong"));
}

TEST_F(EngineInvoke, InvokesFireOnTimeLateInAGame) {
    // Half a second is 30 frames at 60 Hz and 25 at 50 Hz, wherever the clock stands.
    for (int rate : {60, 50}) {
        // The clock is not reset between cases, so the offsets add up and the accumulated time
        // moves ever further from zero.
        for (int offset : {7, 1001, 21601}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, after " << offset << " frames");
            Frames(offset, 1.0 / rate);
            CallLog().clear();
            const int64_t began = Time::frameCount();
            caller->Invoke("Ping", 0.5f);
            // One frame more than needed, so a call that came a frame late would be logged with
            // the wrong number. At 60 Hz after 7 frames the entry must be ping@37.
            Frames(rate / 2 + 1, 1.0 / rate);
            EXPECT_EQ(CallLog(), std::vector<std::string>{fmt::format("ping@{}", began + rate / 2)});
        }
    }
}

TEST_F(EngineInvoke, InvokesKeepFiringWhileInactiveOrDisabled) {
    caller->InvokeRepeating("Ping", 0.25f, 0.25f);
    caller->Invoke("Pong", 0.5f);
    caller->gameObject()->SetActive(false);
    Quarters(2);
    caller->gameObject()->SetActive(true);
    // Now the object is active and the component alone is disabled; frame 3 must still bring a
    // ping.
    caller->SetEnabled(false);
    Quarters(1);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"ping@1", "ping@2", "pong@2", "ping@3"}));
}

TEST_F(EngineInvoke, CancelInvokeAllOrByName) {
    caller->InvokeRepeating("Ping", 0.25f, 0.25f);
    caller->InvokeRepeating("Pong", 0.25f, 0.25f);
    Quarters(1);
    caller->CancelInvoke("Ping");
    EXPECT_FALSE(caller->IsInvoking("Ping"));
    EXPECT_TRUE(caller->IsInvoking("Pong"));
    Quarters(1);
    // The remaining repeat, Pong, has fired in frames 1 and 2 and must add nothing in the two
    // frames that follow.
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    Quarters(2);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"ping@1", "pong@1", "pong@2"}));
}

TEST_F(EngineInvoke, DestroyingTheComponentEndsItsInvokes) {
    for (bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject);
        CallLog().clear();
        auto* c = GameObject::Create("D")->AddComponent<Caller>();
        c->InvokeRepeating("Ping", 0.25f, 0.25f);
        Quarters(1);
        // One ping is logged by now. The next frame still fires, which makes two, and the three
        // after it must add none.
        if (wholeObject)
            Destroy(c->gameObject());
        else
            Destroy(c);
        Quarters(4);
        EXPECT_EQ(CallLog().size(), 2u) << "fires in the frame of Destroy, then never";
        // A newcomer in the same memory is not the old owner.
        auto* fresh = GameObject::Create("E")->AddComponent<Caller>();
        EXPECT_FALSE(fresh->IsInvoking());
    }
}

TEST_F(EngineInvoke, ACallMayScheduleItselfAgain) {
    caller->Invoke("Again", 0.25f);
    Quarters(3);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"again@1", "again@2", "again@3"}));
}

TEST_F(EngineInvoke, TimeScaleZeroFreezesInvokes) {
    caller->Invoke("Ping", 0.25f);
    // Scaled time stands still while frames are still counted, so the quarter second is completed
    // in frame 11 and not in frame 1.
    Time::SetTimeScale(0.0f);
    Quarters(10);
    EXPECT_TRUE(CallLog().empty());
    Time::SetTimeScale(1.0f);
    Quarters(1);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"ping@11"});
}

TEST_F(EngineInvoke, UnknownMethodIsReported) {
    caller->Invoke("Nothing", 0.0f);
    Quarters(1);
    EXPECT_TRUE(Logged("error", "Nothing"));
    EXPECT_FALSE(caller->IsInvoking());
}

// Stays suspended after its start, so the scheduler has an entry to count.
Routine WaitTwoFrames() {
    co_await NextFrame();
    co_await NextFrame();
}

// A behaviour made at the address of a destroyed one owns none of its invokes and routines, and
// cancelling or stopping its own leaves the old entries to expire on their own.
TEST_F(EngineInvoke, SchedulersMatchOwnersByHandleNotByAddress) {
    // Both callers are built in this buffer, which forces the second to the address of the first.
    alignas(Caller) unsigned char storage[sizeof(Caller)];
    InvokeScheduler invokes;
    RoutineScheduler routines;
    auto* first = new (storage) Caller();
    invokes.Add(first, "Ping", 1.0, 0.0f);
    routines.Start(first, WaitTwoFrames());
    ASSERT_TRUE(invokes.IsInvoking(first));
    ASSERT_EQ(routines.CountOwnedBy(first), 1u);
    // Placement new needs an explicit destructor call; the storage itself is not freed.
    first->~Caller();

    auto* second = new (storage) Caller();
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_FALSE(invokes.IsInvoking(second));
    EXPECT_FALSE(invokes.IsInvoking(second, "Ping"));
    EXPECT_EQ(routines.CountOwnedBy(second), 0u);
    // 2.0 is past the 1.0 given to Add, so the old entry is due and would be called if its owner
    // were matched by address.
    invokes.Run(2.0);
    EXPECT_TRUE(CallLog().empty()) << "the dead owner's invoke is dropped, not called on the new one";
    second->~Caller();
}

} // namespace
} // namespace engine::test
