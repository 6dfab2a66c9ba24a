// The mission's sounds: a bite with its landing and its miss, the fire attack's roar and its blast,
// and a footstep, synthesised once.
#include "content/gameplay/GameplayContent.h"
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace content {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Filtered noise with an exponential fade, plus a falling tone.
void Make(const std::string& name, double length, double noise, double decay, double toneFrom, double toneTo,
          double tone) {
    // Registering the sounds again does nothing once the clip exists.
    if (engine::AudioClip::Find(name)) return;
    const size_t count = size_t(length * kRate);
    std::vector<int16_t> samples(count);
    uint32_t state = 0x9E3779B9u;
    double low = 0.0, phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        // The unsigned arithmetic wraps on purpose, and the fixed seed makes each sound come out
        // the same on every run.
        state = state * 1664525u + 1013904223u;
        // Maps the upper 24 bits to the range from -1 up to, but not including, 1.
        const double white = double(state >> 8) / double(1u << 24) * 2.0 - 1.0;
        // A one-pole low-pass filter that softens the noise.
        low += (white - low) * 0.25;
        const double f = toneFrom + (toneTo - toneFrom) * t / length;
        // Summing the phase step by step keeps the tone continuous while its frequency glides.
        phase += 2.0 * kPi * f / kRate;
        // Besides the decay, a 4 ms rise and a 10 ms fall bring both ends to silence, which avoids
        // clicks.
        const double env =
            std::exp(-t * decay) * std::min(1.0, t / 0.004) * std::min(1.0, (length - t) / 0.01);
        const double v = (noise * low + tone * std::sin(phase)) * env;
        // Clamping first keeps the result within 26000, inside the 16-bit range.
        samples[i] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 26000.0));
    }
    engine::AudioClip::Register(std::make_unique<engine::AudioClip>(name, kRate, 1, std::move(samples)));
}

} // namespace

void RegisterMissionSounds() {
    Make(kBiteSound, 0.18, 0.9, 22.0, 260.0, 140.0, 0.4);
    Make(kFireSound, 1.2, 0.8, 1.5, 120.0, 90.0, 0.2);
    Make(kBlastSound, 0.9, 1.0, 4.5, 80.0, 35.0, 0.8);
    Make(kStepSound, 0.09, 0.7, 45.0, 110.0, 70.0, 0.3);
    Make(kBiteHitSound, 0.22, 0.6, 16.0, 150.0, 55.0, 0.9);
    Make(kBiteMissSound, 0.16, 0.5, 28.0, 900.0, 500.0, 0.08);
}

} // namespace content
