// The ad network's thread: scheduled work runs there, only when the main thread brings the clock
// up to it, earliest first, so a load of a given delay completes on the same frame in every run.
#include "sdk/ads/AdNetworkThread.h"
#include "tests/engine/EngineFixture.h"

#include <mutex>

namespace {

class AdNetworkThreadTest : public engine::test::EngineTest {};

TEST_F(AdNetworkThreadTest, TasksRunOnTheNetworkThreadWhenTheirTimeComesInDueOrder) {
    sdk::AdNetworkThread network("test network");
    std::mutex mutex;
    std::vector<std::pair<std::string, int64_t>> ran; // task, frame it ran on
    bool offMain = true;
    const std::thread::id main = std::this_thread::get_id();
    auto task = [&](std::string name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            ran.push_back({name, engine::Time::frameCount()});
            offMain = offMain && std::this_thread::get_id() != main && network.IsNetworkThread();
            // Work scheduled from the network thread with no delay runs in the same catch-up.
            if (name == "late")
                network.Schedule(0.0, [&] { ran.push_back({"chained", engine::Time::frameCount()}); });
        };
    };
    network.Schedule(0.5, task("late"));
    network.Schedule(0.1, task("early"));
    network.Schedule(0.1, task("early, second"));
    EXPECT_EQ(network.pendingCount(), 3u);
    Frames(5); // 5/60 s: nothing is due yet
    EXPECT_TRUE(ran.empty());
    Frames(25); // 0.5 s reached on frame 30
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"early", 6}, {"early, second", 6}, {"late", 30}, {"chained", 30}};
    EXPECT_EQ(ran, expected);
    EXPECT_TRUE(offMain);
    EXPECT_EQ(network.pendingCount(), 0u);
}

} // namespace
