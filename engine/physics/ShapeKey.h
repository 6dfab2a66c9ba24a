// ShapeKey: what a collider's Bullet shape is made from (its kind's sizes at the object's scale);
// the world makes the shape again only when the key changes.
#pragma once

#include <array>

namespace engine {

using ShapeKey = std::array<float, 8>;

} // namespace engine
