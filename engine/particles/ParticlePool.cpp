/*
 * Live particles fill slots 0 to size() - 1 of parallel arrays, so a new attribute must be both
 * resized in Reserve() and copied in Kill().
 */
#include "engine/particles/ParticlePool.h"

namespace engine {

void ParticlePool::Reserve(int capacity) {
    if (capacity <= capacity_) return;
    capacity_ = capacity;
    const size_t n = size_t(capacity);
    position.resize(n);
    velocity.resize(n);
    age.resize(n);
    lifetime.resize(n);
    scale.resize(n);
    rotation.resize(n);
    spin.resize(n);
    ++allocations_;
}

int ParticlePool::Spawn() {
    if (count_ >= capacity_) return -1;
    return count_++;
}

void ParticlePool::Kill(int i) {
    const int last = --count_;
    // With five live, Kill(1) copies slot 4 into slot 1, while Kill(4) only shrinks the count.
    if (i == last) return;
    const auto from = size_t(last), to = size_t(i);
    position[to] = position[from];
    velocity[to] = velocity[from];
    age[to] = age[from];
    lifetime[to] = lifetime[from];
    scale[to] = scale[from];
    rotation[to] = rotation[from];
    spin[to] = spin[from];
}

} // namespace engine
