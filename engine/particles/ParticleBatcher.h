// ParticleBatcher: turns the live particles of every emitter a camera sees into camera-facing
// quads, one run of vertices per material (alpha-blended, then additive), ready for one draw
// each. Alpha-blended particles are sorted far to near over all emitters; additive ones need no
// order. Its buffers grow to the largest frame and are reused, so steady frames allocate nothing.
#pragma once

#include "engine/particles/ParticleSettings.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem;

struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 uv;
    uint32_t color; // RGBA8, straight alpha
};

// One draw: `quads` quads from vertex `firstVertex` (four vertices each), in one blend mode.
struct ParticleBatch {
    ParticleBlend blend;
    int firstVertex;
    int quads;
};

struct ParticleView {
    glm::vec3 eye{0.0f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1}; // the camera's axes in the world
    glm::mat4 viewProjection{1.0f};                          // for culling whole emitters
    uint32_t layerMask = 0xFFFFFFFFu;
};

class ParticleBatcher {
public:
    void Build(const std::vector<ParticleSystem*>& systems, const ParticleView& view);

    const std::vector<ParticleVertex>& vertices() const { return vertices_; }
    const std::vector<ParticleBatch>& batches() const { return batches_; }
    int quadCount() const { return int(vertices_.size() / 4); }

private:
    struct Ref {
        float depth;
        int system; // index into visible_
        int particle;
    };
    void AddQuad(const ParticleSystem& system, int particle, const ParticleView& view,
                 const glm::mat4& toWorld);

    std::vector<const ParticleSystem*> visible_;
    std::vector<Ref> sorted_;
    std::vector<ParticleVertex> vertices_;
    std::vector<ParticleBatch> batches_;
};

} // namespace engine
