// The frame profile: the slowest frames are found, and what ran in them (the phase and the
// single slowest call, a behaviour's or a routine's) is named.
#include "engine/runtime/FrameProfile.h"

#include "tests/engine/EngineFixture.h"

#include <chrono>
#include <map>

namespace engine::test {
namespace {

// Far longer than anything else the test's frames do, so a busy machine cannot reorder them.
constexpr auto kSpin = std::chrono::milliseconds(40);

// Busy-waits on the steady clock, which clock adjustments cannot move, so a call lasts at least
// kSpin.
void Spin() {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (std::chrono::steady_clock::now() < until) {
    }
}

class NowAndThen : public Behaviour {
    KES_COMPONENT(NowAndThen, Behaviour)
public:
    int64_t slowUpdateFrame = -1;
    void Update() override {
        if (Time::frameCount() == slowUpdateFrame) Spin();
    }
    // Suspends once per frame and spins in the frame where the last wait resumes, so the cost
    // lands on the routine and not on Update.
    Routine SlowLater(int frames) {
        for (int i = 0; i < frames; ++i)
            co_await NextFrame();
        Spin();
    }
};

TEST_F(EngineTest, TheProfileNamesWhatRanInTheSlowestFrames) {
    auto* actor = GameObject::Create("Actor")->AddComponent<NowAndThen>();
    Frames(1);
    FrameProfile& profile = engine().profile();
    Frames(3);
    EXPECT_EQ(profile.count(), 0u) << "off: nothing is kept";

    profile.SetEnabled(true);
    // The two spins fall in different frames: with a count of N here, Update spins in N + 3 and
    // the routine in N + 6, both within the ten frames run below.
    actor->slowUpdateFrame = Time::frameCount() + 3;
    actor->StartCoroutine(actor->SlowLater(6));
    const int64_t routineFrame = Time::frameCount() + 6;
    Frames(10);
    ASSERT_EQ(profile.count(), 10u);

    const std::vector<FrameProfile::Frame> slowest = profile.Slowest(2);
    ASSERT_EQ(slowest.size(), 2u);
    // Both frames spin for about the same time, so either may come first; keying by frame number
    // avoids relying on their order.
    std::map<int64_t, FrameProfile::Frame> byNumber;
    for (const FrameProfile::Frame& f : slowest)
        byNumber[f.number] = f;
    // These checks must precede the lookups below, since operator[] would insert an empty frame
    // for a missing number.
    ASSERT_TRUE(byNumber.count(actor->slowUpdateFrame)) << FrameProfile::Describe(slowest[0]);
    ASSERT_TRUE(byNumber.count(routineFrame)) << FrameProfile::Describe(slowest[1]);

    const FrameProfile::Frame& update = byNumber[actor->slowUpdateFrame];
    EXPECT_STREQ(update.slowestType, "NowAndThen");
    EXPECT_EQ(update.slowestWhat, "Update");
    // 0.04 s is kSpin in seconds, a lower bound because a spin may overrun.
    EXPECT_GE(update.phase[FrameProfile::kUpdate], 0.04f);
    EXPECT_GE(update.seconds, update.phase[FrameProfile::kUpdate]);
    EXPECT_NE(FrameProfile::Describe(update).find("update "), std::string::npos)
        << FrameProfile::Describe(update);

    const FrameProfile::Frame& routine = byNumber[routineFrame];
    EXPECT_STREQ(routine.slowestType, "NowAndThen");
    EXPECT_EQ(routine.slowestWhat, "routine");
    EXPECT_GE(routine.phase[FrameProfile::kRoutines], 0.04f);

    const FrameProfile::CpuSummary cpu = profile.SummarizeCpu();
    // Only the ordering is checked, as the actual times depend on the machine.
    EXPECT_GE(cpu.worst, cpu.p99);
    EXPECT_GE(cpu.p99, cpu.median);

    profile.Reset();
    EXPECT_EQ(profile.count(), 0u);
}

} // namespace
} // namespace engine::test
