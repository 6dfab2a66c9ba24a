// What keeping a replay costs a frame: the recorder's frame bracket and clock reading with a
// window's typical input (a mouse move, a stick, now and then a key), and the text of a
// ten-minute window run (36,000 frames at 60 fps) with its size.
#include "engine/input/Input.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/Replay.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// One frame's input as a window delivers it while a player hunts.
void FeedFrame(int64_t frame) {
    const float t = float(frame) * 0.016f;
    Input::SetMousePosition({640.0f + 100.0f * std::sin(t), 360.0f + 50.0f * std::cos(t)});
    Input::AddMouseDelta({std::sin(t) * 3.0f, std::cos(t) * 2.0f});
    Input::SetGamepadAxes({std::sin(t), std::cos(t)}, {0.0f, 0.0f}, 0.0f);
    if (frame % 30 == 0) Input::SetKey(KeyCode::J, (frame / 30) % 2 == 0);
}

void BM_RecordFrame(benchmark::State& state) {
    InputRecorder recorder;
    recorder.Start(Replay{});
    int64_t frame = 0;
    for (auto _ : state) {
        FeedFrame(frame);
        recorder.BeginFrame();
        recorder.NoteClock(double(frame) / 60.0);
        recorder.EndFrame();
        // A session's worth, then start again so memory stays that of one session.
        if (++frame == 36000) {
            recorder.Start(Replay{});
            frame = 0;
        }
    }
    recorder.Stop();
    Input::ResetAll();
}
BENCHMARK(BM_RecordFrame);

void BM_TenMinuteReplayText(benchmark::State& state) {
    InputRecorder recorder;
    recorder.Start(Replay{});
    for (int64_t frame = 0; frame < 36000; ++frame) {
        FeedFrame(frame);
        recorder.BeginFrame();
        recorder.NoteClock(double(frame) / 60.0);
        recorder.EndFrame();
    }
    recorder.Stop();
    Input::ResetAll();
    const Replay replay = recorder.Snapshot("0000000000000000");
    size_t bytes = 0;
    for (auto _ : state)
        bytes = replay.ToText().size();
    state.counters["bytes"] = double(bytes);
    state.counters["events"] = double(replay.events.size());
}
BENCHMARK(BM_TenMinuteReplayText)->Unit(benchmark::kMillisecond);

} // namespace
