/*
 * Builds flat-shaded triangle geometry as a vertex list and an index list, and gives each mesh
 * object its own id. AddQuad goes through AddTriangle, which adds three fresh vertices per
 * triangle, while Append copies another mesh's lists with the indices shifted. Editing the
 * geometry leaves the id alone; construction and assignment draw a new one.
 */
#include "engine/graphics/Mesh.h"

#include <atomic>
#include <limits>

namespace engine {

namespace {
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
} // namespace

Mesh::Mesh() : id_(NextId()) {}
// Declaring the copy constructor suppresses the implicit move, so std::move on a Mesh also copies
// and draws a new id.
Mesh::Mesh(const Mesh& other) : vertices(other.vertices), indices(other.indices), id_(NextId()) {}
Mesh& Mesh::operator=(const Mesh& other) {
    vertices = other.vertices;
    indices = other.indices;
    id_ = NextId();
    return *this;
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts inverted, so the first vertex sets both corners.
    Bounds b{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (const Vertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // Dividing by a zero length would put NaN in the normal. A quad with two equal neighbouring
    // corners thus keeps one triangle.
    if (len < 1e-12f) return; // degenerate: nothing to draw
    n /= len;
    auto base = uint32_t(vertices.size());
    vertices.push_back({a, n, color});
    vertices.push_back({b, n, color});
    vertices.push_back({c, n, color});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    AddTriangle(a, b, c, color);
    AddTriangle(a, c, d, color);
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    // The inverse transpose keeps normals perpendicular under uneven scale: doubling x halves the
    // normal's x before normalising.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Taken before the loop grows the list: when appending to 6 vertices, index 0 becomes 6.
    auto base = uint32_t(vertices.size());
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const Vertex& v : other.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        out.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(out);
    }
    // A mirroring transform turns the winding inside out; flip it back.
    const bool flip = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base,
                 c = other.indices[i + 2] + base;
        if (flip) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

void Mesh::SetColor(glm::vec4 color) {
    for (Vertex& v : vertices)
        v.color = color;
}

} // namespace engine
