// What the renderer's passes share besides the renderer: frustum culling and the shader sources.
// Only the render module's sources include it.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace engine {

namespace render_detail {

struct Plane {
    glm::vec3 n;
    float d;
};

// The six planes of a view-projection, normals pointing inside.
inline std::array<Plane, 6> FrustumPlanes(const glm::mat4& m) {
    std::array<Plane, 6> planes;
    glm::vec4 rows[4] = {
        glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]), glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
        glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2]), glm::vec4(m[0][3], m[1][3], m[2][3], m[3][3])};
    glm::vec4 p[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                      rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (int i = 0; i < 6; ++i) {
        float len = glm::length(glm::vec3(p[i]));
        planes[size_t(i)] = {glm::vec3(p[i]) / len, p[i].w / len};
    }
    return planes;
}

inline bool SphereVisible(const std::array<Plane, 6>& planes, glm::vec3 c, float r) {
    for (const Plane& p : planes)
        if (glm::dot(p.n, c) + p.d < -r) return false;
    return true;
}

} // namespace render_detail

namespace shaders {
// The lit and compose programs' sources have no #version line: this adds it, and defines
// `define` (SHADOWS, EDGE_SMOOTHING) unless it is null.
std::string ProgramSource(const char* body, const char* define);
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
extern const char* const kComposeVertex;
extern const char* const kComposeFragment;
} // namespace shaders

} // namespace engine
