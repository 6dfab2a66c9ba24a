// Mesh: triangles with per-vertex normals and colours, the only geometry the renderer draws.
// Meshes are immutable once shared (std::shared_ptr<const Mesh>); the renderer uploads each once.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    float radius() const { return glm::length(max - min) * 0.5f; }
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    // Unique per mesh object (copies get their own), so GPU copies are keyed safely.
    uint64_t id() const { return id_; }
    Bounds bounds() const;
    size_t triangleCount() const { return indices.size() / 3; }

    // Adds a triangle with its own three vertices and a face normal (flat, faceted shading);
    // corners in counter-clockwise order seen from outside.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color);
    // Appends `other` moved by `transform` (normals follow it), optionally recoloured.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void SetColor(glm::vec4 color);

private:
    uint64_t id_;
};

} // namespace engine
