// ParticlePass: draws the particles a camera sees after the scene's transparent meshes: the
// batcher's quads streamed into one vertex buffer, one draw per batch (alpha-blended, then
// additive), textured from the particle atlas, fogged like the meshes, depth-tested without
// writing depth. Needs a current GL context.
#pragma once

#include "engine/particles/ParticleBatcher.h"
#include "engine/render/ShaderProgram.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

struct ParticleFog {
    int mode = 0; // 0 none, 1 linear, 2 exponential, 3 exponential squared
    glm::vec3 color{0.0f};
    float density = 0.0f, start = 0.0f, end = 0.0f;
    float drawDistance = 1e9f;
};

class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Initialize(std::string* error);
    // Draws into the bound target; returns the number of draws made. `quads` is set to the
    // number of particles drawn.
    int Draw(const ParticleView& view, const ParticleFog& fog, int& quads);

private:
    void EnsureIndices(int quads);

    ParticleBatcher batcher_;
    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, atlas_ = 0;
    int indexQuads_ = 0;
    size_t vertexCapacity_ = 0;
};

} // namespace engine
