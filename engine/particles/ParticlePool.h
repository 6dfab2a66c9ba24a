// ParticlePool: the live particles of one emitter in flat arrays (one per attribute), sized once
// to the emitter's capacity. Spawning takes the next free slot, dying swaps the last live particle
// into the gap, so the live ones stay packed at the front and a frame allocates nothing.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ParticlePool {
public:
    // Sizes the arrays for `capacity` particles; a smaller or equal capacity keeps them.
    void Reserve(int capacity);
    int capacity() const { return capacity_; }
    int size() const { return count_; }
    bool full() const { return count_ >= capacity_; }

    // A new particle's slot (the caller fills it in), or -1 when the pool is full.
    int Spawn();
    // Removes particle `i`; the last live particle moves into its slot.
    void Kill(int i);
    void Clear() { count_ = 0; }

    // How many times the arrays were (re)allocated since the pool was made: once per capacity.
    int allocations() const { return allocations_; }

    std::vector<glm::vec3> position;
    std::vector<glm::vec3> velocity;
    std::vector<float> age;
    std::vector<float> lifetime;
    std::vector<float> scale;    // the particle's own size factor
    std::vector<float> rotation; // radians
    std::vector<float> spin;     // radians per second

private:
    int capacity_ = 0;
    int count_ = 0;
    int allocations_ = 0;
};

} // namespace engine
