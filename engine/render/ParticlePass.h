// ParticlePass: draws the particles a camera sees after the scene's transparent meshes: the
// batcher's quads streamed into one vertex buffer, one draw per batch (alpha-blended, then
// additive), textured from the particle atlas, fogged like the meshes, depth-tested without
// writing depth. Given the target's depth, particles fade where they meet the scene's surfaces
// (soft particles): the depth under the particles is copied first, since a target's own depth
// cannot be read while it is drawn into. Needs a current GL context.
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

// The target the particles are drawn into, for the fade near surfaces: whether to fade, its
// framebuffer (0: the window's), its size, and the camera's near and far planes.
struct ParticleDepth {
    bool fade = false;
    unsigned framebuffer = 0;
    int width = 0, height = 0;
    float nearPlane = 0.1f, farPlane = 1000.0f;
};

class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Initialize(std::string* error);
    // Draws into the bound target; returns the number of draws made. `quads` is set to the
    // number of particles drawn, `softened` to whether they faded near the scene's surfaces.
    int Draw(const ParticleView& view, const ParticleFog& fog, const ParticleDepth& depth, int& quads,
             bool& softened);

private:
    void EnsureIndices(int quads);
    // Copies the target's depth under the particles' quads into depthCopy_; false if the quads
    // cover no pixel of it.
    bool CopyDepth(const ParticleView& view, const ParticleDepth& depth);

    ParticleBatcher batcher_;
    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, atlas_ = 0;
    unsigned depthCopy_ = 0, depthCopyFbo_ = 0;
    int depthCopyWidth_ = 0, depthCopyHeight_ = 0;
    unsigned depthCopyFormat_ = 0, windowDepthFormat_ = 0;
    // The window's depth could not be copied (its format differs from the copy's): no fade there.
    bool windowDepthUnreadable_ = false;
    int indexQuads_ = 0;
    size_t vertexCapacity_ = 0;
};

} // namespace engine
