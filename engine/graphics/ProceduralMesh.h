// ProceduralMesh: the low-poly primitives every model is built from, centred on the origin, Y up,
// flat-shaded in one colour.
#pragma once

#include "engine/graphics/Mesh.h"

namespace engine {

class ProceduralMesh {
public:
    static Mesh Box(glm::vec3 size, glm::vec4 color);
    static Mesh Sphere(float radius, int segments, int rings, glm::vec4 color);
    // Along Y; `height` is the full length, hemispheres included (at least 2 * radius).
    static Mesh Capsule(float radius, float height, int segments, glm::vec4 color);
    static Mesh Cylinder(float radius, float height, int segments, glm::vec4 color);
    // Base at -height/2, apex at +height/2.
    static Mesh Cone(float radius, float height, int segments, glm::vec4 color);
    // A flat square in XZ facing up.
    static Mesh Plane(glm::vec2 size, glm::vec4 color);
};

} // namespace engine
