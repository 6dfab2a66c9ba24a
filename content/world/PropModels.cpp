/*
 * Assembles each prop by appending tinted primitives, placed with At, into a single mesh that
 * stands on or slightly in the ground at y = 0. `scale` multiplies the sizes and `shade` shifts
 * the colour. The far detail uses the same proportions but fewer sides and fewer parts, and where
 * parts of a crown are dropped the remaining ones are enlarged to keep the outline. Nothing is
 * random here, so equal arguments give equal meshes.
 */
#include "content/world/PropModels.h"

#include "engine/graphics/ProceduralMesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

using namespace engine;

namespace content {

namespace {

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}
// Scales first and then moves, so `p` is the final position and is not multiplied by `size`.
glm::mat4 At(glm::vec3 p, glm::vec3 size) {
    return glm::scale(At(p), size);
}

} // namespace

Mesh PropModels::Conifer(float scale, float shade, Detail detail) {
    Mesh m;
    const bool far = detail == Detail::Far;
    const float height = 6.0f * scale;
    const glm::vec4 leaves(0.16f + 0.05f * shade, 0.34f + 0.1f * shade, 0.19f, 1.0f);
    m.Append(ProceduralMesh::Cylinder(0.3f * scale, height * 0.45f, far ? 4 : 6, {0.36f, 0.26f, 0.17f, 1.0f}),
             At({0, height * 0.225f, 0}));
    // Three cones, each smaller, darker and higher than the last. At scale 1 their heights are
    // 2.52, 2.1 and 1.68, placed at 2.52, 3.48 and 4.44; the step of 0.96 is less than any of the
    // heights, so the tiers overlap without gaps.
    for (int i = 0; i < 3; ++i) {
        const float h = height * (0.42f - 0.07f * float(i)), r = height * (0.24f - 0.05f * float(i));
        m.Append(ProceduralMesh::Cone(r, h, far ? 5 : 7, leaves * (1.0f - 0.07f * float(i))),
                 At({0, height * (0.42f + 0.16f * float(i)), 0}));
    }
    return m;
}

// A slender white trunk ringed with dark marks, a few branches and a light, loose crown.
Mesh PropModels::Birch(float scale, float shade, Detail detail) {
    Mesh m;
    const bool far = detail == Detail::Far;
    const float height = 6.5f * scale, trunk = 0.16f * scale;
    const glm::vec4 bark(0.9f, 0.89f, 0.84f, 1.0f), mark(0.16f, 0.15f, 0.14f, 1.0f);
    m.Append(ProceduralMesh::Cylinder(trunk, height * 0.72f, far ? 4 : 7, bark), At({0, height * 0.36f, 0}));
    // The bark's dark rings are under a pixel from afar.
    for (int i = 0; i < (far ? 0 : 3); ++i) {
        // The sine makes the spacing uneven: at scale 1 the rings sit at about 0.65, 2.10 and
        // 3.05. They are 6% wider than the trunk, as at equal width they would coincide with its
        // surface.
        const float y = height * (0.1f + 0.2f * float(i)) + 0.2f * std::sin(float(i) * 2.3f);
        m.Append(ProceduralMesh::Cylinder(trunk * 1.06f, 0.07f * scale, 7, mark), At({0, y, 0}));
    }
    const glm::vec4 leaves(0.45f + 0.1f * shade, 0.64f + 0.08f * shade, 0.26f, 1.0f);
    const glm::vec3 blobs[] = {
        {0.0f, 0.78f, 0.0f}, {0.32f, 0.66f, 0.1f}, {-0.28f, 0.62f, -0.16f}, {0.05f, 0.92f, 0.12f}};
    // From afar the crown is its two biggest blobs, a little larger.
    for (int i = 0; i < (far ? 2 : 4); ++i) {
        const glm::vec3 c = blobs[i] * glm::vec3(height * 0.6f, height, height * 0.6f);
        // The radius shrinks with the index, so the order of `blobs` decides which are big. At
        // scale 1 the near radii start at 1.3 and 1.14; the far ones are 1.5 and 1.31.
        const float r = height * (0.2f - 0.025f * float(i)) * (far ? 1.15f : 1.0f);
        m.Append(ProceduralMesh::Sphere(1.0f, far ? 5 : 6, far ? 3 : 4, leaves * (1.0f - 0.06f * float(i))),
                 At(c, {r, r * 1.25f, r}));
    }
    return m;
}

// A broad, round crown on a short, thick trunk.
Mesh PropModels::Oak(float scale, float shade, Detail detail) {
    Mesh m;
    const bool far = detail == Detail::Far;
    const float height = 6.0f * scale;
    m.Append(ProceduralMesh::Cylinder(0.42f * scale, height * 0.5f, far ? 5 : 7, {0.33f, 0.25f, 0.16f, 1.0f}),
             At({0, height * 0.25f, 0}));
    const glm::vec4 leaves(0.24f + 0.06f * shade, 0.42f + 0.08f * shade, 0.16f, 1.0f);
    // The far detail keeps just the first three, so the blobs that define the outline must come
    // first. Heights are fractions of the tree's height, while x and z are scaled by 0.55 of it.
    const glm::vec3 blobs[] = {{0.0f, 0.72f, 0.0f},
                               {0.45f, 0.6f, 0.2f},
                               {-0.42f, 0.62f, -0.1f},
                               {0.1f, 0.62f, -0.45f},
                               {-0.1f, 0.88f, 0.25f}};
    for (int i = 0; i < (far ? 3 : 5); ++i) {
        const glm::vec3 c = blobs[i] * glm::vec3(height * 0.55f, height, height * 0.55f);
        const float r = height * (0.3f - 0.03f * float(i)) * (far ? 1.08f : 1.0f);
        m.Append(ProceduralMesh::Sphere(1.0f, far ? 5 : 6, far ? 3 : 4, leaves * (1.0f - 0.05f * float(i))),
                 At(c, {r, r * 0.8f, r}));
    }
    return m;
}

// A log lying on the ground with its broken stump beside it.
Mesh PropModels::FallenLog(float scale, float shade, Detail detail) {
    Mesh m;
    const bool far = detail == Detail::Far;
    const float length = 3.2f * scale, r = 0.22f * scale;
    const glm::vec4 bark(0.36f + 0.05f * shade, 0.27f + 0.04f * shade, 0.18f, 1.0f);
    Mesh log = ProceduralMesh::Cylinder(r, length, far ? 5 : 8, bark);
    // The cylinder is made upright and turned about z to lie along x. Its centre is at 0.8 of the
    // radius, so it sinks a little into the ground instead of touching it along a line.
    m.Append(log, glm::rotate(At({0, r * 0.8f, 0}), glm::radians(90.0f), {0, 0, 1}));
    if (far) return m;
    // The stump stands at 0.55 of the log's length, just past the log's end at 0.5. The thin pale
    // disc that follows lies at its top as the broken wood.
    m.Append(ProceduralMesh::Cylinder(r * 1.15f, 0.35f * scale, 8, bark * 0.9f),
             At({length * 0.55f, 0.17f * scale, 0.6f * scale}));
    m.Append(ProceduralMesh::Cylinder(r * 0.9f, 0.02f, 8, {0.72f, 0.6f, 0.42f, 1.0f}),
             At({length * 0.55f, 0.35f * scale, 0.6f * scale}));
    return m;
}

// Blobs sit around the middle at 0, 2.1 and 4.2 radians, about a third of a turn apart. Each is
// centred at 0.6 of its radius but 0.75 tall, so its underside is below the ground.
Mesh PropModels::Shrub(float scale, float shade, Detail detail) {
    Mesh m;
    const bool far = detail == Detail::Far;
    const glm::vec4 leaves(0.2f + 0.06f * shade, 0.36f + 0.1f * shade, 0.15f, 1.0f);
    for (int i = 0; i < (far ? 1 : 3); ++i) {
        const float a = float(i) * 2.1f;
        const float r = (0.55f - 0.1f * float(i)) * scale * (far ? 1.1f : 1.0f);
        m.Append(ProceduralMesh::Sphere(1.0f, far ? 4 : 5, 3, leaves * (1.0f - 0.08f * float(i))),
                 At({std::cos(a) * 0.35f * scale, r * 0.6f, std::sin(a) * 0.35f * scale}, {r, r * 0.75f, r}));
    }
    return m;
}

// A boulder with two smaller stones leaning on it.
Mesh PropModels::Rock(float scale, float shade, Detail detail) {
    Mesh m;
    const float r = 1.2f * scale;
    const glm::vec4 color(0.48f + 0.08f * shade, 0.47f + 0.07f * shade, 0.44f + 0.06f * shade, 1.0f);
    if (detail == Detail::Far) {
        // Must match the near boulder's place and size, or the rock would jump when the detail
        // changes. At scale 1 it reaches from 0.54 below the ground to 1.14 above.
        m.Append(ProceduralMesh::Sphere(1.0f, 5, 4, color), At({0, r * 0.25f, 0}, {r, r * 0.7f, r * 0.85f}));
        return m;
    }
    m.Append(ProceduralMesh::Sphere(1.0f, 7, 5, color), At({0, r * 0.25f, 0}, {r, r * 0.7f, r * 0.85f}));
    m.Append(ProceduralMesh::Sphere(1.0f, 5, 3, color * 0.9f),
             At({r * 0.9f, r * 0.1f, r * 0.4f}, glm::vec3(r * 0.35f)));
    m.Append(ProceduralMesh::Sphere(1.0f, 4, 3, color * 1.05f),
             At({-r * 0.7f, r * 0.05f, -r * 0.6f}, {r * 0.28f, r * 0.2f, r * 0.25f}));
    return m;
}

} // namespace content
