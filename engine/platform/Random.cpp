#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State StateFromSeed(uint32_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    Random::State state;
    state.s = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
               static_cast<uint32_t>(b >> 32)};
    // An all-zero state would only ever produce zeros; splitmix64 never yields two zero words in a
    // row, but keep the guard in case the seeding changes.
    if (state.s == std::array<uint32_t, 4>{}) state.s[0] = 1;
    return state;
}

// Unseeded runs are deterministic too; the command line seeds it for real play.
Random::State g_state = StateFromSeed(0);

constexpr uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// A coordinate in [-1, 1], both ends included.
float Signed() {
    return Random::value() * 2.0f - 1.0f;
}

// Draws are sequenced one by one: argument evaluation order differs between compilers.
glm::vec3 SignedVec3() {
    const float x = Signed();
    const float y = Signed();
    const float z = Signed();
    return {x, y, z};
}

glm::vec2 SignedVec2() {
    const float x = Signed();
    const float y = Signed();
    return {x, y};
}

} // namespace

void Random::InitState(uint32_t seed) {
    g_state = StateFromSeed(seed);
}

Random::State Random::GetState() {
    return g_state;
}

void Random::SetState(const State& state) {
    g_state = state;
    if (g_state.s == std::array<uint32_t, 4>{}) g_state.s[0] = 1;
}

uint32_t Random::Next() {
    auto& s = g_state.s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Lemire's multiply-and-reject: maps 32 random bits onto the span without modulo bias.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    uint64_t m = static_cast<uint64_t>(Next()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(Next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0 itself.
    return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float a, float b) {
    const double t = value();
    const double v = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t;
    // Rounding back to float could step one ulp past an end; keep the result inside.
    return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p = SignedVec3();
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        const glm::vec3 p = SignedVec3();
        const float lengthSq = p.x * p.x + p.y * p.y + p.z * p.z;
        // Points near the centre are rejected too: normalising them would amplify rounding.
        if (lengthSq <= 1.0f && lengthSq > 1e-6f) return p / std::sqrt(lengthSq);
    }
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p = SignedVec2();
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

} // namespace engine
