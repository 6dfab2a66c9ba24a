// Routines: when each kind of wait resumes, child routines, and when a routine stops.
#include "engine/runtime/RoutineScheduler.h"

#include "tests/engine/EngineFixture.h"

#include <fmt/format.h>

namespace engine::test {
namespace {

// Runs coroutines on a Runner behaviour and checks the frame in which each part of them executes.
// The routines write "label@frame" entries through Step or raise a shared tick counter, and the
// tests compare these after advancing the engine. The fixture runs one frame and clears the log
// before a test begins, so a routine started at once logs frame 1. Many tests also look at the
// scheduler's size, to see that finished or stopped routines leave it.
void Step(const std::string& label) {
    Record(fmt::format("{}@{}", label, Time::frameCount()));
}

// Lives outside Runner so that it can still be read after the runner is destroyed. SetUp resets
// it.
int g_ticks = 0;

class Runner : public Behaviour {
    KES_COMPONENT(Runner, Behaviour)
public:
    // Blink is the one routine that can be started by name; the others are passed as Routine
    // objects.
    static void RegisterMethods(MethodTable& t) { t.Add("Blink", &Runner::Blink); }

    bool logFrames = false;
    bool flag = false;
    // Up while Guard is waiting. It stays up if the routine is stopped before the wait ends.
    bool guardUp = false;
    // Handle that StopsSelfLater uses to stop itself; the test must store it before the routine
    // resumes.
    Coroutine self;

    void Update() override {
        if (logFrames) Step("Update");
    }
    void LateUpdate() override {
        if (logFrames) Step("LateUpdate");
    }

    // Needs two frames after the start to finish, since a runs inside StartCoroutine.
    Routine Steps() {
        Step("a");
        co_await NextFrame();
        Step("b");
        co_await NextFrame();
        Step("c");
    }
    Routine WaitFor(float seconds, bool realtime) {
        if (realtime)
            co_await WaitRealtime(seconds);
        else
            co_await Wait(seconds);
        Step("waited");
    }
    Routine EndOfFrames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await EndOfFrame();
            Step("eof");
        }
    }
    Routine UntilFlag() {
        // The predicate reads the flag through this, so the runner has to exist for as long as it
        // is polled.
        co_await WaitUntil([this] { return flag; });
        Step("until");
    }
    // With zero waits no co_await is reached and both entries fall in the starting frame.
    Routine Child(int waits) {
        Step("child in");
        for (int i = 0; i < waits; ++i)
            co_await Wait(0.25f);
        Step("child out");
    }
    Routine Parent(int waits) {
        Step("parent in");
        co_await Child(waits);
        Step("parent mid");
        co_await Child(waits);
        Step("parent out");
    }
    Routine Grandparent() {
        co_await Parent(1);
        Step("grandparent out");
    }
    // The second assignment runs only if the wait completes, which lets a test tell a stopped
    // routine from a finished one.
    Routine Guard() {
        guardUp = true;
        co_await Wait(1.0f);
        guardUp = false;
    }
    // Has no end of its own. It counts once at the start and once per resumed frame, so after n
    // frames one routine has added n + 1.
    Routine Tick() {
        for (;;) {
            ++g_ticks;
            co_await NextFrame();
        }
    }
    Routine StopsAllInside() {
        Step("before");
        // Stops this routine as well, while it is running; the wait below is then its last act and
        // "after" is not reached.
        StopAllCoroutines();
        co_await NextFrame();
        Step("after");
    }
    Routine StopsSelfLater() {
        co_await NextFrame();
        // Stopping does not cut off the code that is running. The next line is still logged, and
        // the routine ends at the following wait.
        StopCoroutine(self);
        Step("same segment");
        co_await NextFrame();
        Step("never");
    }
    // Destroying or deactivating the owner from inside acts like a stop: the segment runs on to
    // its next wait and is not resumed.
    Routine EndsOwnObject(bool destroy) {
        co_await NextFrame();
        if (destroy)
            Destroy(gameObject());
        else
            gameObject()->SetActive(false);
        Step("same segment");
        co_await NextFrame();
        Step("never");
    }
    Routine Blink(int times) {
        for (int i = 0; i < times; ++i) {
            Step("blink");
            // Also waits after the last blink, so Blink(2) logs in two frames and returns in the
            // third.
            co_await NextFrame();
        }
    }
    Routine Throws() {
        // Puts the throw into a resumed frame, so the exception arises under the scheduler and not
        // inside StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

// Starts a routine while it is being torn down.
class LateStarter : public Runner {
    KES_COMPONENT(LateStarter, Runner)
public:
    // Both hooks start an endless Tick, so one that outlived its owner would show as a rising
    // g_ticks.
    void OnDisable() override { StartCoroutine(Tick()); }
    void OnDestroy() override { StartCoroutine(Tick()); }
};

class EngineRoutines : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_ticks = 0;
        runner = GameObject::Create("R")->AddComponent<Runner>();
        Frames(1); // past Start
        CallLog().clear();
    }
    Runner* runner = nullptr;
};

TEST_F(EngineRoutines, RunsToTheFirstWaitAtOnceThenOncePerFrameAfterUpdate) {
    runner->logFrames = true;
    runner->StartCoroutine(runner->Steps());
    // Logged before any frame has run: the first segment executes within StartCoroutine.
    EXPECT_EQ(CallLog(), std::vector<std::string>{"a@1"});
    Frames(2);
    // The resumed parts b and c sit between Update and LateUpdate of their frames.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"a@1", "Update@2", "b@2", "LateUpdate@2", "Update@3",
                                                   "c@3", "LateUpdate@3"}));
    EXPECT_EQ(engine().routines().size(), 0u);
}

TEST_F(EngineRoutines, WaitCountsScaledTimeAndWaitRealtimeDoesNot) {
    struct Case {
        float timeScale;
        bool realtime;
        int frames; // until resumed at 0.25 s a frame; -1: not within 40 frames
    };
    // The wait is 1 s and a frame 0.25 s. At scale 0.5 a frame adds 0.125 s, hence 8 frames; at
    // 0.001 forty frames add just 0.01 s, so the wait does not end within the limit.
    const Case cases[] = {{1.0f, false, 4},    {0.5f, false, 8}, {2.0f, false, 2}, {0.0f, false, -1},
                          {0.001f, false, -1}, {1.0f, true, 4},  {0.5f, true, 4},  {0.0f, true, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timeScale << (c.realtime ? " realtime" : " scaled"));
        CallLog().clear();
        Time::SetTimeScale(c.timeScale);
        // The cases that do not resume leave a waiting routine behind, which could otherwise log
        // into a later case.
        runner->StopAllCoroutines();
        const int64_t began = Time::frameCount();
        runner->StartCoroutine(runner->WaitFor(1.0f, c.realtime));
        int frames = 0;
        // The limit of 40 frames ends the loop for waits that stand still.
        while (CallLog().empty() && frames < 40) {
            engine().Tick(0.25);
            ++frames;
        }
        EXPECT_EQ(CallLog().empty() ? -1 : frames, c.frames);
        if (!CallLog().empty()) {
            EXPECT_EQ(CallLog().front(), fmt::format("waited@{}", began + c.frames));
        }
    }
}

TEST_F(EngineRoutines, WaitsOfWholeFramesResumeOnTimeLateInAGame) {
    // Half a second is 30 frames at 60 Hz and 25 at 50 Hz, wherever the clock stands.
    for (int rate : {60, 50}) {
        for (int offset : {7, 1001, 21601}) {
            SCOPED_TRACE(testing::Message() << rate << " Hz, after " << offset << " frames");
            Frames(offset, 1.0 / rate);
            for (bool realtime : {false, true}) {
                CallLog().clear();
                const int64_t began = Time::frameCount();
                runner->StartCoroutine(runner->WaitFor(0.5f, realtime));
                // Runs one frame past the due one, so a late resume is logged with the wrong
                // number instead of being missed.
                Frames(rate / 2 + 1, 1.0 / rate);
                EXPECT_EQ(CallLog(), std::vector<std::string>{fmt::format("waited@{}", began + rate / 2)})
                    << (realtime ? "realtime" : "scaled");
            }
        }
    }
}

TEST_F(EngineRoutines, WaitZeroStillWaitsAFrame) {
    runner->StartCoroutine(runner->WaitFor(0.0f, false));
    EXPECT_TRUE(CallLog().empty());
    Frames(1);
    // Started in frame 1, resumed in frame 2: a zero wait does not continue within StartCoroutine.
    EXPECT_EQ(CallLog(), std::vector<std::string>{"waited@2"});
}

TEST_F(EngineRoutines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    runner->logFrames = true;
    runner->StartCoroutine(runner->EndOfFrames(2));
    Frames(2);
    // The second EndOfFrame is awaited at the end of frame 2 and must resume in frame 3, not again
    // in frame 2.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"Update@2", "LateUpdate@2", "eof@2", "Update@3",
                                                   "LateUpdate@3", "eof@3"}));
}

TEST_F(EngineRoutines, WaitUntilResumesInTheFrameThePredicateHolds) {
    // Already true at the start, to show that the predicate does not end the wait in the starting
    // frame.
    runner->flag = true;
    runner->StartCoroutine(runner->UntilFlag());
    EXPECT_TRUE(CallLog().empty()) << "a wait never ends in the frame it began";
    Frames(1);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"until@2"});

    CallLog().clear();
    runner->flag = false;
    runner->StartCoroutine(runner->UntilFlag());
    // Frames 3 to 5 pass with the flag down; it is raised before frame 6, where the routine
    // resumes.
    Frames(3);
    EXPECT_TRUE(CallLog().empty());
    runner->flag = true;
    Frames(1);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"until@6"});
}

TEST_F(EngineRoutines, AwaitedChildRunsInlineAndAddsNoFrames) {
    // The logs in the table are written as if the routine started in frame 1.
    struct Case {
        int waits;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        // A child that never waits is a plain call.
        {0,
         {"parent in@1", "child in@1", "child out@1", "parent mid@1", "child in@1", "child out@1",
          "parent out@1"}},
        // The parent goes on in the frame its child finishes.
        {1,
         {"parent in@1", "child in@1", "child out@2", "parent mid@2", "child in@2", "child out@3",
          "parent out@3"}},
        {2,
         {"parent in@1", "child in@1", "child out@3", "parent mid@3", "child in@3", "child out@5",
          "parent out@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waits);
        CallLog().clear();
        const int64_t base = Time::frameCount();
        runner->StartCoroutine(runner->Parent(c.waits));
        // Six frames cover the longest case, which ends four frames after its start.
        for (int i = 0; i < 6; ++i)
            engine().Tick(0.25);
        std::vector<std::string> expected;
        for (const std::string& e : c.log) {
            const size_t at = e.find('@');
            // Shifts a table entry to the real starting frame. The second case starts in frame 7,
            // so "child out@2" becomes 7 - 1 + 2 = 8.
            expected.push_back(e.substr(0, at + 1) + std::to_string(base - 1 + std::stoi(e.substr(at + 1))));
        }
        EXPECT_EQ(CallLog(), expected);
    }
    CallLog().clear();
    runner->StartCoroutine(runner->Grandparent());
    for (int i = 0; i < 3; ++i)
        engine().Tick(0.25);
    const int64_t f = Time::frameCount();
    // Parent(1) takes two quarter-second waits, so the outermost routine finishes in the second of
    // the three frames, f - 1.
    EXPECT_EQ(CountOf(fmt::format("grandparent out@{}", f - 1)), 1u);
}

TEST_F(EngineRoutines, DeactivationStopsRoutinesAndLeavesFieldsAsTheyWere) {
    runner->StartCoroutine(runner->Guard());
    runner->StartCoroutine(runner->Tick());
    EXPECT_TRUE(runner->guardUp);
    Frames(2);
    runner->gameObject()->SetActive(false);
    // Taken after deactivation; neither the inactive frames nor those after reactivation may raise
    // it.
    const int ticks = g_ticks;
    Frames(120);
    runner->gameObject()->SetActive(true);
    Frames(120);
    EXPECT_TRUE(runner->guardUp) << "the routine was stopped, not finished";
    EXPECT_EQ(g_ticks, ticks);
    EXPECT_EQ(engine().routines().size(), 0u);
}

TEST_F(EngineRoutines, DestructionStopsRoutines) {
    runner->StartCoroutine(runner->Tick());
    Frames(2);
    Destroy(runner->gameObject());
    // Gives the destruction a frame to take effect before the count is taken.
    Frames(1);
    const int ticks = g_ticks;
    Frames(5);
    EXPECT_EQ(g_ticks, ticks);
    EXPECT_EQ(engine().routines().size(), 0u);
}

TEST_F(EngineRoutines, SceneUnloadEndsTheSceneRoutinesButNotThoseOfObjectsThatSurviveIt) {
    auto* kept = GameObject::Create("Kept")->AddComponent<Runner>();
    DontDestroyOnLoad(kept->gameObject());
    for (int i = 0; i < 3; ++i)
        runner->StartCoroutine(runner->Tick());
    kept->StartCoroutine(kept->Tick());
    RegisterScene("Next", 1, [] { GameObject::Create("New")->AddComponent<LateStarter>(); });
    engine().LoadSceneNow("Next");
    // Three routines belonged to the unloaded scene; the one on the kept object remains.
    EXPECT_EQ(engine().routines().size(), 1u);
    const int ticks = g_ticks;
    Frames(3);
    // One surviving routine adds one tick per frame, so a leftover would make the sum larger than
    // three.
    EXPECT_EQ(g_ticks, ticks + 3);
    // Routines started while a scene is torn down end with it too.
    engine().LoadSceneNow("Next");
    Frames(1);
    EXPECT_EQ(engine().routines().size(), 1u);
}

TEST_F(EngineRoutines, RoutineStartedWhileBeingDestroyedNeverOutlivesItsOwner) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject);
        g_ticks = 0;
        auto* late = GameObject::Create("Late")->AddComponent<LateStarter>();
        Frames(1);
        // Destroying the component alone must give the same result as destroying its whole object.
        if (wholeObject)
            Destroy(late->gameObject());
        else
            Destroy(late);
        Frames(1);
        const int ticks = g_ticks;
        Frames(5);
        EXPECT_EQ(g_ticks, ticks);
        EXPECT_EQ(engine().routines().size(), 0u);
    }
}

TEST_F(EngineRoutines, StopCoroutineAndStopAllCoroutines) {
    Coroutine a = runner->StartCoroutine(runner->Tick());
    Frames(2);
    // One tick at the start and one in each of two frames.
    EXPECT_EQ(g_ticks, 3);
    runner->StopCoroutine(a);
    Frames(2);
    EXPECT_EQ(g_ticks, 3);
    runner->StopCoroutine(a); // stopping twice is harmless

    // StopAllCoroutines touches only this behaviour's routines.
    auto* other = GameObject::Create("Other")->AddComponent<Runner>();
    other->StartCoroutine(other->Steps());
    runner->StartCoroutine(runner->Tick());
    runner->StartCoroutine(runner->Guard());
    runner->StopAllCoroutines();
    Frames(2);
    // The new Tick counts once at its start, from 3 to 4, and is stopped before a frame runs.
    EXPECT_EQ(g_ticks, 4);
    // The other runner's Steps reaches c two frames after its start, which is the current frame,
    // so it was not stopped.
    EXPECT_EQ(CountOf("c@" + std::to_string(Time::frameCount())), 1u);
}

TEST_F(EngineRoutines, StoppingARoutineStopsTheChildItAwaits) {
    Coroutine parent = runner->StartCoroutine(runner->Grandparent());
    // Half of the child's 0.25 s wait, so the child is suspended when its outermost parent is
    // stopped.
    engine().Tick(0.125);
    runner->StopCoroutine(parent);
    for (int i = 0; i < 8; ++i)
        engine().Tick(0.125);
    // Another second has passed without "child out", so the nested child was stopped along with
    // its parents.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"parent in@1", "child in@1"}));
    EXPECT_EQ(engine().routines().size(), 0u);
}

TEST_F(EngineRoutines, ARoutineCanStopItself) {
    runner->StartCoroutine(runner->Tick());
    runner->StartCoroutine(runner->StopsAllInside());
    Frames(3);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"before@1"});
    EXPECT_EQ(g_ticks, 1) << "StopAllCoroutines inside a routine stops its siblings too";

    CallLog().clear();
    // The routine waits a frame before it uses self, so the handle returned here is stored in
    // time.
    runner->self = runner->StartCoroutine(runner->StopsSelfLater());
    Frames(3);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"same segment@5"});
    EXPECT_EQ(engine().routines().size(), 0u);
}

TEST_F(EngineRoutines, ARoutineMayDestroyOrDeactivateItsOwnObject) {
    // Deactivation comes first because the destroy pass leaves no runner for a further round.
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        CallLog().clear();
        // The Ref reads null once the object is destroyed, so it can be tested after the runner
        // pointer has become invalid.
        Ref<GameObject> go = runner->gameObject();
        go->SetActive(true);
        const int64_t began = Time::frameCount();
        runner->StartCoroutine(runner->EndsOwnObject(destroy));
        Frames(3);
        EXPECT_EQ(go.get() == nullptr, destroy);
        EXPECT_EQ(CallLog(), std::vector<std::string>{fmt::format("same segment@{}", began + 1)});
        EXPECT_EQ(engine().routines().size(), 0u);
    }
}

TEST_F(EngineRoutines, StartingOnAnInactiveObjectFailsWithAWarning) {
    runner->gameObject()->SetActive(false);
    Coroutine c = runner->StartCoroutine(runner->Steps());
    // The handle is empty and not even the first segment has run.
    EXPECT_FALSE(c);
    EXPECT_TRUE(CallLog().empty());
    EXPECT_TRUE(Logged("warning", "inactive"));
    runner->gameObject()->SetActive(true);
    // A refused routine is not kept for later: reactivating the object starts nothing.
    Frames(2);
    EXPECT_TRUE(CallLog().empty());
    // A disabled behaviour on an active object may run routines.
    runner->SetEnabled(false);
    EXPECT_TRUE(runner->StartCoroutine(runner->Steps()));
    Frames(2);
    // The entries a, b and c: the routine ran to its end although the behaviour was disabled.
    EXPECT_EQ(CallLog().size(), 3u);
}

TEST_F(EngineRoutines, StartByNameGoesThroughTheMethodTable) {
    runner->StartCoroutine("Blink", 2);
    EXPECT_EQ(CallLog(), std::vector<std::string>{"blink@1"});
    Frames(3);
    // Frame 4 has been reached, yet Blink(2) logged in frames 1 and 2 only.
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"blink@1", "blink@2"}));
    runner->StartCoroutine("Blink", 1.0f); // converted to int
    EXPECT_EQ(CountOf("blink@4"), 1u);

    runner->StartCoroutine("Unknown");
    EXPECT_TRUE(Logged("error", "Unknown"));
    runner->gameObject()->SetActive(false);
    runner->StartCoroutine("Blink", 1);
    // Still the single entry from the float call above, so the start on the inactive object ran
    // nothing.
    EXPECT_EQ(CountOf("blink@4"), 1u);
}

TEST_F(EngineRoutines, AFailingRoutineIsLoggedAndStopped) {
    runner->StartCoroutine(runner->Throws());
    // The throw comes in the first of these frames. It must end up as a logged error and remove
    // the routine, without escaping from the frame.
    Frames(2);
    EXPECT_TRUE(Logged("error", "boom"));
    EXPECT_EQ(engine().routines().size(), 0u);
}

} // namespace
} // namespace engine::test
