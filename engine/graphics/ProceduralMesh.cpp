/*
 * Generates closed primitives and a flat plane as triangles around the origin. The sphere and
 * capsule only describe a profile of rings, which Revolve sweeps around Y; the box and cylinder
 * list their faces directly. These pass through Outward, which fixes the winding before
 * Mesh::AddTriangle derives the normal from it, so generators need not care about corner
 * direction. The cone runs its own version of that test, and the plane relies on its corner order.
 */
#include "engine/graphics/ProceduralMesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Every primitive is convex around the origin, so a face whose normal points inward is simply
// wound the other way: winding bugs in the generators cannot show up as holes.
void Outward(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    // The normal is compared with the direction from the origin to the face centre. For (0,1,0),
    // (1,1,0), (0,1,1) it is (0,-1,0) and the centre has y = 1, so the dot product is -1 and two
    // corners are swapped.
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f) < 0.0f) std::swap(b, c);
    m.AddTriangle(a, b, c, color);
}

void OutwardQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    // Split along the a-c diagonal, so the corners must follow the perimeter; either direction
    // will do.
    Outward(m, a, b, c, color);
    Outward(m, a, c, d, color);
}

// A sphere-like surface of revolution: `ring(i)` gives the radius and height of ring i, with
// rings 0 and `rings` the poles.
template <class F> void Revolve(Mesh& m, int segments, int rings, F&& ring, glm::vec4 color) {
    segments = std::max(3, segments);
    auto point = [&](int i, int j) {
        auto [r, y] = ring(i);
        // At j = segments the angle is a full turn, which closes the last strip onto the first.
        float phi = glm::two_pi<float>() * float(j) / float(segments);
        return glm::vec3(r * std::cos(phi), y, r * std::sin(phi));
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            glm::vec3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1), d = point(i, j + 1);
            // At a pole two corners of the quad coincide (a and d in the first band, b and c in
            // the last), so one triangle covers it.
            if (i == 0)
                Outward(m, a, b, c, color);
            else if (i == rings - 1)
                Outward(m, a, b, d, color);
            else
                OutwardQuad(m, a, b, c, d, color);
        }
    }
}

} // namespace

Mesh ProceduralMesh::Box(glm::vec3 size, glm::vec4 color) {
    Mesh m;
    glm::vec3 h = size * 0.5f;
    glm::vec3 p[8];
    // Bits 0, 1 and 2 of the index choose the positive side of x, y and z: corner 5 is (+x, -y,
    // +z). The face table depends on this numbering.
    for (int i = 0; i < 8; ++i)
        p[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : faces)
        OutwardQuad(m, p[f[0]], p[f[1]], p[f[2]], p[f[3]], color);
    return m;
}

Mesh ProceduralMesh::Sphere(float radius, int segments, int rings, glm::vec4 color) {
    Mesh m;
    // A single band would run from pole to pole with no width; two bands put a ring at the
    // equator.
    rings = std::max(2, rings);
    Revolve(
        m, segments, rings,
        [&](int i) {
            float theta = glm::pi<float>() * float(i) / float(rings);
            return std::pair{radius * std::sin(theta), radius * std::cos(theta)};
        },
        color);
    return m;
}

Mesh ProceduralMesh::Capsule(float radius, float height, int segments, glm::vec4 color) {
    Mesh m;
    // Half the straight part. Radius 0.5 and height 2 give 0.5; a height under twice the radius
    // gives 0, and the middle band then has no area and AddTriangle drops it.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int cap = std::max(2, segments / 4); // rings per hemisphere
    const int rings = cap * 2 + 1;             // one more band for the straight middle
    Revolve(
        m, segments, rings,
        [&](int i) {
            if (i <= cap) {
                float theta = glm::half_pi<float>() * float(i) / float(cap);
                return std::pair{radius * std::sin(theta), half + radius * std::cos(theta)};
            }
            // The lower half starts again at the equator angle. With 16 segments cap is 4, so ring
            // 4 sits at +half, ring 5 at -half with the same radius, and ring 9 is the bottom
            // pole.
            float theta = glm::half_pi<float>() * (1.0f + float(i - cap - 1) / float(cap));
            return std::pair{radius * std::sin(theta), -half + radius * std::cos(theta)};
        },
        color);
    return m;
}

Mesh ProceduralMesh::Cylinder(float radius, float height, int segments, glm::vec4 color) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    auto at = [&](int j, float y) {
        float phi = glm::two_pi<float>() * float(j) / float(segments);
        return glm::vec3(radius * std::cos(phi), y, radius * std::sin(phi));
    };
    for (int j = 0; j < segments; ++j) {
        OutwardQuad(m, at(j, -h), at(j + 1, -h), at(j + 1, h), at(j, h), color);
        // Both caps are fans around a centre point, with their own vertices, so the rim stays a
        // hard edge.
        Outward(m, glm::vec3(0, h, 0), at(j, h), at(j + 1, h), color);
        Outward(m, glm::vec3(0, -h, 0), at(j, -h), at(j + 1, -h), color);
    }
    return m;
}

Mesh ProceduralMesh::Cone(float radius, float height, int segments, glm::vec4 color) {
    Mesh m;
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    auto at = [&](int j) {
        float phi = glm::two_pi<float>() * float(j) / float(segments);
        return glm::vec3(radius * std::cos(phi), -h, radius * std::sin(phi));
    };
    // The centre of a cone's volume sits a quarter up from the base, not at the origin.
    const glm::vec3 inside(0.0f, -h * 0.5f, 0.0f);
    // The same winding test as Outward, measured from `inside`: for height 2 that is y = -0.5,
    // above the base at -1.
    auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
        m.AddTriangle(a, b, c, color);
    };
    for (int j = 0; j < segments; ++j) {
        tri(glm::vec3(0, h, 0), at(j), at(j + 1));
        tri(glm::vec3(0, -h, 0), at(j), at(j + 1));
    }
    return m;
}

Mesh ProceduralMesh::Plane(glm::vec2 size, glm::vec4 color) {
    Mesh m;
    glm::vec2 h = size * 0.5f;
    // The origin lies in this face, so Outward's dot product would be 0 and decide nothing. This
    // corner order gives a +Y normal.
    m.AddQuad({-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y}, color);
    return m;
}

} // namespace engine
