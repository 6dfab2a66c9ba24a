// PropModels: the low-poly models that dress the generated worlds, made from primitives with
// their colours in the vertices: conifers for the forests' hearts, birches at their edges, oaks
// standing alone in the open, fallen logs with their stumps, shrubs and rocks. Each comes in two
// details: near, and far (the same shape and colours in about a third of the triangles, for props
// seen from afar, where the small parts would be a pixel or less).
#pragma once

#include "engine/graphics/Mesh.h"

namespace content {

class PropModels {
public:
    enum class Detail { Near, Far };
    // `scale` is the prop's size factor (about 1), `shade` in [0, 1] varies the colours.
    static engine::Mesh Conifer(float scale, float shade, Detail detail = Detail::Near);
    static engine::Mesh Birch(float scale, float shade, Detail detail = Detail::Near);
    static engine::Mesh Oak(float scale, float shade, Detail detail = Detail::Near);
    static engine::Mesh FallenLog(float scale, float shade, Detail detail = Detail::Near);
    static engine::Mesh Shrub(float scale, float shade, Detail detail = Detail::Near);
    static engine::Mesh Rock(float scale, float shade, Detail detail = Detail::Near);
};

} // namespace content
