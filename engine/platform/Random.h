// The engine's random generator: one seeded stream shared by the game, so that a run with the
// same seed and the same inputs replays exactly. xoshiro128** seeded through splitmix64, written
// out here so results do not depend on the standard library.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Main thread only: worker code (terrain generation, bakes) keeps its own seeded generator so it
// never shifts the game's stream.
class Random {
public:
    struct State {
        std::array<uint32_t, 4> s{};
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // [a, b); returns a when b <= a. Unbiased for every span.
    static int Range(int a, int b);
    // Between a and b, both ends included (either order).
    static float Range(float a, float b);
    // [0, 1], both ends included.
    static float value();

    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static glm::vec2 insideUnitCircle();

private:
    static uint32_t Next();
};

} // namespace engine
