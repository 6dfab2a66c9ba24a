// Primitives face outward (the renderer culls back faces, so an inverted face is a hole) and have
// the size they were asked for.
#include "engine/graphics/ProceduralMesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

// Every triangle's winding normal points away from `inside`.
int InwardFaces(const Mesh& m, glm::vec3 inside) {
    // Counts failed checks and not triangles: one triangle can add two.
    int bad = 0;
    // Adding to i avoids the wraparound that size() - 2 would give on an empty mesh.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                  c = m.vertices[m.indices[i + 2]].position;
        glm::vec3 n = glm::cross(b - a, c - a);
        // Only valid for convex shapes with the point inside them. A triangle without area has a
        // zero normal and counts as bad.
        if (glm::dot(n, a - inside) <= 0.0f) ++bad;
        if (glm::dot(n, m.vertices[m.indices[i]].normal) <= 0.0f) ++bad; // stored normal agrees
    }
    return bad;
}

TEST(ProceduralMesh, PrimitivesFaceOutwardAndHaveTheirSize) {
    const glm::vec4 c{1.0f};
    struct Case {
        const char* name;
        Mesh mesh;
        // Full extents, not radii: a capsule of radius 0.5 and height 3 measures 1 by 3 by 1, caps
        // included.
        glm::vec3 size;
    } cases[] = {
        {"box", ProceduralMesh::Box({2, 1, 3}, c), {2, 1, 3}},
        {"sphere", ProceduralMesh::Sphere(0.5f, 12, 8, c), {1, 1, 1}},
        {"capsule", ProceduralMesh::Capsule(0.5f, 3.0f, 12, c), {1, 3, 1}},
        {"cylinder", ProceduralMesh::Cylinder(1.0f, 2.0f, 16, c), {2, 2, 2}},
        {"cone", ProceduralMesh::Cone(1.0f, 2.0f, 16, c), {2, 2, 2}},
    };
    for (const Case& k : cases) {
        // An empty mesh has no faces to fail, so it would pass the next check.
        ASSERT_GT(k.mesh.triangleCount(), 0u) << k.name;
        EXPECT_EQ(InwardFaces(k.mesh, glm::vec3(0.0f)), 0) << k.name;
        Bounds b = k.mesh.bounds();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(b.size()[axis], k.size[axis], 0.05f) << k.name << " axis " << axis;
        EXPECT_NEAR(glm::length(b.center()), 0.0f, 0.05f) << k.name;
    }
}

TEST(ProceduralMesh, AppendingThroughAMirrorKeepsFacesOutward) {
    Mesh m;
    // The scale applies first, then the shift, so the origin inside the cone lands on (5, 0, 0).
    // Mirroring one axis reverses the winding, so Append has to turn the triangles back, and the
    // stored normals must follow the mirror as well.
    glm::mat4 mirror = glm::translate(glm::mat4(1.0f), {5, 0, 0}) * glm::scale(glm::mat4(1.0f), {-1, 1, 1});
    m.Append(ProceduralMesh::Cone(1.0f, 2.0f, 8, glm::vec4(1.0f)), mirror);
    EXPECT_EQ(InwardFaces(m, {5, 0, 0}), 0);
}

} // namespace
