// What the ad networks cost every frame: the main thread brings each network's thread up to the
// frame's time and waits for it (idle, and with a load completing), then runs what was handed over.
#include "engine/runtime/MainThread.h"
#include "sdk/ads/AdNetworkThread.h"

#include <benchmark/benchmark.h>

namespace {

void BM_IdleNetworkHandOver(benchmark::State& state) {
    sdk::AdNetworkThread network("bench network");
    double t = 0.0;
    for (auto _ : state) {
        t += 1.0 / 60.0;
        engine::MainThread::RunPending(t);
    }
}
BENCHMARK(BM_IdleNetworkHandOver);

void BM_LoadCompletingEveryFrame(benchmark::State& state) {
    sdk::AdNetworkThread network("bench network");
    int handled = 0;
    double t = 0.0;
    for (auto _ : state) {
        network.Schedule(0.0, [&] { engine::MainThread::Post([&] { ++handled; }); });
        t += 1.0 / 60.0;
        engine::MainThread::RunPending(t);
    }
    benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_LoadCompletingEveryFrame);

} // namespace
