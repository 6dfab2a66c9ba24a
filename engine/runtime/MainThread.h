// MainThread: the hand-over of work from other threads (an ad network's, say) to the engine's main
// thread. Work posted from any thread runs on the main thread at one fixed point of the frame,
// after the input devices are read and the new behaviours have started. Threads that produce such work can
// register as feeders: at that point each is first brought up to the frame's unscaled time and waited for, so
// a run on a fixed step sees every event on the same frame, however the threads are scheduled.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
public:
    // A thread of its own that posts work in answer to the passing of time.
    class Feeder {
    public:
        virtual ~Feeder() = default;
        // Called on the main thread: do everything due by `unscaledTime` and return when done.
        virtual void CatchUp(double unscaledTime) = 0;
    };

    // Any thread. `work` runs on the main thread at the next hand-over point.
    static void Post(std::function<void()> work);
    // Main thread only.
    static void AddFeeder(Feeder* feeder);
    static void RemoveFeeder(Feeder* feeder);

    // The hand-over point (the engine calls it once a frame): brings every feeder up to
    // `unscaledTime`, then runs the work posted before this call began, in the order posted.
    // Work posted while it runs waits for the next frame.
    static void RunPending(double unscaledTime);
    // Drops work not yet run (an engine shutting down).
    static void Clear();
    static size_t pendingCount();

    // The thread that created the engine; true there.
    static void BindToCurrentThread();
    static bool IsCurrent();
};

} // namespace engine
