// FrameTimes: how long the window's frames took, from one present to the next. The performance
// overlay draws the last few seconds as a graph; the summary (median, slowest 1 %, worst) covers
// every frame since the last Reset, which `--stats` prints when the game quits.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FrameTimes {
public:
    static constexpr size_t kRecent = 240; // frames in the graph

    void Add(float seconds);
    void Reset();

    size_t count() const { return all_.size(); }
    // The last frames, oldest first (at most kRecent).
    std::vector<float> Recent() const;
    float last() const { return all_.empty() ? 0.0f : all_.back(); }
    // Frames per second over the last second of frames (0 before the first frame).
    float fps() const;
    // The process's CPU time (every thread: the rasterizer's too) per frame since the last Reset:
    // on a machine shared with other work a steadier measure of the frame's cost than its time.
    float cpuPerFrame() const;

    struct Summary {
        size_t frames = 0;
        float median = 0.0f, p99 = 0.0f, worst = 0.0f; // seconds
    };
    Summary Summarize() const;
    // "1234 frames: median 16.2 ms (61.7 fps), slowest 1 % 21.0 ms (1.30x), worst 30.1 ms (1.86x)"
    static std::string Describe(const Summary& s);

private:
    std::vector<float> all_;
    double cpuAtReset_ = ProcessCpuSeconds();
    static double ProcessCpuSeconds();
};

} // namespace engine
