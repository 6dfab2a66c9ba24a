// PropModels: the low-poly models that dress the generated worlds, made from primitives with
// their colours in the vertices: conifers for the forests' hearts, birches at their edges, oaks
// standing alone in the open, fallen logs with their stumps, shrubs and rocks.
#pragma once

#include "engine/graphics/Mesh.h"

namespace content {

class PropModels {
public:
    // `scale` is the prop's size factor (about 1), `shade` in [0, 1] varies the colours.
    static engine::Mesh Conifer(float scale, float shade);
    static engine::Mesh Birch(float scale, float shade);
    static engine::Mesh Oak(float scale, float shade);
    static engine::Mesh FallenLog(float scale, float shade);
    static engine::Mesh Shrub(float scale, float shade);
    static engine::Mesh Rock(float scale, float shade);
};

} // namespace content
