// Frame and fixed-step timing: scaled deltas, steps per frame, the catch-up cap, the clock.
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Counts fixed steps per frame and records what Time says inside them.
class StepCounter : public Behaviour {
    KES_COMPONENT(StepCounter, Behaviour)
public:
    // Steps seen since the last Update, not a running total.
    int steps = 0;
    std::vector<int> perFrame;
    std::vector<float> fixedTimes;
    // Both flags start true and are ANDed at each step, so one bad step leaves them false for
    // good. With no steps at all they stay true.
    bool sawFixedDelta = true, sawFixedFlag = true;
    float updateTime = 0, updateDelta = 0;
    bool updateInFixed = false;

    void FixedUpdate() override {
        ++steps;
        // This reads the general clock, not fixedTime(), to show that time() itself switches to
        // fixed time inside a step.
        fixedTimes.push_back(Time::time());
        sawFixedDelta = sawFixedDelta && Time::deltaTime() == Time::fixedDeltaTime();
        sawFixedFlag = sawFixedFlag && Time::inFixedTimeStep();
    }
    void Update() override {
        // Storing the count here credits steps to the right frame only because a frame's fixed
        // steps run before its Update.
        perFrame.push_back(steps);
        steps = 0;
        updateTime = Time::time();
        updateDelta = Time::deltaTime();
        updateInFixed = Time::inFixedTimeStep();
    }
};

class EngineTime : public EngineTest {
protected:
    // The zero-length tick starts the component without adding game time. Clearing perFrame
    // afterwards drops that tick's entry, so index 0 is the first frame the test itself drives.
    StepCounter* MakeCounter() {
        auto* c = GameObject::Create("Counter")->AddComponent<StepCounter>();
        engine().Tick(0.0); // Start, no time
        c->perFrame.clear();
        return c;
    }
};

// The three frames add 0.25, 0.25 * 0.5 = 0.125 and 0 to time(), giving 0.375, while the unscaled
// clock gains 0.25 each time. Frames still count at scale 0.
TEST_F(EngineTime, DeltaTimeIsScaledAndTimeAccumulates) {
    const int64_t frames = Time::frameCount();
    engine().Tick(0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    Time::SetTimeScale(0.5f);
    engine().Tick(0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.375f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
    Time::SetTimeScale(0.0f);
    engine().Tick(0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.375f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);
    EXPECT_EQ(Time::frameCount(), frames + 3);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// With a 0.02 step, a 0.05 frame runs 2 steps and keeps 0.01; the next has 0.06 and runs 3,
// leaving nothing. Many totals land exactly on a multiple of the step, so rounding must not lose
// one.
TEST_F(EngineTime, FixedStepsPerFrameFollowTheAccumulatedTime) {
    struct Case {
        double dt;
        float timeScale;
        std::vector<int> steps;
    };
    const Case cases[] =
        {
            {0.05, 1.0f, {2, 3, 2, 3, 2, 3}}, {0.02, 1.0f, {1, 1, 1, 1, 1, 1}},
            {0.01, 1.0f, {0, 1, 0, 1, 0, 1}}, {0.03, 1.0f, {1, 2, 1, 2, 1, 2}},
            {0.05, 0.5f, {1, 1, 1, 2, 1, 1}}, // 0.025 a frame: a second step every fourth frame
            {0.05, 0.0f, {0, 0, 0, 0, 0, 0}},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dt << " x" << c.timeScale);
        // Assigning over the old engine would construct the new one while the old still lived. A
        // new engine also keeps a leftover, such as 0.01 after six frames of 0.025, out of the
        // next case.
        engine_.reset(); // one engine at a time
        engine_ = std::make_unique<Engine>();
        InstallSubsystems(*engine_);
        StepCounter* counter = MakeCounter();
        Time::SetTimeScale(c.timeScale);
        for (size_t i = 0; i < c.steps.size(); ++i)
            engine().Tick(c.dt);
        EXPECT_EQ(counter->perFrame, c.steps);
        EXPECT_TRUE(counter->sawFixedDelta);
        EXPECT_TRUE(counter->sawFixedFlag);
        EXPECT_FALSE(counter->updateInFixed);
    }
}

TEST_F(EngineTime, CatchUpIsCappedAndTheBacklogDropped) {
    StepCounter* counter = MakeCounter();
    // The cap rounds up: a maximum of 0.25 with a step of 0.02 would give 12.5, so 13 steps.
    const int cap = int(std::ceil(Time::maximumDeltaTime() / Time::fixedDeltaTime()));
    Time::SetTimeScale(10.0f);
    engine().Tick(0.1); // a whole second of game time
    engine().Tick(0.1);
    // Back at normal scale, 0.02 is exactly one step. Any backlog kept from the two long frames
    // would show here as extra steps.
    Time::SetTimeScale(1.0f);
    engine().Tick(0.02);
    engine().Tick(0.02);
    EXPECT_EQ(counter->perFrame, (std::vector<int>{cap, cap, 1, 1}));
}

TEST_F(EngineTime, LongFramesAreClampedButRealTimeIsNot) {
    engine().Tick(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::time(), Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

// Four frames of 0.05 make 0.2, which is ten steps of 0.02. The first step reads 0.02, not 0, so
// fixed time advances before FixedUpdate is called.
TEST_F(EngineTime, FixedUpdateSeesFixedTimeAndUpdateSeesFrameTime) {
    StepCounter* counter = MakeCounter();
    for (int i = 0; i < 4; ++i)
        engine().Tick(0.05);
    ASSERT_EQ(counter->fixedTimes.size(), 10u);
    for (size_t i = 0; i < counter->fixedTimes.size(); ++i)
        EXPECT_NEAR(counter->fixedTimes[i], 0.02 * double(i + 1), 1e-5) << i;
    EXPECT_NEAR(counter->updateTime, 0.2, 1e-6);
    EXPECT_NEAR(counter->updateDelta, 0.05, 1e-6);
    EXPECT_NEAR(Time::fixedTime(), 0.2, 1e-5);
}

TEST_F(EngineTime, ManualClockDrivesFrames) {
    auto clock = std::make_unique<ManualClock>(0.25);
    // Taken before the move, which leaves clock null; the engine owns the object from then on.
    ManualClock* raw = clock.get();
    engine().SetClock(std::move(clock));
    engine().Frame();
    EXPECT_EQ(Time::deltaTime(), 0.0f) << "the first frame has no previous reading";
    raw->Step();
    engine().Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    raw->Advance(0.125);
    engine().Frame();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::time(), 0.375f);
    EXPECT_EQ(Time::frameCount(), 3);
}

} // namespace
} // namespace engine::test
