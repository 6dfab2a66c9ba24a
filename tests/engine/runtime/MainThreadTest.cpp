// Work handed to the main thread from other threads runs there at the frame's hand-over point, in
// the order posted; work posted while the hand-over runs waits for the next frame.
#include "engine/runtime/MainThread.h"
#include "tests/engine/EngineFixture.h"

#include <thread>

namespace engine::test {

namespace {

class MainThreadTest : public EngineTest {};

TEST_F(MainThreadTest, WorkPostedElsewhereRunsOnTheMainThreadAtTheNextFrameInOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> ran;
    bool allOnMain = true;
    std::thread other([&] {
        for (int i = 0; i < 3; ++i)
            MainThread::Post([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == main;
                // Posted during the hand-over: the next frame's.
                if (i == 2) MainThread::Post([&] { ran.push_back(99); });
            });
    });
    other.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before a frame";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(allOnMain);
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 99}));
}

// A feeder thread that answers the passing of time: its answers reach the same frame every run.
class Echo final : public MainThread::Feeder {
public:
    void CatchUp(double t) override {
        std::thread([&, t] {
            if (t >= 0.05) MainThread::Post([this, t] { seen.push_back(t); });
        }).join();
    }
    std::vector<double> seen;
};

TEST_F(MainThreadTest, FeedersAreBroughtUpToTheFrameBeforeTheHandOver) {
    Echo echo;
    MainThread::AddFeeder(&echo);
    Frames(3, 0.02);
    MainThread::RemoveFeeder(&echo);
    Frames(1, 0.02);
    ASSERT_EQ(echo.seen.size(), 1u)
        << "the answer to frame 3 is taken on frame 3, and a removed feeder is not asked";
    EXPECT_NEAR(echo.seen[0], 0.06, 1e-9);
}

} // namespace

} // namespace engine::test
